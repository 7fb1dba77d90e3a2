/*
 * Lays a number out in two stages: it becomes a sign and strings of decimal digits, and these are
 * then fitted to the places of the pattern. For a double, Format parses the pattern once just to
 * learn how many fraction digits to round to, and FormatDigits parses it again for the layout.
 * FormatDigits only cuts or pads the fraction, so any rounding must be done before it is called.
 */
#include "basic/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace basic {
namespace {

struct Pattern {
    std::size_t wholeMinimum = 0; // whole digits always shown: from the leftmost "0" place on
    bool grouped = false;
    bool point = false;
    std::string fractionPlaces;   // "#" and "0" after the point, in order
};

bool IsPlace(char c) { return c == '#' || c == '0'; }

Pattern Parse(std::string_view text) {
    Pattern pattern;
    std::size_t wholePlaces = 0;
    bool zeroSeen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (pattern.point)
                throw std::invalid_argument("display pattern with two periods: " + std::string(text));
            pattern.point = true;
        } else if (IsPlace(c)) {
            if (pattern.point) {
                pattern.fractionPlaces += c;
            } else {
                // From the first 0 on, every whole place counts towards the minimum, even a "#":
                // "#,##0" gives 1 and "0##" gives 3.
                zeroSeen = zeroSeen || c == '0';
                ++wholePlaces;
                if (zeroSeen)
                    ++pattern.wholeMinimum;
            }
        } else if (c == ',' && !pattern.point && i > 0 && IsPlace(text[i - 1]) && i + 1 < text.size() &&
                   IsPlace(text[i + 1])) {
            pattern.grouped = true;
        } else {
            throw std::invalid_argument("unsupported display pattern: " + std::string(text));
        }
    }
    // An empty pattern and a lone "." get through the loop, so they are refused here.
    if (wholePlaces == 0 && pattern.fractionPlaces.empty())
        throw std::invalid_argument("display pattern without digit places: " + std::string(text));
    return pattern;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits left is a multiple of three: 1234567 breaks
        // before 2 and 5. Without i > 0, 123 would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The decimal digits of a double rounded half away from zero to `places` fraction digits. The value is
// first written with 15 significant digits, as Basic converts a double, so that 0.05 rounds as the
// decimal 0.05 and not as the binary fraction just below it.
DecimalDigits RoundedDigits(double value, std::size_t places) {
    if (!std::isfinite(value))
        throw std::domain_error("cannot format an infinite or undefined number");
    char buffer[64];
    // Precision 14 plus the digit before the point makes the 15. The sign is taken from value at
    // the end, so that digits holds nothing but digits.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buffer, written.ptr);   // d.dddddddddddddde+XX
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    // For 0.05 the exponent -2 gives point -1, so one zero goes in front and the fraction starts
    // 05.
    long point = std::stol(text.substr(e + 1)) + 1; // digits before the decimal point
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const std::size_t keep = static_cast<std::size_t>(point) + places;
    if (keep < digits.size()) {
        // The first dropped digit decides, and must be read before the resize. A carry runs left
        // over nines: 9.96 to one place keeps 99, which becomes 00, then 100 with point moved to
        // 2, so 10.0.
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // Pads with zeros when the places asked for reach past the digits written, as for 1E+20.
    digits.resize(static_cast<std::size_t>(point) + places, '0');

    DecimalDigits out;
    out.negative = value < 0;
    out.whole = digits.substr(0, static_cast<std::size_t>(point));
    out.fraction = digits.substr(static_cast<std::size_t>(point));
    return out;
}

} // namespace

std::string FormatDigits(const DecimalDigits& number, std::string_view patternText) {
    const Pattern pattern = Parse(patternText);

    // With no digit but 0, the search gives npos; min turns that into the size, so substr returns
    // an empty text instead of throwing.
    std::string whole = number.whole.substr(std::min(number.whole.find_first_not_of('0'), number.whole.size()));
    const bool wholeZero = whole.empty();
    if (whole.size() < pattern.wholeMinimum)
        whole.insert(0, pattern.wholeMinimum - whole.size(), '0');
    // Grouping follows the zero fill so that filled zeros are grouped too: 7 with "0,000" gives
    // 0,007.
    if (pattern.grouped)
        whole = Grouped(whole);

    std::string fraction = number.fraction;
    fraction.resize(pattern.fractionPlaces.size(), '0');
    const bool fractionZero = fraction.find_first_not_of('0') == std::string::npos;
    // Trailing zeros go only from "#" places, and the first "0" place stops the trimming: 1.5 with
    // "#.0##" ends as 1.5, 2 as 2.0.
    while (!fraction.empty() && fraction.back() == '0' && pattern.fractionPlaces[fraction.size() - 1] == '#')
        fraction.pop_back();

    std::string out = number.negative && !(wholeZero && fractionZero) ? "-" : "";
    out += whole;
    if (pattern.point)
        out += '.' + fraction;
    return out;
}

std::string Format(double value, std::string_view pattern) {
    return FormatDigits(RoundedDigits(value, Parse(pattern).fractionPlaces.size()), pattern);
}

} // namespace basic
