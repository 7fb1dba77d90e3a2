// For bench/mailtools.bench: breaks a file up into pieces of a target size and merges them back
// into another file, timing each step. Prints "breakup SECONDS PIECES" and "merge SECONDS".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "breakup.h"
#include "merges.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: kvml_mailtools_bench DIRECTORY NAME TARGET OUTPUT\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    const std::string name = argv[2], output = argv[4];
    const std::int64_t target = std::atoll(argv[3]);
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const mailtools::BreakupResult result = mailtools::breakup(directory, name, target);
    const auto t1 = Clock::now();
    if (!result.errors.empty() || result.pieces == 0) {
        std::fprintf(stderr, "kvml_mailtools_bench: the breakup failed\n");
        return 1;
    }
    mailtools::Names pieces;
    for (std::int64_t i = 1; i <= result.pieces; ++i) pieces.push_back(mailtools::pieceName(name, i));
    if (!mailtools::mergePieces(directory, pieces, output)) {
        std::fprintf(stderr, "kvml_mailtools_bench: the merge failed\n");
        return 1;
    }
    const auto t2 = Clock::now();
    std::printf("breakup %.6f %lld\nmerge %.6f\n", std::chrono::duration<double>(t1 - t0).count(),
                static_cast<long long>(result.pieces), std::chrono::duration<double>(t2 - t1).count());
    return 0;
}
