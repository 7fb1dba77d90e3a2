/*
 * Tests how the path given at the start becomes a directory and, if it names a file, that file.
 * startArgument accepts host paths and DOS paths and returns DOS paths spelled as on the disk, or
 * an error text. Relative paths depend on the current directory, which a test has to set first.
 */
#include "startup/start_argument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dos/current_dir.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

using testing::Startup;

class StartArgumentTest : public Startup {};

// Case is ignored in the search and corrected in the result: "C:\MY DOCS" gives "C:\My Docs". A
// directory leaves the file empty, and the root keeps its backslash.
TEST_F(StartArgumentTest, ADirectoryOrAFileByHostOrDosPath) {
    std::filesystem::create_directories(c / "My Docs");
    writeFile(c / "My Docs" / "Letter one.txt", "hello");
    struct Row {
        std::string path;
        const char* directory;
        const char* file;
    } rows[] = {
        {(c / "My Docs").string(), "C:\\My Docs", ""},
        {(c / "My Docs" / "Letter one.txt").string(), "C:\\My Docs", "C:\\My Docs\\Letter one.txt"},
        {"C:\\MY DOCS", "C:\\My Docs", ""},
        {"c:\\my docs\\letter ONE.txt", "C:\\My Docs", "C:\\My Docs\\Letter one.txt"},
        {c.string(), "C:\\", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const StartArgument start = startArgument(row.path);
        EXPECT_EQ(start.error, "");
        EXPECT_EQ(start.directory, row.directory);
        EXPECT_EQ(start.file, row.file);
    }
}

TEST_F(StartArgumentTest, RelativeHostPathsAreTakenAgainstTheWorkingDirectory) {
    std::filesystem::create_directories(c / "Work" / "Sub");
    dos::chDrive("C:");
    dos::chDir("C:\\Work");
    EXPECT_EQ(startArgument("Sub").directory, "C:\\Work\\Sub");
    EXPECT_EQ(startArgument("..").directory, "C:\\");
}

TEST_F(StartArgumentTest, MissingPathsAndPathsOnNoDriveAreRefused) {
    EXPECT_EQ(startArgument("C:\\Nowhere").error, "C:\\Nowhere does not exist");
    // The message repeats the path as it was given, here in host form.
    EXPECT_EQ(startArgument((c / "gone.txt").string()).error, (c / "gone.txt").string() + " does not exist");
    // No drive Q: exists in the fixture; the directory stays empty and only the presence of an
    // error is checked.
    EXPECT_EQ(startArgument("Q:\\DOCS").directory, "");
    EXPECT_FALSE(startArgument("Q:\\DOCS").error.empty());
}

}  // namespace
}  // namespace kvml
