// winlfr.dat: the field forms byte for byte, the user table as the field reader gives it, and
// the lines a save writes.
#include <gtest/gtest.h>

#include "dos/error.h"
#include "reader/reader_settings.h"
#include "temp_drives.h"

namespace kvml::reader {
namespace {

using Settings = dos::testing::TempDrives;

const Look kEvening{0, 16777215, "Courier", 12, true, 1335, 2145, 7710, 4290};

TEST_F(Settings, TheEveningLookIsWrittenByteForByte) {
    writeSettings("C:\\winlfr.dat", {lookLine("Evening", kEvening)});
    EXPECT_EQ(readFile(c / "winlfr.dat"), "Evening^ 0 ^ 16777215 ^Courier^ 12 ^-1 ^1335^2145^7710^4290^\r\n");
    const Look light{-2147483643, 255, "Tahoma", 8.25, false, -15, 0, 7800, 4980};
    EXPECT_EQ(lookLine("Day", light), "Day^-2147483643 ^ 255 ^Tahoma^ 8.25 ^ 0 ^-15^0^7800^4980^");
}

TEST_F(Settings, ReadBackAsEntriesWithTheirNamesAndLooks) {
    writeFile(c / "winlfr.dat",
              "Evening^ 0 ^ 16777215 ^Courier^ 12 ^-1 ^1335^2145^7710^4290^\r\n"
              "Smith, Jo^ 255 ^ 0 ^Tahoma^ 9.75 ^ 0 ^0^0^7710^4290^extra^\r\n"
              "\r\n"
              "Plain\r\n");
    const UserTable users = readSettings("C:\\winlfr.dat");
    ASSERT_EQ(users.size(), 5u);
    EXPECT_EQ(parseLook(users[0]), kEvening);
    // A comma starts a further entry: the name part before it, then the rest of the line.
    EXPECT_EQ(users[1], "Smith");
    EXPECT_EQ(userName(users[2]), "Jo");
    EXPECT_EQ(parseLook("Jo" + users[2].substr(2)).fontSize, 9.75);
    EXPECT_EQ(users[3], "");
    EXPECT_EQ(userName(users[4]), "Plain");

    EXPECT_EQ(dos::testing::errorOf([] { readSettings("C:\\missing.dat"); }), dos::errFileNotFound);
    // Fields that cannot be applied: too few, or a numeric field that is not a number.
    for (const char* bad : {"Plain", "A^ 0 ^ 1 ^F^ 12 ^-1 ^1^2^3^", "A^ x ^ 1 ^F^ 12 ^-1 ^1^2^3^4^", "A^ 0 ^ 1 ^F^^-1 ^1^2^3^4^"})
        EXPECT_EQ(dos::testing::errorOf([&] { parseLook(bad); }), 13) << bad;
    for (const char* bad : {"A^ nan ^ 1 ^F^ 12 ^-1 ^1^2^3^4^", "A^ 0 ^ 1 ^F^ inf ^-1 ^1^2^3^4^"})
        EXPECT_EQ(dos::testing::errorOf([&] { parseLook(bad); }), 13) << bad;
    // A colour or a window field must fit a Long.
    for (const char* big : {"A^ 1e30 ^ 1 ^F^ 12 ^-1 ^1^2^3^4^", "A^ 0 ^ 1 ^F^ 12 ^-1 ^1^2^3^2147483648^"})
        EXPECT_EQ(dos::testing::errorOf([&] { parseLook(big); }), 6) << big;
}

TEST_F(Settings, ASaveWritesUsersOneToSevenWithoutEmptyOnes) {
    const UserTable users{"", "", "old3", "four", "", "", "seven", "eight"};
    // Saving user 3 replaces its line; users without a look have no line; the eighth is dropped.
    EXPECT_EQ(savedLines(users, 3, "new3"), (std::vector<std::string>{"new3", "four", "seven"}));
    EXPECT_EQ(savedLines({}, 3, "only"), (std::vector<std::string>{"only"}));
    EXPECT_EQ(savedLines({"one"}, 5, "five"), (std::vector<std::string>{"one", "five"}));
}

}  // namespace
}  // namespace kvml::reader
