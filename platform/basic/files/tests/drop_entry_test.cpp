/*
 * Checks dropEntry, which rewrites a list file without the lines that match a text and returns how
 * many it dropped. The tests compare the whole file afterwards and look for a leftover kvtemp.dat.
 */
#include "basic/drop_entry.h"

#include <gtest/gtest.h>

#include "temp_drives.h"

namespace basic {
namespace {

using DropEntry = dos::testing::TempDrives;
using dos::testing::errorOf;

TEST_F(DropEntry, EveryEqualLineGoesAndTheRestStaysWhole) {
    writeFile(c / "Prog" / "filefav.dat",
              "C:\\TOOLS\\GAMES*\r\nC:\\A,B\\x.txt\r\nC:\\TOOLS\\GAMES*\r\n\r\nC:\\DOCS\\a.txt\r\n");
    EXPECT_EQ(dropEntry("C:\\Prog", "filefav.dat", "C:\\TOOLS\\GAMES*"), 2);
    // The line with a comma and the empty line are kept in full, not cut to their first field.
    EXPECT_EQ(readFile(c / "Prog" / "filefav.dat"), "C:\\A,B\\x.txt\r\n\r\nC:\\DOCS\\a.txt\r\n");
    EXPECT_FALSE(std::filesystem::exists(c / "Prog" / "kvtemp.dat"));
}

TEST_F(DropEntry, ALineShownAsItsFirstFieldIsDroppedByThatText) {
    writeFile(c / "Prog" / "load2.dat", "C:\\A,B\\prog.exe\r\nC:\\NOTEPAD.EXE\r\n");
    // The line reads as "C:\A" up to its comma, and that is enough to match. The folder may end in
    // a backslash.
    EXPECT_EQ(dropEntry("C:\\Prog\\", "LOAD2.DAT", "C:\\A"), 1);
    EXPECT_EQ(readFile(c / "Prog" / "load2.dat"), "C:\\NOTEPAD.EXE\r\n");
}

TEST_F(DropEntry, LfLinesAndAMissingLastLineEnd) {
    writeFile(c / "lastload.dat", "C:\\one.txt\nC:\\two.txt\nC:\\three.txt");
    EXPECT_EQ(dropEntry("C:\\", "lastload.dat", "C:\\two.txt"), 1);
    // Kept lines are written with CR LF, whatever ended them before, including the last one that
    // had no line end.
    EXPECT_EQ(readFile(c / "lastload.dat"), "C:\\one.txt\r\nC:\\three.txt\r\n");
}

TEST_F(DropEntry, NothingToDropLeavesTheLines) {
    writeFile(c / "load2.dat", "C:\\x.exe\r\n");
    EXPECT_EQ(dropEntry("C:\\", "load2.dat", "C:\\y.exe"), 0);
    EXPECT_EQ(readFile(c / "load2.dat"), "C:\\x.exe\r\n");
}

TEST_F(DropEntry, AMissingListIsCreatedEmpty) {
    std::filesystem::create_directories(c / "Prog");
    // A leftover kvtemp.dat must neither stop the call nor get its text into the new list.
    writeFile(c / "Prog" / "kvtemp.dat", "stale from an earlier crash");
    EXPECT_EQ(dropEntry("C:\\PROG", "filefav.dat", "C:\\x"), 0);
    EXPECT_EQ(readFile(c / "Prog" / "filefav.dat"), "");
    EXPECT_FALSE(std::filesystem::exists(c / "Prog" / "kvtemp.dat"));
    EXPECT_EQ(errorOf([] { dropEntry("C:\\nodir", "filefav.dat", "C:\\x"); }), dos::errPathNotFound);
}

}  // namespace
}  // namespace basic
