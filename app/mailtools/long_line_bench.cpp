// For bench/mailtools.bench: one mail tool on one file, for its peak memory.
//   kvml_mailtools_lines TOOL FILE
// TOOL is text, uue or mime (the merges of FILE alone into its directory), extract (the extraction
// of FILE's UUE files into its directory) or begin (the first begin item of FILE).
#include <cstdio>
#include <filesystem>
#include <string>

#include "mailtools/extraction.h"
#include "mailtools/merges.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvml_mailtools_lines text|uue|mime|extract|begin FILE\n");
        return 2;
    }
    const std::string tool = argv[1];
    const fs::path file = fs::absolute(argv[2]);
    const fs::path directory = file.parent_path();
    const mailtools::Names names{file.filename().string()};
    if (tool == "text")
        mailtools::mergeText(directory, names);
    else if (tool == "uue")
        mailtools::mergeUueParts(directory, names);
    else if (tool == "mime")
        mailtools::mergeMime(directory, names);
    else if (tool == "extract")
        std::printf("%lld\n", static_cast<long long>(mailtools::extractFromLog(file, directory)));
    else if (tool == "begin")
        std::printf("%s\n", mailtools::firstBeginItem(file).c_str());
    else
        return 2;
    return 0;
}
