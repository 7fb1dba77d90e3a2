#include "browser/entry_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "browser/browser_counts.h"
#include "browser_test_support.h"
#include "dos/dir_search.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

using Names = std::vector<std::string>;
using testing::emptyFiles;
using testing::sizedFile;

class EntryTableTest : public dos::testing::TempDrives {
protected:
    // Collects the displayed entries in table order, so one comparison covers order, spelling and
    // number.
    static Names entries(const EntryTable& t) {
        Names out;
        for (std::size_t i = 0; i < t.size(); ++i) out.push_back(t.entry(i));
        return out;
    }
};

TEST_F(EntryTableTest, DirectoriesFirstThenFilesSortedWithCapitalFirstLetters) {
    // Only the first letter is raised, so bETA lists as \BETA, and the order ignores case, which
    // puts it between Apps and windows.
    for (const char* dir : {"windows", "Apps", "zeta", "bETA"}) std::filesystem::create_directories(c / "Work" / dir);
    emptyFiles(c / "Work", {"readme.txt", "Zip.ZIP", "setup.exe", "notes.TXT", "mIxEd.tx1"});
    const EntryTable t = EntryTable::read("C:\\WORK", kInitialPattern);
    EXPECT_EQ(entries(t), (Names{"\\Apps", "\\BETA", "\\Windows", "\\Zeta", "MIxEd.tx1", "Notes.TXT", "Readme.txt",
                                 "Setup.exe", "Zip.ZIP"}));
    EXPECT_EQ(t.directoryCount(), 4u);
    EXPECT_EQ(t.fileCount(), 5u);
    // Directories and files share one index, so with four directories 3 is the last of them and 4
    // the first file.
    EXPECT_TRUE(t.isDirectory(3));
    EXPECT_FALSE(t.isDirectory(4));
    // The names as the disk has them, for the hidden copy list and for opening.
    EXPECT_EQ(t.name(1), "bETA");
    EXPECT_EQ(t.name(4), "mIxEd.tx1");
    EXPECT_EQ(t.hostPath(4), c / "Work" / "mIxEd.tx1");
    // The path was asked for as C:\WORK and comes back as the disk spells it.
    EXPECT_EQ(t.directory(), "C:\\Work");
}

TEST_F(EntryTableTest, PatternFiltersFilesOnlyAndHiddenOrSystemEntriesStayOut) {
    std::filesystem::create_directories(c / "report.doc.d");  // directories ignore the pattern
    std::filesystem::create_directories(c / ".config");
    emptyFiles(c, {"a.ex", "b.exe", "c.exc", "d.zip", "bzip", "e.txt", "f.tx", "g.doc", ".hidden.txt"});
    // The pipe's name ends like a text file's, but it is neither a file nor a directory and must
    // not be listed.
    ASSERT_EQ(::mkfifo((c / "pipe.txt").c_str(), 0644), 0);
    EXPECT_EQ(entries(EntryTable::read("C:\\", kInitialPattern)),
              (Names{"\\Report.doc.d", "A.ex", "B.exe", "Bzip", "C.exc", "D.zip", "E.txt", "F.tx"}));
    // No pattern lists every file.
    EXPECT_EQ(EntryTable::read("C:\\", "").fileCount(), 8u);
    EXPECT_EQ(EntryTable::read("C:\\", "*.doc").fileCount(), 1u);
}

// The expected order comes from DirSearch itself, so the two cannot drift apart unnoticed. The
// name before kelvin.txt starts with the Kelvin sign, whose small letter is the ASCII k, and three
// names share their first sixteen characters, so a comparison that stops there cannot order them.
TEST_F(EntryTableTest, OrderIsTheFileSearchOrderForAnyNames) {
    // Case, digits, punctuation and names beyond ASCII, including one that folds to ASCII.
    emptyFiles(c, {"b.txt", "B.txt", "a_b.txt", "a-b.txt", "A.txt", "\xC3\x89t\xC3\xA9.txt", "eta.txt",
                   "\xE2\x84\xAA" "elvin.txt", "kelvin.txt", "zz.txt", "10.txt", "9.txt", "\xC3\xA9t\xC3\xA9.txt",
                   "abcdefghijklmnopq.txt", "abcdefghijklmnopQ.txt", "abcdefghijklmnop.txt"});
    const EntryTable t = EntryTable::read("C:\\", "*.txt");
    Names names;
    for (std::size_t i = 0; i < t.size(); ++i) names.emplace_back(t.name(i));
    EXPECT_EQ(names, dos::DirSearch("C:\\*.txt").names());
}

