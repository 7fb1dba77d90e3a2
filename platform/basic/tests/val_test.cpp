/*
 * Runs basic::Val over tables of text and expected number, then over values too large or too small
 * for a double. Text that holds no leading number gives 0 instead of an error. A failing row
 * prints its text in quotes, so blanks in it can be seen.
 */
#include "basic/val.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    const char* text;
    double value;
};

TEST(Val, TakesTheLeadingNumber) {
    const Case cases[] = {
        {"12abc", 12},       {" 3 4", 34},       {"\t4\n2", 42},       {"12 345 678 901", 12345678901.0},
        {"27000", 27000},    {"", 0},            {"abc", 0},           {"$5", 0},
        {"-12.5", -12.5},    {"+7", 7},          {"- 5", -5},          {"--5", 0},
        {".5", 0.5},         {"5.", 5},          {".", 0},             {"-", 0},
        {"1.2.3", 1.2},      {"1,000", 1},       {"45%", 45},          {"0012", 12},
        {"1e3", 1000},       {"1E+3", 1000},     {"2.5e-1", 0.25},     {"1d2", 100},
        {"1 e 3", 1000},     {"1e", 1},          {"1e+", 1},           {"1ex", 1},
        {"e5", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(basic::Val(c.text), c.value) << '"' << c.text << '"';
}

// The size of the value picks the width: &HFFFF fits 16 bits and reads as -1, while &H10000 needs
// 32 and stays 65536. In &18 the 8 is no octal digit, so only the 1 counts.
TEST(Val, HexadecimalAndOctalTakeBasicsWidths) {
    const Case cases[] = {
        {"&H1F", 31},   {"&h1f", 31},          {"&H1FZ", 31},          {"&H", 0},
        {"&HG", 0},     {"&HFFFF", -1},        {"&H8000", -32768},     {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, {"&H100000000", 4294967296.0}, {"&O17", 15}, {"&o17", 15},
        {"&17", 15},    {"&18", 1},            {"&O177777", -1},       {"& H 1 F", 31},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(basic::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, OutOfRangeGivesInfinity) {
    EXPECT_EQ(basic::Val("1e400"), HUGE_VAL);
    EXPECT_EQ(basic::Val("-1e400"), -HUGE_VAL);
    EXPECT_EQ(basic::Val("1e-400"), 0);
    EXPECT_EQ(basic::Val("&H1FFFFFFFFFFFFFFFF"), HUGE_VAL);
}

} // namespace
