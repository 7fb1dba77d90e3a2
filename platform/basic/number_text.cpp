/*
 * Writes a double through std::to_chars, which does not depend on the locale, and then reshapes
 * the text to Basic's form; Str adds the sign place to what ToText returns.
 */
#include "basic/number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace basic {

std::string ToText(double value) {
    if (!std::isfinite(value))
        throw std::domain_error("cannot convert an infinite or undefined number to text");
    if (value == 0)
        value = 0; // no "-0"
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    // Looks past a minus sign, so -0.5 becomes -.5; a plain 0 has no point and stays.
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0)
        text.erase(zero, 1);
    return text;
}

std::string Str(double value) {
    std::string text = ToText(value);
    return text[0] == '-' ? text : ' ' + text;
}

} // namespace basic
