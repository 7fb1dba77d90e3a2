// The command line: "$#PATH" charts the files of a directory, "$%PATH" its subdirectories. PATH is
// a DOS path (taken through the drive map) or a host path starting with "/".
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tally.h"

namespace kvgraph {

// A command line that cannot be used; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    bool help = false;
    bool version = false;
    bool print = false;      // --print: write the chart as text on standard output, no window
    Measure measure = Measure::Disk;  // --apparent-size: the files' lengths
    Mode mode = Mode::Directories;
    std::string path;        // the path as given, without its marker
    std::string screenshot;  // --screenshot FILE: save the finished window there and exit
};

// The arguments after the program name. Options come first; the rest is the directory, its words
// joined with blanks when it arrives in several pieces. Throws UsageError.
Arguments parseArguments(const std::vector<std::string>& args);

std::string usageText();

// The directory to count and the name it is shown under: the DOS path as found on the disk, or the
// host path as given.
struct Target {
    std::filesystem::path host;
    std::string name;
};

// Finds the directory of a parsed path. Throws UsageError for a path that does not exist, is not
// a directory or names no drive.
Target resolveTarget(const std::string& path);

}  // namespace kvgraph
