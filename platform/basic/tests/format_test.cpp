/*
 * Pins down what basic::Format makes of numbers and patterns. Tables of value, pattern and
 * expected text cover integers and doubles, and separate tests cover the 64-bit limits and refused
 * input. In the patterns, # shows a digit only where the number has one, 0 forces a digit, a comma
 * between places groups by thousands, and the decimal point is kept even with nothing after it.
 */
#include "basic/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct IntegerCase {
    std::int64_t value;
    const char* pattern;
    const char* shown;
};

// Zero has no digit of its own, so "###" gives an empty text and "###.#" only the point, while
// "#,##0" gives "0". The integer part is never cut: 1234 with "###" stays "1234".
TEST(Format, IntegersWithThePatternsShownToTheUser) {
    const IntegerCase cases[] = {
        {0, "###,###,###", ""},
        {7, "###,###,###", "7"},
        {999, "###,###,###", "999"},
        {1000, "###,###,###", "1,000"},
        {1234567, "###,###,###", "1,234,567"},
        {123456789, "###,###,###", "123,456,789"},
        {4294967296, "###,###,###", "4,294,967,296"},   // more digits than places: all are shown
        {-1234, "###,###,###", "-1,234"},
        {16777216, "###,###,###,###", "16,777,216"},
        {0, "###", ""},
        {45, "###", "45"},
        {1234, "###", "1234"},
        {0, "##", ""},
        {5, "##", "5"},
        {123, "##", "123"},
        {12, "###.#", "12."},
        {0, "###.#", "."},
        {-3, "###.#", "-3."},
        {0, "#,##0", "0"},
        {5, "000", "005"},
        {1234, "0.00", "1234.00"},
    };
    // Value and pattern are added to the message, because the line number is the same for each
    // row.
    for (const IntegerCase& c : cases)
        EXPECT_EQ(basic::Format(c.value, c.pattern), c.shown) << c.value << " with " << c.pattern;
}

TEST(Format, SixtyFourBitExtremesKeepEveryDigit) {
    EXPECT_EQ(basic::Format(std::numeric_limits<std::int64_t>::max(), "###,###,###"), "9,223,372,036,854,775,807");
    // The magnitude of the smallest value, 9223372036854775808, does not fit the signed type, so
    // simply negating the value would overflow.
    EXPECT_EQ(basic::Format(std::numeric_limits<std::int64_t>::min(), "###,###,###"), "-9,223,372,036,854,775,808");
    // This value fits neither a signed 64-bit integer nor, exactly, a double, so a detour through
    // either would change its digits.
    EXPECT_EQ(basic::Format(std::numeric_limits<std::uint64_t>::max(), "###,###,###"), "18,446,744,073,709,551,615");
    EXPECT_EQ(basic::Format(std::uintmax_t{5'000'000'000}, "###,###,###"), "5,000,000,000");
}

struct DoubleCase {
    double value;
    const char* pattern;
    const char* shown;
};

TEST(Format, FractionsRoundHalfAwayFromZeroAsDecimals) {
    const DoubleCase cases[] = {
        {12.0, "###.#", "12."},
        {12.34, "###.#", "12.3"},
        {12.35, "###.#", "12.4"},
        {1.45, "###.#", "1.5"},     // 1.45, 0.15 and 1.005 are just below in binary; the decimal counts
        {0.15, "###.#", ".2"},
        {1.005, "0.00", "1.01"},
        {0.05, "###.#", ".1"},
        {0.5, "###.#", ".5"},
        {0.04, "###.#", "."},
        {9.96, "###.#", "10."},
        {99.95, "###.#", "100."},
        {-2.25, "###.#", "-2.3"},
        {-0.04, "###.#", "."},      // rounds to nothing: no minus sign
        {2.5, "###,###,###", "3"},
        {0.4, "###,###,###", ""},
        {0.5, "###", "1"},
        {1234567.5, "###,###,###", "1,234,568"},
        {1e20, "###,###,###", "100,000,000,000,000,000,000"},
        {1e-300, "###.#", "."},
        {3.14159, "0.00", "3.14"},
        {1.5, "#.0#", "1.5"},
        {1.25, "#.0#", "1.25"},
        {1.0, "#.0#", "1.0"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(basic::Format(c.value, c.pattern), c.shown) << c.value << " with " << c.pattern;
}

// A pattern needs at least one digit place, at most one point and no foreign characters. A comma
// must stand between two digit places of the integer part, which rules out "##,", ",##", "#,.#"
// and "#.#,#".
TEST(Format, PatternsOutsideTheSupportedFormAreRefused) {
    for (const char* pattern : {"", ".", "#.#.#", "#a#", "##,", ",##", "#,.#", "#.#,#", "$###"})
        EXPECT_THROW(basic::Format(1, pattern), std::invalid_argument) << pattern;
}

// A bad value is a std::domain_error and a bad pattern a std::invalid_argument, so a caller can
// tell them apart.
TEST(Format, InfiniteAndUndefinedValuesAreRefused) {
    EXPECT_THROW(basic::Format(std::numeric_limits<double>::infinity(), "###"), std::domain_error);
    EXPECT_THROW(basic::Format(std::nan(""), "###.#"), std::domain_error);
}

} // namespace
