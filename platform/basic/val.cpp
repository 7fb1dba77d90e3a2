/*
 * Turns the number at the start of a text into a double. Val first drops blanks, tabs and line
 * feeds, then sends text beginning with "&" to the radix reader. For the rest it copies just the
 * valid decimal part into a new string and leaves the conversion to strtod_l.
 */
#include "basic/val.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace basic {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int radix) {
    int value = -1;
    if (IsDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A digit too large for the radix ends the number like any other character: '8' gives 8, which
    // is not below 8, so -1.
    return value < radix ? value : -1;
}

// The digits after "&", "&O" or "&H".
double RadixValue(std::string_view text) {
    int radix = 8;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        radix = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && (text[0] == 'O' || text[0] == 'o')) {
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, radix);
        if (digit < 0)
            break;
        // Tested before multiplying, since unsigned overflow would wrap around silently.
        if (value > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(digit)) / radix)
            return std::numeric_limits<double>::infinity();
        value = value * radix + static_cast<std::uint64_t>(digit);
    }
    // The value decides the width, not the count of digits typed: &H0000FFFF is 65535 and gives -1
    // just as &HFFFF does.
    if (value <= 0xFFFF)
        return static_cast<std::int16_t>(value);
    if (value <= 0xFFFFFFFF)
        return static_cast<std::int32_t>(value);
    return static_cast<double>(static_cast<std::int64_t>(value));
}

// strtod in the "C" locale: the program's locale may use another decimal point.
double ParseDecimal(const std::string& text) {
    // Created once, on the first call, and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, cLocale);
}

} // namespace

double Val(std::string_view text) {
    std::string s;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;
    if (!s.empty() && s[0] == '&')
        return RadixValue(std::string_view(s).substr(1));

    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    // Set by a digit on either side of the point, so "5." and ".5" are numbers but "." and "-"
    // give 0.
    bool digits = false;
    for (; i < s.size() && IsDigit(s[i]); ++i, digits = true)
        number += s[i];
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        for (; i < s.size() && IsDigit(s[i]); ++i, digits = true)
            number += s[i];
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        // Looks ahead in a separate string, so that an "e" without digits after it, as in "1e+",
        // leaves the number as 1. A "d" is rewritten as "e", which strtod understands.
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j)
                exponent += s[j];
            number += exponent;
        }
    }
    return ParseDecimal(number);
}

} // namespace basic
