// Names compared as the file statements compare them: without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The name in lower case, one element per character. UTF-8 is folded through the Unicode case
// tables; a byte that is not part of valid UTF-8 stays itself (as a value above U+10FFFF).
std::u32string foldName(std::string_view name);

// Whether two names are equal without regard to case.
bool sameName(std::string_view a, std::string_view b);

}  // namespace dos