TEST_F(EntryTableTest, SizesAndASixtyFourBitTotalWithASparseFiveGigabyteFile) {
    // The LL makes the product 64 bits wide; as plain int it would overflow.
    constexpr std::int64_t fiveGb = 5LL * 1024 * 1024 * 1024;
    sizedFile(c / "big.zip", fiveGb);
    sizedFile(c / "small.txt", 1234);
    std::filesystem::create_directories(c / "sub");
    const EntryTable t = EntryTable::read("C:\\", kInitialPattern);
    ASSERT_EQ(entries(t), (Names{"\\Sub", "Big.zip", "Small.txt"}));
    // A directory has size 0 and adds nothing to the total.
    EXPECT_EQ(t.fileSize(0), 0);
    EXPECT_EQ(t.fileSize(1), fiveGb);
    EXPECT_EQ(t.totalSize(), fiveGb + 1234);
    // Beyond what a 32-bit total could hold, shown in full.
    EXPECT_EQ(totalSizeText(t.totalSize()), "5,368,710,354");
}

TEST_F(EntryTableTest, LinksCountAsWhatTheyPointTo) {
    std::filesystem::create_directories(c / "real");
    sizedFile(c / "data.txt", 700);
    std::filesystem::create_directory_symlink(c / "real", c / "linked");
    std::filesystem::create_symlink(c / "data.txt", c / "alias.txt");
    std::filesystem::create_symlink(c / "gone.txt", c / "dangling.txt");
    const EntryTable t = EntryTable::read("C:\\", "*.txt");
    // The link to a directory is listed among the directories and escapes the pattern as they do;
    // the dangling link has no target to class it and stays a file.
    ASSERT_EQ(entries(t), (Names{"\\Linked", "\\Real", "Alias.txt", "Dangling.txt", "Data.txt"}));
    EXPECT_EQ(t.fileSize(2), 700);
    EXPECT_EQ(t.fileSize(3), 0);  // its size cannot be read
    // data.txt counts twice, once by its own name and once through alias.txt, 700 each; the
    // dangling link adds 0.
    EXPECT_EQ(t.totalSize(), 1400);
}

TEST_F(EntryTableTest, MissingDirectoryGivesAnEmptyTable) {
    const EntryTable t = EntryTable::read("C:\\NOWHERE", "*.*");
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.totalSize(), 0);
    // countFiles gives -1 for a directory it cannot read, which tells it from an empty one, while
    // the table is simply empty.
    EXPECT_EQ(countFiles(c / "nowhere", "*.*"), -1);
    EXPECT_EQ(EntryTable::read("Q:\\", "*.*").size(), 0u);  // an unmapped drive
}

TEST_F(EntryTableTest, CountFilesCountsWhatTheTableLists) {
    std::filesystem::create_directories(c / "sub.txt");
    emptyFiles(c, {"a.txt", "b.txt", "c.doc", ".d.txt"});
    std::filesystem::create_symlink(c / "a.txt", c / "e.txt");
    // The three are a.txt, b.txt and the link e.txt; the directory sub.txt, the other ending and
    // the hidden name are left out.
    EXPECT_EQ(countFiles(c, "*.txt"), 3);
    EXPECT_EQ(countFiles(c, "*.txt"), static_cast<std::int64_t>(EntryTable::read("C:\\", "*.txt").fileCount()));
}

// Every entry of a table with its size, and the table's totals, as one text.
std::string described(const EntryTable& t) {
    std::string text;
    // The line break after each size lets a test search for a complete entry, or for neighbours in
    // their order.
    for (std::size_t i = 0; i < t.size(); ++i) text += t.entry(i) + " " + std::to_string(t.fileSize(i)) + "\n";
    return text + std::to_string(t.directoryCount()) + " " + std::to_string(t.totalSize());
}

