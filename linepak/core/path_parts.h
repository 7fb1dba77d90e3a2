// A path taken apart into drive, directory, file name and extension. Both "\" and "/" end a
// directory, and a letter followed by ":" at the start is a drive, so DOS names and host names
// split alike. The extension runs from the last period of the file name and includes it; a period
// that starts the name (".profile") belongs to the name.
#pragma once

#include <string>
#include <string_view>

namespace linepak {

struct PathParts {
    std::string drive, directory, name, extension;

    static PathParts split(std::string_view path);
    std::string join() const { return drive + directory + name + extension; }
};

bool fileExists(const std::string& path);

} // namespace linepak
