// The unpacked members in the extraction directory: clean-up deletes only what was unpacked there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "archive/member_files.h"
#include "temp_dir.h"

namespace kvml::archive {
namespace {

// The stream is a temporary, so the file is flushed and closed before the next statement. The
// length of the text matters, because the tests add up file sizes.
void touch(const std::filesystem::path& p, std::string_view text = "x") { std::ofstream(p) << text; }

TEST(MemberFiles, CleanUpDeletesOnlyPlainMembersInTheDirectory) {
    TempDir root;
    const auto extraction = root.path / "x";
    std::filesystem::create_directory(extraction);
    touch(root.path / "notes.txt");                 // the user's file next door
    touch(extraction / "README.TXT", "12345");      // unpacked, listed in another case
    touch(extraction / "a long name.txt", "123");   // unpacked, long name with blanks
    std::filesystem::create_symlink(root.path / "notes.txt", extraction / "link.txt");
    std::filesystem::create_directory(extraction / "sub");

    // The name ends at the first tab, and the blanks that pad it are not part of it. Only the
    // first two rows may match; the rest try a parent path, an absolute path, a link, a directory,
    // a name that is absent and a backslash path.
    const std::vector<std::string> rows = {"readme.txt  \t27-01-04\t5",  "a long name.txt\t27-01-04\t3",
                                           "../notes.txt\t27-01-04",      (root.path / "notes.txt").string() + "\tx",
                                           "link.txt\tx",                 "sub\tx",
                                           "missing.txt\tx",              "..\\notes.txt\tx"};
    // 5 + 3 bytes. The size has to be taken before the deletion, which removes the files it
    // measures.
    EXPECT_EQ(unpackedMembersSize(extraction, rows), 8);
    EXPECT_EQ(deleteUnpackedMembers(extraction, rows), 2);
    EXPECT_TRUE(std::filesystem::exists(root.path / "notes.txt"));
    // is_symlink looks at the link itself, where exists would follow it to notes.txt.
    EXPECT_TRUE(std::filesystem::is_symlink(extraction / "link.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(extraction / "sub"));
    EXPECT_FALSE(std::filesystem::exists(extraction / "README.TXT"));
    EXPECT_FALSE(std::filesystem::exists(extraction / "a long name.txt"));
}

TEST(MemberFiles, CleanUpDeletesZipMembersInSubdirectoriesButNotThroughLinks) {
    TempDir root;
    const auto extraction = root.path / "x";
    std::filesystem::create_directories(extraction / "sub" / "deeper");
    touch(extraction / "sub" / "s.txt", "12");
    touch(extraction / "sub" / "deeper" / "d.txt", "123");
    std::filesystem::create_directory(root.path / "outside");
    touch(root.path / "outside" / "o.txt");
    // Here the link is a parent directory and o.txt behind it is a plain file, so checking only
    // the last part of the path would not catch it.
    std::filesystem::create_directory_symlink(root.path / "outside", extraction / "door");

    const std::vector<std::string> rows = {"sub/s.txt	x", "sub/deeper/d.txt	x", "door/o.txt	x",
                                           "sub/../../outside/o.txt	x", "sub/	x", "/sub/s.txt	x"};
    // These rows carry no sizes, so the 2 + 3 bytes come from the files. Accepting "/sub/s.txt" as
    // well would give 7, and following the door would add 1.
    EXPECT_EQ(unpackedMembersSize(extraction, rows), 5);
    EXPECT_EQ(deleteUnpackedMembers(extraction, rows), 2);
    EXPECT_FALSE(std::filesystem::exists(extraction / "sub" / "s.txt"));
    EXPECT_FALSE(std::filesystem::exists(extraction / "sub" / "deeper" / "d.txt"));
    EXPECT_TRUE(std::filesystem::exists(root.path / "outside" / "o.txt"));
}

TEST(MemberFiles, RunList) {
    TempDir dir;
    const auto list = dir.path / "runkvm.dat";
    // The first call creates the list and the second adds to its end.
    ASSERT_TRUE(appendRunList(list, "C:\\DOCS", "game.exc"));
    ASSERT_TRUE(appendRunList(list, "C:\\WORK\\X", "tool.exc"));
    std::ifstream in(list, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // An entry is two lines, the directory without its drive letter and then the member.
    EXPECT_EQ(text, "\\DOCS\r\ngame.exc\r\n\\WORK\\X\r\ntool.exc\r\n");
    const auto last = lastRunListEntry(text);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->directory, "\\WORK\\X");
    EXPECT_EQ(last->member, "tool.exc");
    // A single line is half an entry, so it yields nothing.
    EXPECT_FALSE(lastRunListEntry("only one\r\n"));
}

}  // namespace
}  // namespace kvml::archive
