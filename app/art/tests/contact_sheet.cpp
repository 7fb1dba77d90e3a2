// Writes every picture, four times enlarged and named, and once more at its true size, into one
// PNG for looking the artwork over.
#include "art/art.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable must be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kvml-art-sheet.png");

    constexpr int scale = 4;
    constexpr int sheetWidth = 1480;
    constexpr int gap = 10;
    constexpr int labelHeight = 14;
    struct Cell {
        art::Id id;
        QRect box;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, rowHeight = 0;
    for (art::Id id : art::allIds()) {
        const QSize s = art::pictureSize(id) * scale;
        // The minimum of 136 leaves room for the name: a 13-pixel icon is only 52 wide when
        // enlarged. Ten such cells fit in a row, the last ending at 1460 of the allowed 1470.
        const int w = std::max(s.width(), 136);
        if (x + w > sheetWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        cells.push_back({id, QRect(x, y, w, s.height() + labelHeight)});
        x += w + gap;
        rowHeight = std::max(rowHeight, s.height() + labelHeight);
    }
    // The last row's height has not been added to y yet, so it is included here.
    const int trueSizeTop = y + rowHeight + 2 * gap;
    int tx = gap, ty = trueSizeTop, trueRow = 0;
    std::vector<QPoint> truePlaces;
    for (art::Id id : art::allIds()) {
        const QSize s = art::pictureSize(id);
        if (tx + s.width() > sheetWidth - gap) {
            tx = gap;
            ty += trueRow + 6;
            trueRow = 0;
        }
        // Places are stored in allIds() order, and the drawing loop below relies on the same index
        // to find the picture.
        truePlaces.push_back({tx, ty});
        tx += s.width() + 6;
        trueRow = std::max(trueRow, s.height());
    }

    // The sheet can only be created now, because its height comes out of both layout passes.
    QImage sheet(sheetWidth, ty + trueRow + gap, QImage::Format_ARGB32);
    sheet.fill(QColor(192, 192, 192));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QImage img = art::picture(cells[i].id);
        const QRect target(cells[i].box.topLeft(), img.size() * scale);
        p.drawImage(target, img);
        p.setPen(Qt::black);
        // QRect::bottom() is the last row inside the rectangle, so the label starts one below it:
        // a 52-pixel picture at 10 ends at 61 and its label begins at 62. The name's size is
        // passed along because a string_view need not end in a null character.
        p.drawText(QRect(cells[i].box.left(), target.bottom() + 1, cells[i].box.width(), labelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(art::name(cells[i].id).data(),
                                                                       static_cast<int>(art::name(cells[i].id).size())));
    }
    p.setPen(QColor(128, 128, 128));
    p.drawLine(gap, trueSizeTop - gap, sheetWidth - gap, trueSizeTop - gap);
    for (std::size_t i = 0; i < truePlaces.size(); ++i) {
        p.drawImage(truePlaces[i], art::picture(art::allIds()[i]));
    }
    // Finishes painting before the image is saved.
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
