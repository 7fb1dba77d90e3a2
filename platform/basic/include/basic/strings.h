// Basic's string functions on byte strings, with Basic's 1-based positions. Letters are the ASCII ones;
// other bytes (parts of UTF-8 names) pass through unchanged. Where Basic raises "Invalid procedure
// call" (error 5) for a negative length, a start below 1 or a character code outside 0 to 255, these
// throw std::out_of_range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

std::string Left(std::string_view s, std::int64_t length);  // the first `length` bytes, or all
std::string Right(std::string_view s, std::int64_t length); // the last `length` bytes, or all
std::string Mid(std::string_view s, std::int64_t start);    // from position `start` to the end
std::string Mid(std::string_view s, std::int64_t start, std::int64_t length);

// Position of the first `find` in `s` at or after `start`, 0 when there is none. An empty `find` is
// found at `start`; nothing is found in an empty `s` or from a start past its end.
std::int64_t InStr(std::string_view s, std::string_view find);
std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view find);
// Position of the last `find` in `s`, 0 when there is none (an empty `find` is found past the end).
std::int64_t InStrRev(std::string_view s, std::string_view find);

std::string LCase(std::string_view s);
std::string UCase(std::string_view s);
std::string LTrim(std::string_view s); // without leading blanks (character 32 only)
std::string RTrim(std::string_view s); // without trailing blanks

std::string Chr(int code);     // the one byte with this code
int Asc(std::string_view s);   // the code of the first byte, 0 to 255; an empty text throws

} // namespace basic
