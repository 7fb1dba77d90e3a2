// What `kvml PATH` asks for, as file managers are started from a terminal or another program:
// the browser starts in a directory, or in a file's directory with that file opened as a
// double-click opens it.
#pragma once

#include <string>
#include <string_view>

namespace kvml {

struct StartArgument {
    std::string directory;  // the DOS directory to browse; empty when the path is refused
    std::string file;       // the DOS path of the file to open, or empty
    std::string error;      // why the path is refused, for the user
};

// PATH is a host path (absolute, or relative to the working directory) or a DOS path ("C:\DOCS",
// "\DOCS") taken through the drive map. A path that does not exist, or that no drive holds, is
// refused.
StartArgument startArgument(std::string_view path);

}  // namespace kvml
