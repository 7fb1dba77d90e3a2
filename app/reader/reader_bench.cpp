// The reader window's page turns on a long text, for bench/reader.bench:
//   kvml_reader_bench FILE
// loads the real main window offscreen (the Windows directory and KVML.ini as the environment
// gives them, with reader settings in the program directory), opens FILE (a name in the current
// directory) with File / "Open &text into Leafer window", and prints on standard output
// "OPEN LAST GOTO PAGES": the seconds until the pages are counted (the window answering events
// all the while; best of 3), the seconds of Last page and of Go to page for the middle page, each from page
// 1 until the page is in the text area (best of 5), and the page count.
#include <algorithm>
#include <cstdio>
#include <string>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QThread>

#include "basic/scripted_session.h"
#include "bench_session.h"
#include "browser/browser_part.h"
#include "frame/forms.h"
#include "reader/frm_editor.h"
#include "startup/application.h"
#include "ui/menu_table.h"
#include "ui/ss_command.h"
#include "windows/frm_opensave.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvml_reader_bench FILE\n");
        return 2;
    }
    kvml::BenchSession session(argc, argv);
    kvml::Forms& forms = session.forms;
    kvml::frmOpensave& window = session.showMain();

    window.part<kvml::BrowserPart>()->setFileNameBox(argv[1]);
    // The opening is timed three times (the reader closed in between), the best time counting.
    double open = 1e9;
    kvml::frmEditor* reader = nullptr;
    for (int run = 0; run < 3; ++run) {
        if (reader != nullptr) {
            reader->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QElapsedTimer opening;
        opening.start();
        window.menus().action(QStringLiteral("mnuOpen(1)"))->trigger();
        reader = forms.find<kvml::frmEditor>();
        if (reader == nullptr || reader->text1->toPlainText().isEmpty()) {
            std::fprintf(stderr, "kvml_reader_bench: the reader did not open %s\n", argv[1]);
            return 1;
        }
        // The count goes on behind the window, which keeps handling its events.
        while (reader->reader().counting()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        reader->reader().poll();
        open = std::min(open, static_cast<double>(opening.nsecsElapsed()) / 1e9);
    }
    const std::int64_t pages = reader->reader().pageCount();
    QElapsedTimer timer;

    // Each turn is timed five times, from page 1, and the best time counts, as for the peers.
    const std::int64_t middle = pages / 2 + 1;
    double last = 1e9;
    double goTo = 1e9;
    for (int run = 0; run < 5; ++run) {
        reader->Command3D_Click(0);
        QApplication::processEvents();
        timer.restart();
        reader->Command3D_Click(3);
        QApplication::processEvents();
        last = std::min(last, static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (reader->reader().currentPage() != pages) {
            std::fprintf(stderr, "kvml_reader_bench: Last page showed page %lld of %lld\n",
                         static_cast<long long>(reader->reader().currentPage()), static_cast<long long>(pages));
            return 1;
        }
        reader->Command3D_Click(0);
        QApplication::processEvents();
        session.user().AnswerInput(std::to_string(middle));
        timer.restart();
        reader->mnuGotoPage_Click();
        QApplication::processEvents();
        goTo = std::min(goTo, static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (reader->reader().currentPage() != middle) {
            std::fprintf(stderr, "kvml_reader_bench: Go to page showed page %lld, not %lld\n",
                         static_cast<long long>(reader->reader().currentPage()), static_cast<long long>(middle));
            return 1;
        }
    }
    std::printf("%.6f %.6f %.6f %lld\n", open, last, goTo, static_cast<long long>(pages));
    return 0;
}
