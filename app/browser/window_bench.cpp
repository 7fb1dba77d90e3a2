// The main window's refresh as the user waits for it, for bench/browser.bench:
//   kvml_window_bench WARP_DIR PAIRS PEER [ARG...]
// loads the real main window offscreen (the Windows directory and KVML.ini as the environment
// gives them), then PAIRS times runs the peer command once (for instance find) and warps into
// WARP_DIR (a DOS path) from the root of its drive, so that each pair sees the same load. Prints
// on standard output "pair OURS PEER" for each pair (the seconds of the warp with its refresh and
// of the peer), then "memory GROWTH TABLE" (the growth of the process's resident memory over the
// first warp and the bytes the entry table holds for that directory) and "files COUNT TOTAL" (the
// files the table lists and the sum of their sizes). Message boxes take their default answer.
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

#include "basic/scripted_session.h"
#include "bench_peer.h"
#include "bench_session.h"
#include "browser/browser_part.h"
#include "frame/forms.h"
#include "startup/application.h"
#include "windows/frm_opensave.h"

namespace {

using kvml::bench::runPeer;
using kvml::bench::seconds;

long long residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kvml_window_bench WARP_DIR PAIRS PEER [ARG...]\n");
        return 2;
    }
    const int pairs = std::max(1, std::atoi(argv[2]));
    std::vector<char*> peer(argv + 3, argv + argc);
    peer.push_back(nullptr);
    int qtArgc = 1;
    kvml::BenchSession session(qtArgc, argv);
    kvml::frmOpensave& window = session.showMain();
    kvml::BrowserPart& browser = *window.part<kvml::BrowserPart>();

    const std::string target = argv[1];
    const std::string root = target.substr(0, 3);
    long long growth = 0;
    for (int run = 0; run < pairs; ++run) {
        browser.setDirectoryListPath(root);
        QApplication::processEvents();
        const double theirs = runPeer(peer);
        if (theirs < 0) {
            std::fprintf(stderr, "kvml_window_bench: %s failed\n", peer[0]);
            return 1;
        }
        const long long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        browser.setDirectoryListPath(target);
        QApplication::processEvents();
        const double ours = seconds(start);
        if (run == 0) growth = residentBytes() - before;
        std::printf("pair %.6f %.6f\n", ours, theirs);
    }
    const auto& table = browser.model().entries();
    std::printf("memory %lld %zu\n", growth, table.memoryBytes());
    std::printf("files %zu %lld\n", table.fileCount(), static_cast<long long>(table.totalSize()));
    return 0;
}
