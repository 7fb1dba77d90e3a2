// Numbers converted to text. `ToText` is the plain conversion used for numbers shown to the user: the
// digits with a minus sign for a negative number and no blank. `Str` is Basic's Str$: the same with a
// sign place, a blank before a number that is not negative.
// Doubles are written with up to 15 significant digits and without a 0 before the point (".5"),
// in exponent form from 1E+15 up and below 1E-04 ("1E+20", "1E-05"), as Basic writes them.
#pragma once

#include "basic/decimal_digits.h"

#include <string>

namespace basic {

// Both throw std::domain_error for an infinite or undefined value.
std::string ToText(double value);
std::string Str(double value);

template <Integer T>
std::string ToText(T value) {
    const DecimalDigits digits = IntegerDigits(value);
    return (digits.negative ? "-" : "") + digits.whole;
}

template <Integer T>
std::string Str(T value) {
    const DecimalDigits digits = IntegerDigits(value);
    return (digits.negative ? "-" : " ") + digits.whole;
}

} // namespace basic
