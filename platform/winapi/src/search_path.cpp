/*
 * Locates programs the way a shell does, along PATH, but accepts absolute locations alone, so a
 * result never depends on the current directory.
 */
#include "winapi/search_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace winapi {

// The file type is checked as well because directories usually carry the execute bit too.
bool isExecutableFile(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> findProgram(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        const std::filesystem::path p{name};
        if (p.is_absolute() && isExecutableFile(p)) return p;
        return std::nullopt;
    }
    const char* env = std::getenv("PATH");
    const std::string_view dirs = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t at = 0;
    // An end beyond the last ":" is clamped to the size, and `at` then passes it and ends the
    // loop. For "/a:/b" the ends are 2 and 5, and `at` finishes at 6.
    while (at <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::filesystem::path dir{dirs.substr(at, end - at)};
        at = end + 1;
        if (!dir.is_absolute()) continue;
        const auto candidate = dir / name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace winapi
