// The hyperlink search over a large tree, for bench/search.bench.
//   kvml_search_bench make ROOT DIRECTORIES FILES   makes a tree of FILES empty files spread over
//                                                   DIRECTORIES directories (ten levels of nesting
//                                                   at most), one in a hundred of them *.exe
//   kvml_search_bench search DOSPATH PATTERN        searches it as the search window does and
//                                                   prints each found entry
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "search/seek.h"

namespace {

int make(const std::filesystem::path& root, long directories, long files) {
    std::vector<std::filesystem::path> made{root};
    std::filesystem::create_directories(root);
    // Directory d lies in directory (d - 1) / 10 ... so each holds ten subdirectories.
    for (long d = 1; d < directories; ++d) {
        const std::filesystem::path dir = made[static_cast<std::size_t>((d - 1) / 10)] / ("dir" + std::to_string(d));
        std::filesystem::create_directory(dir);
        made.push_back(dir);
    }
    for (long f = 0; f < files; ++f) {
        const std::filesystem::path& dir = made[static_cast<std::size_t>(f % directories)];
        const char* ext = f % 100 == 0 ? ".exe" : f % 3 == 0 ? ".txt" : ".dat";
        std::ofstream(dir / ("file" + std::to_string(f) + ext));
    }
    return 0;
}

int find(const std::string& directory, const std::string& pattern) {
    std::string out;
    kvml::search::SearchHooks hooks;
    hooks.keepGoing = [] { return true; };
    hooks.found = [&](std::string entry) {
        out.append(entry).push_back('\n');
        return true;
    };
    const kvml::search::SearchOutcome outcome = kvml::search::searchTree(directory, pattern, hooks);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (outcome.end != kvml::search::SearchEnd::Done) {
        std::cerr << "search ended early: " << outcome.message << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "make") return make(args[1], std::atol(args[2].c_str()), std::atol(args[3].c_str()));
    if (args.size() == 3 && args[0] == "search") return find(args[1], args[2]);
    std::cerr << "usage: kvml_search_bench make ROOT DIRECTORIES FILES | search DOSPATH PATTERN\n";
    return 2;
}