// The status calls made on several threads, or the read made on a thread of its own while the
// caller waits, give the table one thread gives: with links (to files, to directories, dangling, to
// a pipe), entries the pattern leaves out, names that sort alike and a directory that cannot be
// searched.
TEST_F(EntryTableTest, ThreadsGiveTheTableOneThreadGives) {
    const std::filesystem::path dir = c / "Many";
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        // The spelling changes with i % 3, so the order cannot rest on case, and each fifth file
        // ends in .dat, which the pattern leaves out. Size is i * 37: file 1002 has 37074 bytes.
        sizedFile(dir / ((i % 3 == 0 ? "File" : i % 3 == 1 ? "file" : "FILE") + n + (i % 5 ? ".txt" : ".dat")), i * 37);
        if (i % 100 == 0) std::filesystem::create_directories(dir / ("Dir" + n));
        // i is a multiple of 150 here, so i + 1 leaves 1 on division by 3 and by 5, which gives a
        // target spelled file...txt. link150 thus points to file151.txt with 151 * 37 = 5587
        // bytes, made in the next pass.
        if (i % 150 == 0) std::filesystem::create_symlink(dir / ("file" + std::to_string(i + 1) + ".txt"), dir / ("link" + n + ".txt"));
        if (i % 200 == 0) std::filesystem::create_symlink(dir / ("gone" + n), dir / ("dangling" + n + ".txt"));
        // Rounds i down to a hundred to reach a directory that exists: dirlink250 points to
        // Dir200.
        if (i % 250 == 0) std::filesystem::create_directory_symlink(dir / ("Dir" + std::to_string(i - i % 100)), dir / ("dirlink" + n));
    }
    emptyFiles(dir, {"\xc3\xa9t\xc3\xa9.txt", "\xc3\x89T\xc3\x89.txt", "Etc.txt", "ALPHA.txt", "alpha.TXT", ".hidden.txt"});
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir / "pipe.txt", dir / "pipelink.txt");
    std::filesystem::permissions(dir / "Dir500", std::filesystem::perms(0));

    const std::string one = described(EntryTable::read("C:\\MANY", "*.txt", 1));
    // These checks pin the one-thread table itself; without them, reads that were all wrong in the
    // same way would pass the comparisons below.
    EXPECT_NE(one.find("\\Dirlink250 0\n"), std::string::npos);
    EXPECT_NE(one.find("File1002.txt 37074\nFile1003.txt 37111\nFILE1004.txt 37148\n"), std::string::npos);
    EXPECT_NE(one.find("Link150.txt 5587\n"), std::string::npos);
    EXPECT_NE(one.find("Dangling0.txt 0\n"), std::string::npos);
    // Neither the pipe nor the link to it may appear, although both names fit the pattern.
    EXPECT_EQ(one.find("Pipe"), std::string::npos);
    for (const int threads : {2, 3, 8, 0}) EXPECT_EQ(described(EntryTable::read("C:\\MANY", "*.txt", threads)), one) << threads;
    const EntryTable waited = EntryTable::read("C:\\MANY", "*.txt", 4, [] {}, std::chrono::milliseconds(0));
    EXPECT_EQ(described(waited), one);
    EXPECT_EQ(waited.directory(), EntryTable::read("C:\\MANY", "*.txt", 1).directory());
    // Gives the permissions back so that a recursive delete can open Dir500 again. The checks
    // since they were taken away are EXPECTs, which carry on after a failure, so a failed one does
    // not skip this line.
    std::filesystem::permissions(dir / "Dir500", std::filesystem::perms(0755));
}

TEST(CapitalisedTest, OnlyTheFirstCharacter) {
    EXPECT_EQ(capitalised("readme.txt"), "Readme.txt");
    EXPECT_EQ(capitalised("rEADME"), "README");
    EXPECT_EQ(capitalised("1abc"), "1abc");
    EXPECT_EQ(capitalised("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");  // a first byte beyond ASCII stays
    // There is no first character to raise, and the empty text comes back as it is.
    EXPECT_EQ(capitalised(""), "");
}

}  // namespace
}  // namespace kvml::browser
