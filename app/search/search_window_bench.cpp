// The search window's search as the user waits for it, for bench/search.bench:
//   kvml_search_window_bench DOSPATH PATTERN PAIRS LIST PEER [ARG...]
// loads the real search window offscreen, types PATTERN in, starts at DOSPATH and presses
// "&Begin" PAIRS times (a fresh window each time), each time right after one run of the peer
// command (for instance find), so that each pair sees the same load. Prints on standard output
// "pair OURS PEER" for each pair: the seconds of the search with its found list filled and of the
// peer; then "found COUNT". The found list of the last search goes to the file LIST, one entry a
// line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "basic/scripted_session.h"
#include "bench_peer.h"
#include "bench_session.h"
#include "frame/forms.h"
#include "search/win_seek.h"
#include "startup/application.h"

namespace {

using kvml::bench::runPeer;
using kvml::bench::seconds;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: kvml_search_window_bench DOSPATH PATTERN PAIRS LIST PEER [ARG...]\n");
        return 2;
    }
    const int pairs = std::max(1, std::atoi(argv[3]));
    std::vector<char*> peer(argv + 5, argv + argc);
    peer.push_back(nullptr);
    int qtArgc = 1;
    kvml::BenchSession session(qtArgc, argv);
    kvml::Forms& forms = session.forms;

    int count = 0;
    for (int run = 0; run < pairs; ++run) {
        kvml::WinSeek& seek = forms.load<kvml::WinSeek>();
        seek.show();
        seek.chkTypeIn->setChecked(true);
        seek.txtSearchSpec->setText(QString::fromLocal8Bit(argv[2]));
        seek.setDirListPath(argv[1]);
        QApplication::processEvents();
        const double theirs = runPeer(peer);
        if (theirs < 0) {
            std::fprintf(stderr, "kvml_search_window_bench: %s failed\n", peer[0]);
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        seek.cmdSearch_Click();
        const double ours = seconds(start);
        std::printf("pair %.6f %.6f\n", ours, theirs);
        count = seek.lstFoundFiles->count();
        if (run + 1 == pairs) {
            std::ofstream list(argv[4], std::ios::binary);
            for (int row = 0; row < count; ++row) list << seek.lstFoundFiles->item(row)->text().toStdString() << '\n';
        }
        forms.unload<kvml::WinSeek>();
        QApplication::processEvents();
    }
    std::printf("found %d\n", count);
    return 0;
}
