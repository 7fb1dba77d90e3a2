/*
 * Checks the two ways of turning numbers into text: ToText gives the bare digits, and Str puts a
 * blank in the sign place of a number that is not negative. Integers are tried up to the 64-bit
 * limits and doubles in both plain and exponent form. The last test joins both kinds into one
 * settings line, where a wrong blank would change the stored text.
 */
#include "basic/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

TEST(NumberText, IntegersHaveNoBlankAndStrGivesTheSignPlace) {
    EXPECT_EQ(basic::ToText(0), "0");
    EXPECT_EQ(basic::ToText(45), "45");
    EXPECT_EQ(basic::ToText(-7), "-7");
    // Must not pass through a signed type, where this value would become -1.
    EXPECT_EQ(basic::ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(basic::ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");

    EXPECT_EQ(basic::Str(0), " 0");
    EXPECT_EQ(basic::Str(16777215), " 16777215");
    EXPECT_EQ(basic::Str(-1), "-1");
    EXPECT_EQ(basic::Str(std::int64_t{5'000'000'000}), " 5000000000");
}

// Doubles keep at most 15 significant digits, so 0.1 + 0.2 gives ".3". The zero before the point
// is dropped, and so is the sign of -0.0. The exponent form starts at 1E+15 for large numbers, and
// 0.00001 already needs it while 0.0001 does not.
TEST(NumberText, DoublesAsBasicWritesThem) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {8.25, "8.25"},     {13.5, "13.5"},   {12.0, "12"},     {0.5, ".5"},
        {-0.5, "-.5"},      {-0.0, "0"},      {0.1 + 0.2, ".3"}, {1.0 / 3, ".333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {1e20, "1E+20"},
        {0.0001, ".0001"},  {0.00001, "1E-05"}, {-2.5e-7, "-2.5E-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basic::ToText(c.value), c.text) << c.value;
        // Str differs from ToText only by the leading blank, so its expected text is derived from
        // the same row: "12" becomes " 12", while "-.5" stays.
        const std::string sign = c.text[0] == '-' ? "" : " ";
        EXPECT_EQ(basic::Str(c.value), sign + c.text) << c.value;
    }
    EXPECT_THROW(basic::ToText(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
}

TEST(NumberText, SettingsLineWithSignPlacesAndPlainDigits) {
    // A stored look: the numbers with a sign place are followed by a blank, the twips are plain.
    const std::string line = "Evening^" + basic::Str(0) + " ^" + basic::Str(16777215) + " ^Courier^" +
                             basic::Str(12.0) + " ^" + basic::Str(-1) + " ^" + basic::ToText(1335) + "^" +
                             basic::ToText(2145) + "^" + basic::ToText(7710) + "^" + basic::ToText(4290) + "^";
    EXPECT_EQ(line, "Evening^ 0 ^ 16777215 ^Courier^ 12 ^-1 ^1335^2145^7710^4290^");
}

} // namespace
