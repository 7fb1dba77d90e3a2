/*
 * String functions in the manner of BASIC, with positions counted from 1 and signed 64-bit
 * lengths. Arguments are checked and converted to zero-based sizes first, and a negative length or
 * a start below 1 throws std::out_of_range. Lengths that reach past the end are cut to the text,
 * and a search that finds nothing returns 0. Everything works on single bytes, so a multi-byte
 * character counts as several positions.
 */
#include "basic/strings.h"

#include <algorithm>
#include <stdexcept>

namespace basic {
namespace {

[[noreturn]] void InvalidCall(const char* what) { throw std::out_of_range(std::string("Invalid procedure call: ") + what); }

std::size_t Count(std::int64_t length) {
    // Checked before the cast, which would turn -1 into the largest size and so make it mean "the
    // whole rest".
    if (length < 0)
        InvalidCall("negative length");
    return static_cast<std::size_t>(length);
}

std::size_t StartIndex(std::int64_t start) {
    if (start < 1)
        InvalidCall("start below 1");
    // Position 1 is index 0.
    return static_cast<std::size_t>(start - 1);
}

} // namespace

std::string Left(std::string_view s, std::int64_t length) { return std::string(s.substr(0, Count(length))); }

std::string Right(std::string_view s, std::int64_t length) {
    // The minimum keeps the subtraction below from wrapping: Right("abc", 5) takes n = 3 and
    // starts at index 0.
    const std::size_t n = std::min(Count(length), s.size());
    return std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, std::int64_t start) {
    const std::size_t from = StartIndex(start);
    // substr() throws when the index is beyond the end, hence the test. Mid("abc", 4) has index 3
    // and gives an empty text.
    return from < s.size() ? std::string(s.substr(from)) : std::string();
}

std::string Mid(std::string_view s, std::int64_t start, std::int64_t length) {
    const std::size_t from = StartIndex(start);
    // The length is checked even if the start lies past the end, so Mid("abc", 9, -1) throws
    // instead of returning an empty text.
    const std::size_t n = Count(length);
    return from < s.size() ? std::string(s.substr(from, n)) : std::string();
}

std::int64_t InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view find) {
    const std::size_t from = StartIndex(start);
    if (s.empty() || from >= s.size())
        return 0;
    // An empty `find` matches right at the start: InStr(2, "abc", "") finds index 1 and returns 2.
    const std::size_t at = s.find(find, from);
    return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::int64_t InStrRev(std::string_view s, std::string_view find) {
    if (find.empty())
        return static_cast<std::int64_t>(s.size()) + 1;
    // Searches from the end, but the result still counts from the left: the last "a" in "abca" is
    // at index 3 and gives 4.
    const std::size_t at = s.rfind(find);
    return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// Changes only the letters A to Z, whatever the locale; bytes above 127 stay as they are.
std::string LCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string UCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Only blanks are removed; tabs and line breaks stay.
std::string LTrim(std::string_view s) {
    const std::size_t from = s.find_first_not_of(' ');
    return from == std::string_view::npos ? std::string() : std::string(s.substr(from));
}

std::string RTrim(std::string_view s) {
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Chr(int code) {
    if (code < 0 || code > 255)
        InvalidCall("character code outside 0 to 255");
    return std::string(1, static_cast<char>(code));
}

int Asc(std::string_view s) {
    if (s.empty())
        InvalidCall("empty text");
    // Without the unsigned cast, a byte above 127 would come out negative where char is signed.
    // With it, Asc(Chr(200)) is 200 again.
    return static_cast<unsigned char>(s[0]);
}

} // namespace basic
