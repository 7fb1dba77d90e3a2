/*
 * Tests the current directory that each drive keeps: where it starts, how chDir and chDrive change
 * it, and which errors they raise. The TempDrives fixture supplies drives C and D on the host
 * directories c and d. Several cases also check the process's working directory, which has to
 * follow the current drive. Steps within a case build on each other, so their order matters.
 */
#include "dos/current_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "temp_drives.h"

namespace dos {
namespace {

using CurrentDir = testing::TempDrives;
using testing::errorOf;

TEST_F(CurrentDir, StartsAtTheFirstDriveWhenTheWorkingDirectoryIsOutside) {
    // The fixture's working directory lies outside both drives.
    EXPECT_EQ(curDrive(), 'C');
    EXPECT_EQ(curDir(), "C:\\");
    EXPECT_EQ(curDir("D"), "D:\\");
    // Starting outside both drives also moves the process into the root of C.
    EXPECT_EQ(std::filesystem::current_path(), c);
}

TEST_F(CurrentDir, StartsWhereTheWorkingDirectoryIs) {
    std::filesystem::create_directories(d / "Work" / "Here");
    std::filesystem::current_path(d / "Work" / "Here");
    // The starting place is taken from the working directory, so the process has to be there
    // before the drives are reloaded.
    reloadDrives();
    EXPECT_EQ(curDrive(), 'D');
    EXPECT_EQ(curDir(), "D:\\Work\\Here");
    EXPECT_EQ(curDir("c"), "C:\\");
}

TEST_F(CurrentDir, ChDirFollowsTheDiskSpellingAndMovesTheWorkingDirectory) {
    std::filesystem::create_directories(c / "Docs" / "Old Letters");
    chDir("\\docs");
    EXPECT_EQ(curDir(), "C:\\Docs");
    // Relative to C:\Docs, where the step before left off.
    chDir("old letters");
    EXPECT_EQ(curDir(), "C:\\Docs\\Old Letters");
    EXPECT_EQ(std::filesystem::current_path(), c / "Docs" / "Old Letters");
    std::ofstream("relative.txt") << "seen";  // host-relative names see the same place
    EXPECT_TRUE(std::filesystem::exists(c / "Docs" / "Old Letters" / "relative.txt"));
    chDir("..");
    EXPECT_EQ(curDir(), "C:\\Docs");
    // C:\Docs is one level deep, so the surplus ".." steps stop at the root.
    chDir("..\\..\\..");
    EXPECT_EQ(curDir(), "C:\\");
    chDir("c:/docs/old letters/");
    EXPECT_EQ(curDir(), "C:\\Docs\\Old Letters");
}

TEST_F(CurrentDir, ChDirOnAnotherDriveLeavesTheCurrentDriveAlone) {
    std::filesystem::create_directories(d / "Usb");
    // D remembers the new directory, but neither the current drive nor the process moves until
    // chDrive selects D.
    chDir("D:\\USB");
    EXPECT_EQ(curDrive(), 'C');
    EXPECT_EQ(curDir(), "C:\\");
    EXPECT_EQ(curDir("D"), "D:\\Usb");
    EXPECT_EQ(std::filesystem::current_path(), c);

    chDrive("d:\\anything");  // only the first character counts
    EXPECT_EQ(curDrive(), 'D');
    EXPECT_EQ(curDir(), "D:\\Usb");
    EXPECT_EQ(std::filesystem::current_path(), d / "Usb");
    // A bare name joins the directory of the current drive, now D, while "C:x.txt" uses the one C
    // has kept, its root.
    EXPECT_EQ(fullPath("x.txt").text(), "D:\\Usb\\x.txt");
    EXPECT_EQ(fullPath("C:x.txt").text(), "C:\\x.txt");
}

TEST_F(CurrentDir, Errors) {
    writeFile(c / "file.txt");
    EXPECT_EQ(errorOf([] { chDir("C:\\missing"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { chDir("missing\\deeper"); }), errPathNotFound);
    // A plain file as the target gives the same error as a missing directory.
    EXPECT_EQ(errorOf([] { chDir("file.txt"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { chDir("Q:\\"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { chDir(""); }), errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([] { chDrive("Q"); }), errDeviceUnavailable);
    EXPECT_EQ(errorOf([] { chDrive("1"); }), errDeviceUnavailable);
    EXPECT_EQ(errorOf([] { curDir("Q"); }), errDeviceUnavailable);
    // Here 0 means that nothing was thrown; an empty drive is accepted and C stays current.
    EXPECT_EQ(errorOf([] { chDrive(""); }), 0);
    EXPECT_EQ(curDrive(), 'C');
}

TEST_F(CurrentDir, ADriveWhoseDirectoryIsGoneIsNotReady) {
    // E is mapped to a directory that was never created. That differs from the unmapped Q above,
    // which is "Device unavailable".
    mapDrives("C=" + c.string() + ";E=" + (root / "unplugged").string());
    EXPECT_EQ(errorOf([] { chDrive("E"); }), errDiskNotReady);
    EXPECT_EQ(curDrive(), 'C');
}

TEST_F(CurrentDir, ADriveWhoseCurrentDirectoryVanishedStartsAgainAtItsRoot) {
    std::filesystem::create_directories(d / "gone");
    chDir("D:\\gone");
    // Removed behind the back of chDir, so D still remembers a directory that no longer exists
    // when chDrive selects it.
    std::filesystem::remove(d / "gone");
    chDrive("D");
    EXPECT_EQ(curDir(), "D:\\");
    EXPECT_EQ(std::filesystem::current_path(), d);
}

}  // namespace
}  // namespace dos
