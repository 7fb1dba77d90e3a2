// The picture window on a large picture, for bench/picture.bench:
//   kvml_picture_bench FILE
// loads the real main window offscreen, opens FILE (a name in the current directory) through the
// open routine into a picture window (a .png, which the open routine does not take for a picture,
// through the viewer's own open), and prints on standard output "OPEN ZOOM PAN FIFTH": the seconds
// until the picture window has been painted with the picture (best of 3, the window closed in
// between), then the seconds of a zoom step (Z-I), of a pan (P-R with the scroll bars off) and of
// the zoom to 20% (from 0%), each until the window has been painted again (best of 5).
#include <algorithm>
#include <cstdio>
#include <string>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include "bench_session.h"
#include "frame/forms.h"
#include "imaging/pic_buf.h"
#include "picture/frm_mdi.h"
#include "picture/ture.h"
#include "startup/application.h"
#include "ui/menu_table.h"

namespace {

double seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// Paints the viewer's frame now, as the screen shows it: every visible part of the picture area
// has been painted when this returns, after the events that the command posted.
void paint(kvml::ture* picture) {
    QApplication::processEvents();
    picture->window()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvml_picture_bench FILE\n");
        return 2;
    }
    kvml::BenchSession session(argc, argv);
    kvml::frmOpensave& window = session.showMain();
    kvml::Forms& forms = session.forms;

    double open = 1e9;
    kvml::ture* picture = nullptr;
    for (int run = 0; run < 3; ++run) {
        if (picture != nullptr) {
            picture->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QElapsedTimer timer;
        timer.start();
        const std::string name = argv[1];
        const std::string ext = name.size() > 3 ? name.substr(name.size() - 3) : name;
        if (ext == "png") {
            // PNG is no picture type of the open routine's table; the viewer's own open takes it.
            picture = kvml::frmMDI::openPicture(forms, name, ext);
        } else {
            session.app.pendingOpen = name;
            window.menus().action(QStringLiteral("mnuOpen(0)"))->trigger();
            kvml::frmMDI* frame = forms.find<kvml::frmMDI>();
            picture = frame && !frame->pictures().empty() ? frame->pictures().back() : nullptr;
        }
        if (picture == nullptr || picture->PicBuf1->pictureWidth() == 0) {
            std::fprintf(stderr, "kvml_picture_bench: the picture window did not open %s\n", argv[1]);
            return 1;
        }
        paint(picture);
        open = std::min(open, seconds(timer));
    }
    picture->setClientSize(QSize(700, 500));
    paint(picture);

    double zoom = 1e9, pan = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        picture->menus().action(QStringLiteral("mnuZoomIn"))->trigger();
        paint(picture);
        zoom = std::min(zoom, seconds(timer));
    }
    picture->menus().action(QStringLiteral("mnuScrollbars"))->trigger();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        picture->menus().action(QStringLiteral("mnuPanStep(1)"))->trigger();
        paint(picture);
        pan = std::min(pan, seconds(timer));
    }
    // The whole picture at a fifth of its size: every pixel of it is under the view.
    double fifth = 1e9;
    for (int run = 0; run < 5; ++run) {
        picture->menus().action(QStringLiteral("mnuZoom(6)"))->trigger();
        paint(picture);
        QElapsedTimer timer;
        timer.start();
        picture->menus().action(QStringLiteral("mnuZoom(0)"))->trigger();
        paint(picture);
        fifth = std::min(fifth, seconds(timer));
    }
    std::printf("%.6f %.6f %.6f %.6f\n", open, zoom, pan, fifth);
    return 0;
}
