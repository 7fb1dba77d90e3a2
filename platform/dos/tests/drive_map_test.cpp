/*
 * Checks how a drive setting becomes a map from letters to host directories, first from literal
 * strings and then from KVML_DRIVES. The parse tests touch no shared state. The environment tests
 * change a variable the whole process sees, so their fixture saves it beforehand and restores it
 * afterwards.
 */
#include "dos/drive_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace dos {
namespace {

TEST(DriveMap, ParsesLettersAndDirectories) {
    const DriveMap map = DriveMap::parse("C=/home/me;d=/media/usb/;Z=/");
    EXPECT_EQ(map.root('C'), std::filesystem::path("/home/me"));
    EXPECT_EQ(map.root('d'), std::filesystem::path("/media/usb"));  // either case, no trailing "/"
    EXPECT_EQ(map.root('Z'), std::filesystem::path("/"));
    EXPECT_EQ(map.root('E'), std::nullopt);
    EXPECT_EQ(map.letters(), (std::vector<char>{'C', 'D', 'Z'}));
}

TEST(DriveMap, SkipsMalformedEntries) {
    // Each bad entry is dropped by itself: no letter, two letters, a relative directory, no "=", a
    // digit for a letter. G still counts after them.
    const DriveMap map = DriveMap::parse(";=/x;CD=/x;E=relative/dir;F/x;1=/x;G=/ok;");
    EXPECT_EQ(map.letters(), (std::vector<char>{'G'}));
}

class DriveMapEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("KVML_DRIVES")) saved_ = v;
    }
    void TearDown() override {
        if (saved_)
            ::setenv("KVML_DRIVES", saved_->c_str(), 1);
        else
            ::unsetenv("KVML_DRIVES");
    }
    // Empty when the variable was unset, so that TearDown unsets it again instead of leaving an
    // empty string.
    std::optional<std::string> saved_;
};

TEST_F(DriveMapEnvironment, SettingReplacesTheStandardMap) {
    ::setenv("KVML_DRIVES", "D=/media/usb", 1);
    const DriveMap map = DriveMap::fromEnvironment();
    EXPECT_EQ(map.letters(), (std::vector<char>{'D'}));
}

TEST_F(DriveMapEnvironment, StandardMapWhenUnsetOrUseless) {
    const auto home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // Null stands for an unset variable. "nonsense" holds no usable entry, so it falls back like
    // the other two.
    for (const char* value : {static_cast<const char*>(nullptr), "", "nonsense"}) {
        if (value)
            ::setenv("KVML_DRIVES", value, 1);
        else
            ::unsetenv("KVML_DRIVES");
        const DriveMap map = DriveMap::fromEnvironment();
        EXPECT_EQ(map.root('C'), std::filesystem::path(home).lexically_normal());
        EXPECT_EQ(map.root('Z'), std::filesystem::path("/"));
        EXPECT_EQ(map.letters().size(), 2u);
    }
}

}  // namespace
}  // namespace dos
