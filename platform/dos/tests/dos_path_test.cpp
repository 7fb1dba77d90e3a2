/*
 * Tests the path code as pure text work, without the drive fixture: printing a DosPath, splitting
 * typed text, and applying the result to a current directory. The table of cases runs splitPath,
 * applyPath and text() in one chain.
 */
#include "dos/dos_path.h"

#include <gtest/gtest.h>

#include "temp_drives.h"

namespace dos {
namespace {

using testing::errorOf;

TEST(DosPath, TextOfRootAndNames) {
    // The root's backslash comes with the drive prefix, so it is there even without names.
    EXPECT_EQ((DosPath{'C', {}}).text(), "C:\\");
    EXPECT_EQ((DosPath{'D', {"Docs", "My Report.doc"}}).text(), "D:\\Docs\\My Report.doc");
}

TEST(DosPath, TypedPathsAppliedToACurrentDirectory) {
    const DosPath current{'C', {"DOCS", "OLD"}};
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\DOCS\\REPORT.DOC", "C:\\DOCS\\REPORT.DOC"},
        {"report.doc", "C:\\DOCS\\OLD\\report.doc"},
        {"\\autoexec.bat", "C:\\autoexec.bat"},
        {"..", "C:\\DOCS"},
        {"..\\..\\..\\..\\x", "C:\\x"},  // ".." stops at the root
        {".\\a\\.\\b", "C:\\DOCS\\OLD\\a\\b"},
        {"c:/docs/new/", "C:\\docs\\new"},  // "/" is "\", a trailing one changes nothing
        {"D:", "D:\\"},                     // another drive's directory: the caller supplies it
        {"d:sub", "D:\\sub"},
        {"C:\\\\two\\\\\\seps", "C:\\two\\seps"},
        {"long name with spaces.tar.gz", "C:\\DOCS\\OLD\\long name with spaces.tar.gz"},
    };
    for (const auto& c : cases) {
        const TypedPath typed = splitPath(c.typed);
        // applyPath changes only the letter, so for another drive the base must be that drive's
        // directory, here its root. Otherwise "d:sub" would give D:\DOCS\OLD\sub.
        const DosPath base = typed.drive != 0 && typed.drive != 'C' ? DosPath{typed.drive, {}} : current;
        EXPECT_EQ(applyPath(base, typed).text(), c.expected) << c.typed;
    }
}

TEST(DosPath, TrailingSeparatorIsKept) {
    EXPECT_TRUE(splitPath("C:\\DOCS\\").trailingSeparator);
    EXPECT_FALSE(splitPath("C:\\DOCS").trailingSeparator);
    // A leading separator sets fromRoot; a drive letter alone does not.
    EXPECT_TRUE(splitPath("\\").fromRoot);
    EXPECT_FALSE(splitPath("C:DOCS").fromRoot);
}

TEST(DosPath, BadNamesRaise52) {
    EXPECT_EQ(errorOf([] { splitPath(""); }), errBadFileNameOrNumber);
    // The length is given because a view built from the bare literal would end at the NUL and
    // leave "a", a valid name.
    EXPECT_EQ(errorOf([] { splitPath(std::string_view("a\0b", 3)); }), errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([] { splitPath("1:\\x"); }), errBadFileNameOrNumber);
}

}  // namespace
}  // namespace dos
