// kvmcom.dat: its records, owner-only creation, whole writes, and removal once read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "archive/command_file.h"
#include "temp_dir.h"

namespace kvml::archive {
namespace {

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CommandFile, RecordsAsKvmcomReadsThem) {
    EXPECT_EQ(walkRecord("A.ARJ", "C:\\DOCS", 'C'),
              (std::vector<std::string>{"walk", "A.ARJ", "C:\\DOCS", "hello", "not", "hi", "C"}));
    struct Case {
        std::vector<std::string> lines;
        std::string command, directory;
        std::optional<std::string> password;
        char drive;
    };
    const Case cases[] = {
        {runRecord("A.ARJ", "C:\\DOCS", 'C'), "run", "C:\\DOCS", std::nullopt, 'C'},
        {seeRecord("A.LZH", "C:\\", "1,234", 'D'), "see", "C:\\", std::nullopt, 'D'},
        {walkRecord("A.ARJ", "C:\\X", 'C'), "walk", "C:\\X", std::nullopt, 'C'},
        {xrunRecord("A.ZIP", "C:\\X", "se cret", 'C'), "xrun", "C:\\X", "se cret", 'C'},
        {zipRecord("N.ARJ", "C:\\X"), "zip", "C:\\X", std::nullopt, 0},
        {zipPasswordRecord("N.ZIP", "pw"), "zip", "", "pw", 0},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const auto& l : c.lines) text += l + "\r\n";
        const auto record = parseCommandRecord(text);
        ASSERT_TRUE(record) << text;
        EXPECT_EQ(record->command, c.command);
        EXPECT_EQ(record->directory, c.directory);
        EXPECT_EQ(record->password, c.password);
        EXPECT_EQ(record->drive, c.drive);
    }
    EXPECT_FALSE(parseCommandRecord("format\r\nC:\r\n"));
    EXPECT_FALSE(parseCommandRecord("run\r\n"));
    EXPECT_FALSE(parseCommandRecord(""));
}

TEST(CommandFile, WrittenOwnerOnlyAndRemovedOnceRead) {
    TempDir dir;
    const auto file = dir.path / "kvmcom.dat";
    // An old file readable by others is replaced, not reused with its mode.
    { std::ofstream(file) << "old"; }
    ::chmod(file.c_str(), 0644);
    const mode_t mask = ::umask(0);  // even with a permissive umask
    ASSERT_TRUE(writeCommandFile(file, xrunRecord("A.ZIP", "C:\\", "pw", 'C')));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read(file), "xrun\r\nA.ZIP\r\nC:\\\r\npw\r\n\r\nC\r\n");

    const auto taken = takeCommandFile(file);
    ASSERT_TRUE(taken);
    EXPECT_EQ(parseCommandRecord(*taken)->password, "pw");
    EXPECT_FALSE(std::filesystem::exists(file));
    // Only the one file is left in the directory: no temporaries.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    // A file others can read, or a link, is not trusted; it is removed all the same.
    { std::ofstream(file) << "run\r\nA.ARJ\r\n"; }
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(takeCommandFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::create_symlink("/etc/passwd", file);
    EXPECT_FALSE(takeCommandFile(file));
}

TEST(CommandFile, WholeFileReplacesALinkInsteadOfWritingThroughIt) {
    TempDir dir;
    const auto target = dir.path / "victim";
    { std::ofstream(target) << "keep"; }
    const auto listing = dir.path / "seekvm.dat";
    std::filesystem::create_symlink(target, listing);
    ASSERT_TRUE(writeWholeFile(listing, "new"));
    EXPECT_EQ(read(target), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(listing));
    EXPECT_EQ(read(listing), "new");
    EXPECT_FALSE(writeWholeFile(dir.path / "missing" / "x", "y"));
}

// The listing is read from a plain file of this user only: a link or a FIFO in its place gives
// nothing at once.
TEST(CommandFile, TheListingIsReadOnlyFromAPlainFile) {
    TempDir dir;
    std::ofstream(dir.path / "seekvm.dat") << "a listing\r\n";
    EXPECT_EQ(readListingFile(dir.path / "seekvm.dat"), "a listing\r\n");
    std::ofstream(dir.path / "elsewhere.txt") << "a file of the user's";
    std::filesystem::create_symlink(dir.path / "elsewhere.txt", dir.path / "link.dat");
    EXPECT_EQ(readListingFile(dir.path / "link.dat"), "");
    ASSERT_EQ(::mkfifo((dir.path / "fifo.dat").c_str(), 0600), 0);
    EXPECT_EQ(readListingFile(dir.path / "fifo.dat"), "");
    EXPECT_EQ(readListingFile(dir.path / "missing.dat"), "");
}

}  // namespace
}  // namespace kvml::archive
