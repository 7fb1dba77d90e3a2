// The main window's refresh as the user waits for it, for bench/browser.bench:
//   kvml_window_bench WARP_DIR
// loads the real main window offscreen (the Windows directory and KVML.ini as the environment
// gives them), then warps into WARP_DIR (a DOS path) five times from the root of its drive, and
// prints on standard output "SECONDS GROWTH TABLE": the best time of a warp with its refresh, the
// growth of the process's resident memory over the first warp, and the bytes the entry table
// holds for that directory. Message boxes take their default answer.
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>

#include "basic/scripted_session.h"
#include "bench_session.h"
#include "browser/browser_part.h"
#include "frame/forms.h"
#include "startup/application.h"
#include "windows/frm_opensave.h"

namespace {

long long residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvml_window_bench WARP_DIR\n");
        return 2;
    }
    kvml::BenchSession session(argc, argv);
    kvml::frmOpensave& window = session.showMain();
    kvml::BrowserPart& browser = *window.part<kvml::BrowserPart>();

    const std::string target = argv[1];
    const std::string root = target.substr(0, 3);
    double best = 1e9;
    long long growth = 0;
    for (int run = 0; run < 5; ++run) {
        browser.setDirectoryListPath(root);
        QApplication::processEvents();
        const long long before = residentBytes();
        QElapsedTimer timer;
        timer.start();
        browser.setDirectoryListPath(target);
        QApplication::processEvents();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (run == 0) growth = residentBytes() - before;
        if (seconds < best) best = seconds;
    }
    std::printf("%.6f %lld %zu\n", best, growth, browser.model().entries().memoryBytes());
    return 0;
}
