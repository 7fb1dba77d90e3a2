/*
 * Takes drive, directory and extension off a path in turn, each step seeing only what the last one
 * left, so the fields joined give the path back.
 */
#include "path_parts.h"

#include <sys/stat.h>

#include <cctype>

namespace linepak {

PathParts PathParts::split(std::string_view path) {
    PathParts p;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        p.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    auto slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        p.directory = path.substr(0, slash + 1);
        path.remove_prefix(slash + 1);
    }
    // Searched after the directory is gone, so the period in "a.b/c" does not count.
    auto dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        p.extension = path.substr(dot);
        path = path.substr(0, dot);
    }
    p.name = path;
    return p;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // Only the success of stat counts, so a directory exists too.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

} // namespace linepak
