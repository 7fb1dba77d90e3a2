// kvml_icon OUTDIR SIZE...: writes the program's icon as OUTDIR/SIZExSIZE/apps/kvml.png for each
// SIZE, the 32 x 32 picture scaled with the nearest pixel so that it keeps its hard-edged look.
#include "art/art.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: kvml_icon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QImage icon = art::picture(art::Id::AppIcon);
    if (icon.isNull()) {
        std::fputs("kvml_icon: the program's icon is empty\n", stderr);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "kvml_icon: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = dir + QStringLiteral("/kvml.png");
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(dir) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "kvml_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
