/*
 * Checks the text rules for DOS paths with tables of inputs and expected results, then
 * curDirOrEmpty on mapped scratch drives. The table tests need no files, so only the last test
 * uses the drive fixture.
 */
#include "dos/path_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_drives.h"

namespace {

struct Pair {
    std::string in;
    std::string out;
};

TEST(PathRulesTest, Extension) {
    // The result is the last three bytes with ASCII letters in lower case, period or not: README
    // gives "dme" and x.gz gives ".gz". Shorter input comes back whole.
    const Pair cases[] = {{"C:\\DOCS\\REPORT.DOC", "doc"}, {"a.Txt", "txt"}, {"README", "dme"},
                          {"x.gz", ".gz"},                 {"ab", "ab"},       {"", ""},
                          {"NAME.\xC3\x84X", "\xC3\x84x"}};  // bytes, not characters: the rule as written
    for (const Pair& k : cases) EXPECT_EQ(dos::extensionOf(k.in), k.out) << k.in;
}

TEST(PathRulesTest, JoinAndBackslash) {
    struct Case {
        std::string directory, name, joined;
    };
    const Case cases[] = {
        {"C:\\", "A.TXT", "C:\\A.TXT"},
        {"C:\\DOCS", "A.TXT", "C:\\DOCS\\A.TXT"},
        {"C:\\DOCS\\", "A.TXT", "C:\\DOCS\\A.TXT"},
        {"DOCS", "my file.txt", "DOCS\\my file.txt"},
        {"", "A.TXT", "\\A.TXT"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(dos::joinPath(k.directory, k.name), k.joined) << k.directory;
        // Cutting the name off the joined path leaves the expected directory: C:\DOCS\A.TXT less
        // its last 5 characters is C:\DOCS\.
        EXPECT_EQ(dos::withBackslash(k.directory), k.joined.substr(0, k.joined.size() - k.name.size())) << k.directory;
    }
}

TEST(PathRulesTest, Parent) {
    // A trailing "\" doesn't count as a level, and a root is its own parent.
    const Pair cases[] = {
        {"C:\\DOCS\\A.TXT", "C:\\DOCS"}, {"C:\\DOCS\\SUB\\", "C:\\DOCS"}, {"C:\\DOCS", "C:\\"}, {"C:\\DOCS\\", "C:\\"},
        {"C:\\", "C:\\"},                {"\\DOCS", "\\"},                {"\\", "\\"},          {"DOCS\\A", "DOCS"},
        {"C:A", "C:"},                   {"A.TXT", ""},                   {"", ""},
    };
    for (const Pair& k : cases) EXPECT_EQ(dos::parentOf(k.in), k.out) << k.in;
}

class CurDirOrEmptyTest : public dos::testing::TempDrives {};

TEST_F(CurDirOrEmptyTest, TheCurrentDirectoryOrEmpty) {
    std::filesystem::create_directories(c / "Docs");
    dos::chDir("C:\\DOCS");
    EXPECT_EQ(dos::curDirOrEmpty(), "C:\\Docs");
    // Nothing has changed directory on D:, so its root is current.
    EXPECT_EQ(dos::curDirOrEmpty("d"), "D:\\");
    EXPECT_EQ(dos::curDirOrEmpty("Q"), "");  // not mapped
}

}  // namespace
