// The search window's search as the user waits for it, for bench/search.bench:
//   kvml_search_window_bench DOSPATH PATTERN
// loads the real search window offscreen, types PATTERN in, starts at DOSPATH and presses
// "&Begin" five times (a fresh window each time); prints on standard output "SECONDS COUNT": the
// best time of a search with its found list filled, and the number of files found.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>

#include "basic/scripted_session.h"
#include "bench_session.h"
#include "frame/forms.h"
#include "search/win_seek.h"
#include "startup/application.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvml_search_window_bench DOSPATH PATTERN\n");
        return 2;
    }
    kvml::BenchSession session(argc, argv);
    kvml::Forms& forms = session.forms;

    double best = 1e9;
    int count = 0;
    for (int run = 0; run < 5; ++run) {
        kvml::WinSeek& seek = forms.load<kvml::WinSeek>();
        seek.show();
        seek.chkTypeIn->setChecked(true);
        seek.txtSearchSpec->setText(QString::fromLocal8Bit(argv[2]));
        seek.setDirListPath(argv[1]);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        seek.cmdSearch_Click();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (seconds < best) best = seconds;
        count = seek.lstFoundFiles->count();
        forms.unload<kvml::WinSeek>();
        QApplication::processEvents();
    }
    std::printf("%.6f %d\n", best, count);
    return 0;
}
