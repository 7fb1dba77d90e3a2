// Display patterns for numbers shown to the user, as Basic's Format lays them out:
//   "#"  a digit, or nothing where the number has no digit there
//   "0"  a digit, or 0 where the number has no digit there
//   ","  between digit places: thousands separators throughout the whole part
//   "."  the decimal point; it is always shown, so 12 with "###.#" shows as "12."
// A number with more whole digits than the pattern has places shows all of them; a fraction is rounded
// half away from zero to the places the pattern has. 0 with "###,###,###" shows as "" and with "###.#"
// as "."; a minus sign is shown only when a digit other than 0 remains.
// Patterns are the program's own constants: any other character, a second period, or a comma that does
// not stand between two digit places throws std::invalid_argument.
#pragma once

#include "basic/decimal_digits.h"

#include <string>
#include <string_view>

namespace basic {

std::string FormatDigits(const DecimalDigits& number, std::string_view pattern);

// Throws std::domain_error for an infinite or undefined value.
std::string Format(double value, std::string_view pattern);

template <Integer T>
std::string Format(T value, std::string_view pattern) {
    return FormatDigits(IntegerDigits(value), pattern);
}

} // namespace basic
