// A number taken apart into its sign and its decimal digits, the form in which the display patterns
// and the number-to-text conversions lay numbers out.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace basic {

struct DecimalDigits {
    bool negative = false;
    std::string whole;    // digits before the decimal point, no leading zeros except a lone "0"
    std::string fraction; // digits after the decimal point, as many as were asked for
};

// Any integer type but bool, so that 64-bit sizes, signed or unsigned, keep every digit.
template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <Integer T>
DecimalDigits IntegerDigits(T value) {
    DecimalDigits digits;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            digits.negative = true;
            magnitude = 0 - magnitude; // also right for the most negative value
        }
    }
    digits.whole = std::to_string(magnitude);
    return digits;
}

} // namespace basic
