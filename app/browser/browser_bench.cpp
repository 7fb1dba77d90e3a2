// Timings for bench/browser.bench.
//
//   kvml_browser_bench make DIR COUNT        COUNT files file000000.txt ... of varied (sparse) sizes
//   kvml_browser_bench refresh DIR           one browser refresh of DIR: entry table, counters,
//                                            total, rows in view; a summary on standard error,
//                                            the files listed and their total size on standard
//                                            output
//   kvml_browser_bench scroll BIG SMALL N    N scroll steps on each directory's table; prints the
//                                            mean nanoseconds per step on BIG and on SMALL
//
// DIR is a host directory; it is reached through the drive map (KVML_DRIVES, or the standard map,
// whose Z: is "/").
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "browser/browser_model.h"
#include "dos/current_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using kvml::browser::Browser;
using kvml::browser::BrowserView;

int usage() {
    std::fprintf(stderr, "usage: kvml_browser_bench make DIR COUNT | refresh DIR | scroll BIG SMALL STEPS\n");
    return 2;
}

std::optional<std::string> dosDirectory(const char* host) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(host, ec);
    if (ec) return std::nullopt;
    return dos::toDos(absolute);
}

int make(const char* dir, long count) {
    std::filesystem::create_directories(dir);
    char name[64];
    for (long i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s/file%06ld.txt", dir, i);
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror(name);
            return 1;
        }
        // Sizes from 0 to a few MB, so that every kind of size column appears.
        const off_t size = static_cast<off_t>((i * 7919) % 4'000'000 / ((i % 3) + 1));
        if (::ftruncate(fd, size) != 0) std::perror(name);
        ::close(fd);
    }
    return 0;
}

int refresh(const char* dir) {
    const auto dos = dosDirectory(dir);
    if (!dos) {
        std::fprintf(stderr, "kvml_browser_bench: %s is on no drive\n", dir);
        return 1;
    }
    Browser browser;
    const auto t0 = Clock::now();
    const BrowserView v = browser.refresh(*dos, true, true);
    const auto t1 = Clock::now();
    std::fprintf(stderr, "kvml_browser_bench: refresh of %s in %.3f ms: %s, %s, %s bytes, %zu rows, %zu KiB held\n",
                 dos->c_str(), std::chrono::duration<double, std::milli>(t1 - t0).count(), v.directoryCount.c_str(),
                 v.fileCount.c_str(), v.totalSize.c_str(), v.list.rows.size(),
                 browser.entries().memoryBytes() / 1024);
    // For the benchmark's check against find: the files listed and the sum of their sizes.
    std::printf("%zu %lld\n", browser.entries().fileCount(), static_cast<long long>(browser.entries().totalSize()));
    return v.directory.empty() ? 1 : 0;
}

// Mean nanoseconds per scroll step over `steps` steps spread over the whole bar.
double scrollStep(const std::string& dos, long steps, std::size_t& entries) {
    Browser browser;
    const BrowserView v = browser.refresh(dos, true, true);
    entries = browser.entries().size();
    const std::int64_t range = v.scrollMaximum + 1;
    std::size_t rows = 0;
    const auto t0 = Clock::now();
    for (long k = 1; k <= steps; ++k) {
        if (const auto build = browser.scrollBarChanged((k * 7919) % range, true)) rows += build->rows.size();
    }
    const auto t1 = Clock::now();
    if (rows == 0) std::fprintf(stderr, "kvml_browser_bench: no rows built in %s\n", dos.c_str());
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(steps);
}

int scroll(const char* big, const char* small, long steps) {
    const auto bigDos = dosDirectory(big);
    const auto smallDos = dosDirectory(small);
    if (!bigDos || !smallDos || steps <= 0) return usage();
    std::size_t bigEntries = 0;
    std::size_t smallEntries = 0;
    // Best of three for each, alternating, so that neither gains from a warmer cache.
    double bigNs = 0;
    double smallNs = 0;
    for (int round = 0; round < 3; ++round) {
        const double b = scrollStep(*bigDos, steps, bigEntries);
        const double s = scrollStep(*smallDos, steps, smallEntries);
        bigNs = round == 0 ? b : std::min(bigNs, b);
        smallNs = round == 0 ? s : std::min(smallNs, s);
    }
    std::fprintf(stderr, "kvml_browser_bench: scroll step %.0f ns on %zu entries, %.0f ns on %zu entries\n", bigNs,
                 bigEntries, smallNs, smallEntries);
    std::printf("%.0f %.0f\n", bigNs, smallNs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    if (mode == "make" && argc == 4) return make(argv[2], std::atol(argv[3]));
    if (mode == "refresh" && argc == 3) return refresh(argv[2]);
    if (mode == "scroll" && argc == 5) return scroll(argv[2], argv[3], std::atol(argv[4]));
    return usage();
}
