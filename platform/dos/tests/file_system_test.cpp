#include "dos/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/file_attributes.h"
#include "temp_drives.h"

namespace dos {
namespace {

using FileSystem = testing::TempDrives;
using testing::errorOf;

TEST_F(FileSystem, KillOneFile) {
    writeFile(c / "Old.txt");
    kill("old.TXT");
    EXPECT_FALSE(std::filesystem::exists(c / "Old.txt"));
}

TEST_F(FileSystem, KillWithAPatternDeletesOnlyPlainMatchingFiles) {
    // ".hidden.tmp" fits the pattern by its letters and still has to survive, because its leading
    // period makes it hidden (see GetAttr).
    for (const char* name : {"a.tmp", "B.TMP", "c.txt", ".hidden.tmp"}) writeFile(c / "Work" / name);
    // A directory whose name fits the pattern must be passed over without an error, so the kill
    // below is not wrapped in errorOf.
    std::filesystem::create_directories(c / "Work" / "dir.tmp");
    kill("C:\\work\\*.tmp");
    EXPECT_FALSE(std::filesystem::exists(c / "Work" / "a.tmp"));
    EXPECT_FALSE(std::filesystem::exists(c / "Work" / "B.TMP"));
    EXPECT_TRUE(std::filesystem::exists(c / "Work" / "c.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "Work" / ".hidden.tmp"));
    EXPECT_TRUE(std::filesystem::exists(c / "Work" / "dir.tmp"));
}

// Kill leaves read-only files (75), alone or matched by a pattern, and deletes the others; a link
// to a read-only file is only a name and goes.
TEST_F(FileSystem, KillLeavesReadOnlyFiles) {
    for (const char* name : {"a.txt", "locked.txt", "b.txt"}) writeFile(c / "Ro" / name);
    ::chmod((c / "Ro" / "locked.txt").c_str(), 0444);
    std::filesystem::create_symlink("locked.txt", c / "Ro" / "link.txt");
    // The host asks for write permission on the directory, not on the file, before it removes a
    // name, so this refusal has to come from kill itself.
    EXPECT_EQ(errorOf([] { kill("C:\\Ro\\LOCKED.TXT"); }), errPathFileAccess);
    kill("C:\\Ro\\link.txt");
    EXPECT_FALSE(std::filesystem::is_symlink(c / "Ro" / "link.txt"));
    // The error for locked.txt must not cut the run short: a.txt and b.txt have to go in whatever
    // order the directory lists the three.
    EXPECT_EQ(errorOf([] { kill("C:\\Ro\\*.txt"); }), errPathFileAccess);
    EXPECT_FALSE(std::filesystem::exists(c / "Ro" / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(c / "Ro" / "b.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "Ro" / "locked.txt"));
}

TEST_F(FileSystem, KillErrors) {
    writeFile(c / "keep.txt");
    std::filesystem::create_directories(c / "Sub");
    EXPECT_EQ(errorOf([] { kill("*.zip"); }), errFileNotFound);  // a pattern matching nothing
    EXPECT_EQ(errorOf([] { kill("missing.txt"); }), errFileNotFound);
    EXPECT_EQ(errorOf([] { kill("Sub"); }), errFileNotFound);  // a directory is no file
    // A missing directory is told apart from a missing file, with a pattern as well as with a
    // plain name.
    EXPECT_EQ(errorOf([] { kill("C:\\nodir\\*.*"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { kill("C:\\nodir\\x.txt"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { kill(""); }), errBadFileNameOrNumber);
    EXPECT_TRUE(std::filesystem::exists(c / "keep.txt"));
}

TEST_F(FileSystem, NameRenamesAndMovesOnOneDrive) {
    writeFile(c / "a.txt", "A");
    std::filesystem::create_directories(c / "Target");
    name("A.TXT", "b.txt");
    EXPECT_EQ(readFile(c / "b.txt"), "A");
    // A leading backslash without a drive starts at the root of the current drive. TARGET finds
    // the existing Target, while the last part is new and keeps its case and its blank.
    name("b.txt", "\\TARGET\\Moved Here.txt");
    EXPECT_EQ(readFile(c / "Target" / "Moved Here.txt"), "A");
    name("Target", "Renamed Dir");  // directories too
    EXPECT_TRUE(std::filesystem::is_directory(c / "Renamed Dir"));
}

// Looked up without regard to case, the new name finds the source file itself, and that must not
// count as a name already taken.
TEST_F(FileSystem, NameMayChangeOnlyTheCase) {
    writeFile(c / "readme.txt", "R");
    name("readme.txt", "README.TXT");
    EXPECT_EQ(readFile(c / "README.TXT"), "R");
    EXPECT_FALSE(std::filesystem::exists(c / "readme.txt"));
}

TEST_F(FileSystem, NameErrors) {
    writeFile(c / "a.txt", "A");
    writeFile(c / "b.txt", "B");
    writeFile(c / "B-link.txt");
    EXPECT_EQ(errorOf([] { name("a.txt", "B.TXT"); }), errFileAlreadyExists);
    // The very same spelling is refused, unlike a change of case alone.
    EXPECT_EQ(errorOf([] { name("a.txt", "a.txt"); }), errFileAlreadyExists);
    EXPECT_EQ(errorOf([] { name("missing.txt", "x.txt"); }), errFileNotFound);
    EXPECT_EQ(errorOf([] { name("a.txt", "nodir\\x.txt"); }), errPathNotFound);
    // c and d are siblings in one scratch tree, so the host could well do this rename; the error
    // has to come from the differing drives.
    EXPECT_EQ(errorOf([] { name("a.txt", "D:\\a.txt"); }), errRenameAcrossDisks);
    EXPECT_EQ(readFile(c / "a.txt"), "A");
    EXPECT_EQ(readFile(c / "b.txt"), "B");
}

// POSIX rename does nothing and reports success when both names are links to one file. Telling a
// change of case by file identity alone would therefore take B.TXT and b.txt for one name and
// leave both in place.
TEST_F(FileSystem, NameOntoAHardLinkOfItselfIsStillAnExistingName) {
    writeFile(c / "a.txt", "A");
    std::filesystem::create_hard_link(c / "a.txt", c / "A.TXT");
    EXPECT_EQ(errorOf([] { name("C:\\a.txt", "C:\\B.TXT"); }), 0);
    std::filesystem::create_hard_link(c / "B.TXT", c / "b.txt");
    EXPECT_EQ(errorOf([] { name("C:\\B.TXT", "C:\\b.txt"); }), errFileAlreadyExists);
}

TEST_F(FileSystem, MkDirAndRmDir) {
    mkDir("New Folder");
    EXPECT_TRUE(std::filesystem::is_directory(c / "New Folder"));
    mkDir("C:\\new folder\\Inner");  // the existing part is found, the new name keeps its case
    EXPECT_TRUE(std::filesystem::is_directory(c / "New Folder" / "Inner"));
    // Inner has to go first, since rmDir refuses a directory that still holds something.
    rmDir("NEW FOLDER\\INNER");
    rmDir("new folder");
    EXPECT_FALSE(std::filesystem::exists(c / "New Folder"));
}

TEST_F(FileSystem, MkDirErrors) {
    std::filesystem::create_directories(c / "Exists");
    writeFile(c / "file.txt");
    EXPECT_EQ(errorOf([] { mkDir("EXISTS"); }), errPathFileAccess);
    EXPECT_EQ(errorOf([] { mkDir("file.txt"); }), errPathFileAccess);
    EXPECT_EQ(errorOf([] { mkDir("C:\\"); }), errPathFileAccess);
    EXPECT_EQ(errorOf([] { mkDir("nodir\\x"); }), errPathNotFound);
}

TEST_F(FileSystem, RmDirErrors) {
    writeFile(c / "Full" / "x.txt");
    writeFile(c / "file.txt");
    std::filesystem::create_directories(c / "Here");
    EXPECT_EQ(errorOf([] { rmDir("Full"); }), errPathFileAccess);
    EXPECT_EQ(errorOf([] { rmDir("missing"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { rmDir("file.txt"); }), errPathNotFound);
    EXPECT_EQ(errorOf([] { rmDir("C:\\"); }), errPathFileAccess);
    // This comes last because the relative names above are meant from C:\; the fixture restores
    // the working directory afterwards.
    chDir("Here");
    EXPECT_EQ(errorOf([] { rmDir("C:\\Here"); }), errPathFileAccess);  // the current directory
    EXPECT_TRUE(std::filesystem::exists(c / "Full" / "x.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "Here"));
}

TEST_F(FileSystem, FileLenIsSixtyFourBit) {
    writeFile(c / "small.txt", "12345");
    EXPECT_EQ(fileLen("SMALL.TXT"), 5);
    // 5 GB is 5368709120, above 4294967296, so a length cut to 32 bits would come out as
    // 1073741824. The LL suffix keeps the product itself from overflowing int.
    const std::int64_t five_gb = 5LL * 1024 * 1024 * 1024;
    std::filesystem::resize_file(std::filesystem::path(c / "small.txt"), static_cast<std::uintmax_t>(five_gb));
    EXPECT_EQ(fileLen("small.txt"), five_gb);
}

TEST_F(FileSystem, FileLenErrors) {
    std::filesystem::create_directories(c / "Dir");
    EXPECT_EQ(errorOf([] { fileLen("Dir"); }), errFileNotFound);
    EXPECT_EQ(errorOf([] { fileLen("missing"); }), errFileNotFound);
    EXPECT_EQ(errorOf([] { fileLen("nodir\\missing"); }), errPathNotFound);
}

TEST_F(FileSystem, FileDateTimeIsTheLastChange) {
    writeFile(c / "dated.txt");
    // The first entry is the access time and the second the modification time; they differ so that
    // reading the wrong one shows.
    const timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c / "dated.txt").c_str(), times, 0), 0);
    EXPECT_EQ(fileDateTime("DATED.TXT"), std::chrono::system_clock::from_time_t(1234567890));
    EXPECT_EQ(errorOf([] { fileDateTime("missing"); }), errFileNotFound);
}

TEST_F(FileSystem, GetAttr) {
    writeFile(c / "plain.txt");
    writeFile(c / ".profile");
    writeFile(c / "locked.txt");
    // This replaces the whole mode, leaving no write bit for anyone.
    std::filesystem::permissions(c / "locked.txt", std::filesystem::perms::owner_read);
    std::filesystem::create_directories(c / "Dir");
    // A pipe is neither a plain file nor a directory. Mode 0600 leaves it writable, so vbReadOnly
    // does not enter into the exact comparison below.
    ASSERT_EQ(::mkfifo((c / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(getAttr("plain.txt"), vbNormal);
    EXPECT_EQ(getAttr(".profile"), vbHidden);
    EXPECT_EQ(getAttr("locked.txt"), vbReadOnly);
    EXPECT_EQ(getAttr("dir"), vbDirectory);
    EXPECT_EQ(getAttr("pipe"), vbSystem);
    EXPECT_EQ(errorOf([] { getAttr("missing"); }), errFileNotFound);
}

}  // namespace
}  // namespace dos
