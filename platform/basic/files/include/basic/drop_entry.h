// Taking one entry out of a list file of the program directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace basic {

// Rewrites the list file `listName` of the program directory without the entry: every line
// that is not the entry is copied to kvtemp.dat in the program directory, which then takes the
// list file's name. A line is the entry when the line, or the value the field reader takes from
// it, equals the entry; every line equal to it goes. A missing list file is created empty first.
// Returns the number of lines dropped.
std::int64_t dropEntry(std::string_view programDirectory, std::string_view listName, std::string_view entry);
// The same for a list whose readers take another value from a line than the field reader does:
// a line is the entry when the line, or `valueOf(line)`, equals it.
std::int64_t dropEntry(std::string_view programDirectory, std::string_view listName, std::string_view entry,
                       const std::function<std::string(std::string_view line)>& valueOf);

}  // namespace basic
