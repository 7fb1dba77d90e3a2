// Fuzzes the reading of list files: the lines of any text, written back one a line with CR LF,
// read again as the same lines; and the last-loaded list made from them (its first line the
// file opened) starts with that file, holds it once and has at most 29 lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lists/list_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool keepEmpty : {false, true}) {
        const std::vector<std::string> lines = kvml::lists::splitLines(text, keepEmpty);
        std::string written;
        for (const std::string& line : lines) {
            if (line.find_first_of("\r\n") != std::string::npos || (!keepEmpty && line.empty())) std::abort();
            written.append(line).append("\r\n");
        }
        if (kvml::lists::splitLines(written, keepEmpty) != lines) std::abort();
    }

    std::vector<std::string> old = kvml::lists::splitLines(text);
    if (old.empty()) return 0;
    const std::string entry = old.front();
    old.erase(old.begin());
    const std::vector<std::string> recorded = kvml::lists::withNewest(old, entry);
    if (recorded.empty() || recorded.front() != entry || recorded.size() > kvml::lists::kLastLoadedKept) std::abort();
    if (std::count(recorded.begin(), recorded.end(), entry) != 1) std::abort();
    return 0;
}
