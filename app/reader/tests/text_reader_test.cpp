// The reader's page commands on real files: the edges, going to a page, the oversize estimate,
// reopening, and closing with the delete-on-close flag.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "reader/text_reader.h"
#include "temp_drives.h"

namespace kvml::reader {
namespace {

class Reader : public dos::testing::TempDrives {
protected:
    // Five pages "P1" to "P5", each ended by a break but the last.
    void SetUp() override {
        TempDrives::SetUp();
        writeFile(c / "five.txt", "P1\n\n\nP2\n\n\nP3\n\n\nP4\n\n\nP5\n");
        reader.open("five.txt");
    }
    std::string page() const { return reader.text().toStdString(); }

    TextReader reader;
};

TEST_F(Reader, OpeningShowsPageOneOfTheCount) {
    EXPECT_EQ(reader.pageCount(), 5);
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_EQ(page(), "   P1\n   \n   \n");
    EXPECT_EQ(reader.lineCount(), 1);
}

TEST_F(Reader, PageCommandsAtTheEdges) {
    EXPECT_FALSE(reader.previousPage(From::Button));  // on page 1
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_TRUE(reader.nextPage());
    EXPECT_EQ(page(), "   P2\n   \n   \n");
    EXPECT_TRUE(reader.previousPage(From::Menu));  // page 2: as First page
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_TRUE(reader.lastPage());
    EXPECT_EQ(reader.currentPage(), 5);
    EXPECT_EQ(page(), "   P5\n");
    EXPECT_FALSE(reader.nextPage());  // on the last page
    EXPECT_TRUE(reader.previousPage(From::Button));
    EXPECT_EQ(reader.currentPage(), 4);
    EXPECT_EQ(page(), "   P4\n   \n   \n");
    EXPECT_TRUE(reader.firstPage(From::Button));
    EXPECT_EQ(page(), "   P1\n   \n   \n");
}

TEST_F(Reader, GoingToAPageIsThePageNextReaches) {
    for (std::int64_t n = 1; n <= 5; ++n) {
        reader.firstPage(From::Menu);
        for (std::int64_t i = 1; i < n; ++i) reader.nextPage();
        const std::string byNext = page();
        EXPECT_TRUE(reader.goToPage(n));
        EXPECT_EQ(reader.currentPage(), n);
        EXPECT_EQ(page(), byNext) << n;
    }
    // Beyond the last page: the last page; below 1: nothing.
    EXPECT_TRUE(reader.goToPage(99));
    EXPECT_EQ(reader.currentPage(), 5);
    EXPECT_FALSE(reader.goToPage(0));
    EXPECT_FALSE(reader.goToPage(-2));
    EXPECT_EQ(reader.currentPage(), 5);
}

TEST_F(Reader, AOnePageTextAndTheOversizeEstimate) {
    writeFile(c / "one.txt", "only\r\nlines\r\n");
    reader.open("one.txt");
    EXPECT_EQ(reader.pageCount(), 1);
    EXPECT_FALSE(reader.nextPage());
    EXPECT_TRUE(reader.lastPage());
    EXPECT_EQ(reader.currentPage(), 1);

    // 100,000 bytes without a break: the first page passes the cap and the count becomes the
    // estimate 100000 \ 32000 + 1.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += std::string(98, 'x') + "\r\n";
    writeFile(c / "long.txt", text);
    reader.open("long.txt");
    EXPECT_EQ(reader.pageCount(), 4);
    EXPECT_LE(reader.text().size(), 32000 + 103);
    EXPECT_TRUE(reader.nextPage());
    EXPECT_EQ(reader.currentPage(), 2);
    EXPECT_TRUE(reader.lastPage());
    EXPECT_EQ(reader.currentPage(), 4);
    EXPECT_FALSE(reader.nextPage());
}

// A line longer than a page goes on over the following pages, each a piece of the cap, and the
// page count is the number of pages there are: every byte can be reached by every path. The
// 300 MB line is a sparse file (its bytes are NULs, which end no line) with a mark where some of
// its pages begin.
TEST_F(Reader, ALineLongerThanAPageIsPagedToItsEnd) {
    std::string hundredK(100000, 'x');
    hundredK[32000] = 'B';
    hundredK[3 * 32000] = 'D';
    writeFile(c / "short.txt", hundredK);
    reader.open("short.txt");
    EXPECT_EQ(reader.pageCount(), 4);
    EXPECT_EQ(page(), "   " + hundredK.substr(0, 32000) + "\n");
    for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(reader.nextPage());
    EXPECT_EQ(reader.currentPage(), 4);
    EXPECT_EQ(page(), "   D" + std::string(100000 - 3 * 32000 - 1, 'x') + "\n");
    EXPECT_FALSE(reader.nextPage());
    EXPECT_TRUE(reader.goToPage(2));
    EXPECT_EQ(page().substr(0, 5), "   Bx");

    constexpr std::int64_t kSize = 300'000'123;
    constexpr std::int64_t kPieces = kSize / 32000 + 1;  // the last holds 123 bytes
    const std::filesystem::path path = c / "line.txt";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        for (const std::int64_t piece : {std::int64_t{1}, std::int64_t{2}, kPieces / 2, kPieces - 1, kPieces})
            ASSERT_EQ(::pwrite(fd, "M", 1, (piece - 1) * 32000), 1);
        ::close(fd);
    }
    reader.open("line.txt");
    reader.waitForCount();
    EXPECT_EQ(reader.pageCount(), kPieces);
    const auto startsWithMark = [&] { return page().substr(0, 5) == std::string("   M") + '\0'; };
    EXPECT_TRUE(startsWithMark());
    EXPECT_EQ(page().size(), 32004u);
    EXPECT_TRUE(reader.nextPage());
    EXPECT_TRUE(startsWithMark());
    EXPECT_TRUE(reader.goToPage(kPieces / 2));
    EXPECT_TRUE(startsWithMark());
    EXPECT_TRUE(reader.goToPage(kPieces - 1));
    EXPECT_TRUE(startsWithMark());
    EXPECT_EQ(page().size(), 32004u);
    EXPECT_TRUE(reader.nextPage());
    EXPECT_EQ(page(), "   M" + std::string(122, '\0') + "\n");
    EXPECT_FALSE(reader.nextPage());
    EXPECT_TRUE(reader.lastPage());
    EXPECT_EQ(reader.currentPage(), kPieces);
    EXPECT_TRUE(startsWithMark());
}

// A text longer than the first step is counted on a thread: page 1 is there at once, Next page
// reads on, and Last page asked for before the count is done shows the last page once it is.
TEST_F(Reader, ALongTextIsCountedBehindTheWindow) {
    std::string text;
    for (int page = 1; page <= 40000; ++page) text += "page " + std::to_string(page) + "\n" + std::string(300, 'x') + "\n\n\n";
    writeFile(c / "long.txt", text);
    reader.open("long.txt");
    EXPECT_EQ(page(), "   page 1\n   " + std::string(300, 'x') + "\n   \n   \n");
    EXPECT_TRUE(reader.nextPage());
    EXPECT_EQ(reader.currentPage(), 2);
    reader.lastPage();
    reader.waitForCount();
    EXPECT_FALSE(reader.counting());
    EXPECT_EQ(reader.pageCount(), 40001);
    EXPECT_EQ(reader.currentPage(), 40001);
    EXPECT_TRUE(reader.goToPage(39999));
    EXPECT_EQ(page(), "   page 39999\n   " + std::string(300, 'x') + "\n   \n   \n");
}

TEST_F(Reader, AFileThatCannotBeReopened) {
    reader.nextPage();
    std::filesystem::remove(c / "five.txt");
    // From a tool button First page ends silently and the page stays; from the menu the page
    // read that follows fails.
    EXPECT_FALSE(reader.firstPage(From::Button));
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_EQ(dos::testing::errorOf([&] { reader.firstPage(From::Menu); }), dos::errBadFileNameOrNumber);
    EXPECT_TRUE(reader.text().isEmpty());
    EXPECT_FALSE(reader.goToPage(3));
    EXPECT_FALSE(reader.lastPage());

    EXPECT_EQ(dos::testing::errorOf([&] { reader.open("gone.txt"); }), dos::errFileNotFound);
    EXPECT_TRUE(reader.text().isEmpty());

    // A name typed into the file-name box may be a named pipe or a directory: no text, and
    // opening it neither waits for a writer nor reads a directory.
    ASSERT_EQ(::mkfifo((c / "pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_directories(c / "dir.txt");
    for (const char* name : {"pipe.txt", "dir.txt"}) {
        EXPECT_EQ(dos::testing::errorOf([&] { reader.open(name); }), dos::errPathFileAccess) << name;
        EXPECT_EQ(dos::testing::errorOf([&] { quickViewText(name); }), dos::errPathFileAccess) << name;
    }

    // A file that opens but cannot be read (this process's memory reads as an I/O error at 0):
    // the failed count leaves no file open behind it.
    std::filesystem::create_symlink("/proc/self/mem", c / "mem.txt");
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    const auto before = openFiles();
    EXPECT_NE(dos::testing::errorOf([&] { reader.open("mem.txt"); }), 0);
    EXPECT_EQ(openFiles(), before);
}

TEST_F(Reader, ClosingDeletesATemporaryText) {
    reader.deleteOnClose = true;
    reader.close();
    EXPECT_FALSE(std::filesystem::exists(c / "five.txt"));
    EXPECT_FALSE(reader.deleteOnClose);

    // The user browses on to a directory that holds a file of the same name: closing deletes the
    // temporary text that was shown, never that file.
    std::filesystem::create_directories(c / "A");
    std::filesystem::create_directories(c / "B");
    writeFile(c / "A" / "notes.txt", "temporary\n");
    writeFile(c / "B" / "notes.txt", "precious\n");
    dos::chDir("C:\\A");
    reader.deleteOnClose = true;
    reader.open("notes.txt");
    dos::chDir("C:\\B");
    reader.close();
    EXPECT_FALSE(std::filesystem::exists(c / "A" / "notes.txt"));
    EXPECT_EQ(readFile(c / "B" / "notes.txt"), "precious\n");
}

TEST_F(Reader, TheQuickViewShowsTheFirst1000Bytes) {
    writeFile(c / "big.txt", std::string(998, 'a') + "\xc3\xa9" + "tail");
    EXPECT_EQ(quickViewText("big.txt"), QString(std::string(998, 'a').c_str()) + QStringLiteral("é"));
    writeFile(c / "dos.txt", "a\r\n\xc9\xcd\xbb");
    EXPECT_EQ(quickViewText("dos.txt"), QStringLiteral("a\n╔═╗"));
}

}  // namespace
}  // namespace kvml::reader
