/*
 * Checks the Basic string functions through their results alone. Positions count from 1, and a
 * search that finds nothing gives 0. Ranges that run past the end are cut short, while negative
 * counts, positions below 1 and codes outside one byte throw std::out_of_range.
 */
#include "basic/strings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(Strings, LeftRightAndMidTakeWhatExists) {
    EXPECT_EQ(basic::Left("new.mmm^New", 0), "");
    EXPECT_EQ(basic::Left("Make Directory", 5), "Make ");
    EXPECT_EQ(basic::Left("abc", 9), "abc");
    EXPECT_EQ(basic::Right("readme.TXT", 3), "TXT");
    EXPECT_EQ(basic::Right("ab", 3), "ab");
    EXPECT_EQ(basic::Right("abc", 0), "");
    EXPECT_EQ(basic::Mid("abcdef", 3), "cdef");
    EXPECT_EQ(basic::Mid("abcdef", 3, 2), "cd");
    EXPECT_EQ(basic::Mid("abcdef", 5, 10), "ef"); // a range past the end gives the characters there are
    // A start beyond the end gives an empty string rather than an error, with or without a length.
    EXPECT_EQ(basic::Mid("abc", 4), "");
    EXPECT_EQ(basic::Mid("abc", 10, 2), "");
}

TEST(Strings, InvalidCountsAndStartsAreErrors) {
    EXPECT_THROW(basic::Left("abc", -1), std::out_of_range);
    EXPECT_THROW(basic::Right("abc", -1), std::out_of_range);
    EXPECT_THROW(basic::Mid("abc", 0), std::out_of_range);
    EXPECT_THROW(basic::Mid("abc", 1, -1), std::out_of_range);
    EXPECT_THROW(basic::InStr(0, "abc", "a"), std::out_of_range);
    EXPECT_THROW(basic::Chr(256), std::out_of_range);
    EXPECT_THROW(basic::Chr(-1), std::out_of_range);
    EXPECT_THROW(basic::Asc(""), std::out_of_range);
}

TEST(Strings, InStrFindsFromAStartAndInStrRevFromTheEnd) {
    EXPECT_EQ(basic::InStr("new.mmm^New MMM file", "^"), 8);
    EXPECT_EQ(basic::InStr("abc", "d"), 0);
    // The search begins at 2, past the match at 1, yet the result still counts from the start of
    // the whole text, hence 3.
    EXPECT_EQ(basic::InStr(2, "abab", "ab"), 3);
    EXPECT_EQ(basic::InStr(4, "abab", "ab"), 0);
    EXPECT_EQ(basic::InStr(9, "abab", "ab"), 0);
    // An empty search text is found at the start position, except in an empty text, which gives 0.
    EXPECT_EQ(basic::InStr("abc", ""), 1);
    EXPECT_EQ(basic::InStr(3, "abc", ""), 3);
    EXPECT_EQ(basic::InStr("", ""), 0);
    EXPECT_EQ(basic::InStrRev("C:\\Kvprog\\System", "\\"), 10);
    EXPECT_EQ(basic::InStrRev("a^b^c", "^"), 4);
    EXPECT_EQ(basic::InStrRev("abc", "x"), 0);
}

TEST(Strings, CaseAndTrimTouchOnlyAsciiLettersAndBlanks) {
    // The two UTF-8 bytes of the accented letter must come through unchanged.
    EXPECT_EQ(basic::UCase("readme.txt \xC3\xA9"), "README.TXT \xC3\xA9");
    EXPECT_EQ(basic::LCase("SONG.WAV \xC3\x89"), "song.wav \xC3\x89");
    EXPECT_EQ(basic::LTrim("  a b  "), "a b  ");
    EXPECT_EQ(basic::RTrim("  a b  "), "  a b");
    EXPECT_EQ(basic::LTrim("\ta"), "\ta");
    EXPECT_EQ(basic::RTrim("   "), "");
}

TEST(Strings, ChrAndAscAreByteCodes) {
    EXPECT_EQ(basic::Chr(10) + basic::Chr(13), "\n\r");
    // The expected string is built with a length because a "\0" literal would convert to an empty
    // one.
    EXPECT_EQ(basic::Chr(0), std::string(1, '\0'));
    EXPECT_EQ(basic::Asc("#01"), 35);
    // The byte counts as unsigned: 0xE9 gives 233, not -23.
    EXPECT_EQ(basic::Asc("\xE9"), 233);
    EXPECT_EQ(basic::Asc("7") - 48, 7);
}

} // namespace
