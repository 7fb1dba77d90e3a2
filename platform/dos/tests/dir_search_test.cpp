/*
 * Tests directory searches in two forms: DirSearch, which gives all matching names at once, and
 * dir, which hands them out one per call. The cases create files on the fixture's temporary drives
 * and compare whole result lists, so order and unwanted extra names are checked too. They cover
 * pattern lists, attribute filters, path forms and deletion during a search.
 */
#include "dos/dir_search.h"

#include <gtest/gtest.h>

#include "dos/file_system.h"
#include "temp_drives.h"

namespace dos {
namespace {

using DirSearchTest = testing::TempDrives;
using testing::errorOf;

// Uses a DirSearch of its own, apart from the search that dir() continues between calls.
std::vector<std::string> all(std::string_view pattern, int attributes = vbNormal) {
    return DirSearch(pattern, attributes).names();
}

using Names = std::vector<std::string>;

TEST_F(DirSearchTest, MatchingFilesInAlphabeticalOrder) {
    for (const char* name : {"zeta.txt", "Alpha.TXT", "beta.txt", "gamma.doc"}) writeFile(c / name);
    EXPECT_EQ(all("*.txt"), (Names{"Alpha.TXT", "beta.txt", "zeta.txt"}));
    // The result is sorted as a whole, not grouped by pattern, and an empty pattern lists every
    // plain file in the current directory.
    EXPECT_EQ(all("*.txt;*.doc"), (Names{"Alpha.TXT", "beta.txt", "gamma.doc", "zeta.txt"}));
    EXPECT_EQ(all("*.doc;z*"), (Names{"gamma.doc", "zeta.txt"}));
    EXPECT_EQ(all(""), (Names{"Alpha.TXT", "beta.txt", "gamma.doc", "zeta.txt"}));
}

TEST_F(DirSearchTest, DirStatementIteratesAndEnds) {
    writeFile(c / "one.dat");
    writeFile(c / "two.dat");
    EXPECT_EQ(dir("*.dat"), "one.dat");
    EXPECT_EQ(dir(), "two.dat");
    EXPECT_EQ(dir(), "");
    // The empty string above ended the search, so asking for more is an error until a new pattern
    // starts another one.
    EXPECT_EQ(errorOf([] { dir(); }), errIllegalFunctionCall);
    EXPECT_EQ(dir("*.none"), "");
}

TEST_F(DirSearchTest, DirectoriesHiddenAndSystemEntriesOnlyWhenAsked) {
    writeFile(c / "Sub" / "file.txt");
    writeFile(c / "Sub" / ".hidden");
    std::filesystem::create_directories(c / "Sub" / "Inner");
    std::filesystem::create_directories(c / "Top");
    EXPECT_EQ(all("C:\\SUB\\*.*"), (Names{"file.txt"}));
    // vbDirectory adds directories to the plain files and does not replace them. The order ignores
    // case: by bytes "Inner" would come before "file.txt".
    EXPECT_EQ(all("C:\\SUB\\*.*", vbDirectory), (Names{".", "..", "file.txt", "Inner"}));
    EXPECT_EQ(all("C:\\SUB\\*.*", vbHidden), (Names{".hidden", "file.txt"}));
    EXPECT_EQ(all("C:\\*.*", vbDirectory), (Names{"Sub", "Top"}));  // a root has no "." or ".."
}

TEST_F(DirSearchTest, PathsAndSingleNames) {
    writeFile(c / "Docs" / "Report.doc");
    EXPECT_EQ(all("c:\\docs\\report.DOC"), (Names{"Report.doc"}));  // "does it exist?"
    EXPECT_EQ(all("c:\\docs\\other.doc"), (Names{}));
    EXPECT_EQ(all("c:/docs/"), (Names{"Report.doc"}));
    EXPECT_EQ(all("C:\\Docs"), (Names{}));  // a directory needs vbDirectory
    EXPECT_EQ(all("C:\\Docs", vbDirectory), (Names{"Docs"}));
    EXPECT_EQ(all("C:\\missing\\*.*"), (Names{}));
    chDir("docs");
    EXPECT_EQ(all("*.doc"), (Names{"Report.doc"}));
    EXPECT_EQ(all("C:*.doc"), (Names{"Report.doc"}));
    // chDir moved only C; D is still at its root, which is empty.
    EXPECT_EQ(all("D:*.doc"), (Names{}));
}

TEST_F(DirSearchTest, KillingWhileIteratingVisitsEveryName) {
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) writeFile(c / name);
    int killed = 0;
    // dir returns bare names, and kill resolves them against the current directory, so this works
    // because the pattern searches that same directory. A count of 3 shows that deleting a file
    // does not make the search skip the next one.
    for (std::string f = dir("*.tmp"); !f.empty(); f = dir()) {
        kill(f);
        ++killed;
    }
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(all("*.*"), (Names{}));
}

// Asking for the volume label of a root gives an empty list, not an error.
TEST_F(DirSearchTest, VolumeLabelsAreNone) { EXPECT_EQ(all("C:\\", vbVolume), (Names{})); }

}  // namespace
}  // namespace dos
