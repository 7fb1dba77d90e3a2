// The list files' rules: entries and their joins, the exact bytes written, reading what is there,
// the viewer's reading, Load2's programs and slots, and the files opened last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "lists/list_files.h"
#include "temp_drives.h"

namespace kvml::lists {
namespace {

using Strings = std::vector<std::string>;

class ListFilesTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        std::filesystem::create_directories(c / "PROG");
    }
    std::filesystem::path host(const char* name) const { return c / "PROG" / name; }
    const std::string prog = "C:\\PROG";
};

TEST(ListEntryTest, JoinsAtTheRootDirectlyAndElsewhereWithABackslash) {
    struct Case {
        const char* directory;
        const char* name;
        const char* entry;
    } const cases[] = {
        {"C:\\", "A.TXT", "C:\\A.TXT"},
        {"C:\\DOCS", "A.TXT", "C:\\DOCS\\A.TXT"},
        {"D:\\X", "my notes.txt", "D:\\X\\my notes.txt"},
    };
    for (const Case& each : cases) EXPECT_EQ(listEntry(each.directory, each.name), each.entry) << each.directory;
    EXPECT_EQ(nameOf("C:\\DOCS\\A.TXT"), "A.TXT");
    EXPECT_EQ(directoryOf("C:\\DOCS\\A.TXT"), "C:\\DOCS\\");
    EXPECT_EQ(directoryOf("C:\\A.TXT"), "C:\\");
    EXPECT_EQ(slotName("C:\\TOOLS\\EDIT.EXE"), "EDIT");
    EXPECT_TRUE(isLoad2Program("C:\\NOTEPAD.exe"));
    EXPECT_TRUE(isLoad2Program("C:\\NOTEPAD.EXE"));  // compared in lower case
    EXPECT_FALSE(isLoad2Program("C:\\A.TXT"));
}

TEST_F(ListFilesTest, AppendsAndRewritesWithCrLfAndReadsWholeLines) {
    const std::string list = prog + "\\kvmlist.dat";
    EXPECT_EQ(readList(list), Strings{});  // a missing list is made empty
    EXPECT_TRUE(std::filesystem::exists(host("kvmlist.dat")));
    appendToList(list, "C:\\A.TXT");
    appendToList(list, "C:\\DOCS\\Report, final.doc");
    EXPECT_EQ(readFile(host("kvmlist.dat")), "C:\\A.TXT\r\nC:\\DOCS\\Report, final.doc\r\n");
    writeFile(host("kvmlist.dat"), "C:\\A.TXT\r\n\r\nC:\\B.TXT\nC:\\A.TXT\r\n");
    EXPECT_EQ(readList(list), (Strings{"C:\\A.TXT", "C:\\B.TXT", "C:\\A.TXT"}));
    EXPECT_EQ(readList(list, true), (Strings{"C:\\A.TXT", "", "C:\\B.TXT", "C:\\A.TXT"}));
    writeList(list, {"C:\\B.TXT"});
    EXPECT_EQ(readFile(host("kvmlist.dat")), "C:\\B.TXT\r\n");
    EXPECT_EQ(dos::testing::errorOf([&] { readList("C:\\NOWHERE\\kvmlist.dat"); }), dos::errPathNotFound);
}

// A saved list made where lines end in CR LF, in LF or in a CR alone reads as the same entries.
TEST_F(ListFilesTest, ListLinesEndAtCrLfLfOrALoneCr) {
    const Strings entries{"C:\\DOCS\\a.txt", "C:\\top.txt"};
    for (const char* text : {"C:\\DOCS\\a.txt\r\nC:\\top.txt\r\n", "C:\\DOCS\\a.txt\nC:\\top.txt\n",
                             "C:\\DOCS\\a.txt\rC:\\top.txt\r", "C:\\DOCS\\a.txt\rC:\\top.txt",
                             "C:\\DOCS\\a.txt\r\rC:\\top.txt\r\n"}) {
        writeFile(host("saved.kvl"), text);
        EXPECT_EQ(readList(prog + "\\saved.kvl"), entries) << text;
        EXPECT_EQ(readSavedList(prog + "\\saved.kvl").size(), std::string_view(text).find("\r\r") == std::string_view::npos ? 2u : 3u)
            << text;
    }
    EXPECT_EQ(splitLines("a\r\n\rb\n\nc", true), (Strings{"a", "", "b", "", "c"}));
}

// A host name may hold a line break: such a name would come back as two entries, the second a
// bare name that the list's actions would take in whatever directory is current.
TEST_F(ListFilesTest, ANameWithALineBreakIsNeitherListedNorRecorded) {
    writeFile(host("kvmlist.dat"), "C:\\A.TXT\r\n");
    for (const char* name : {"C:\\DOCS\\x\nkvpsetup.dat", "C:\\DOCS\\x\rb.txt"}) {
        EXPECT_EQ(dos::testing::errorOf([&] { appendToList(prog + "\\kvmlist.dat", name); }), dos::errBadFileNameOrNumber);
        EXPECT_EQ(dos::testing::errorOf([&] { addLoad2(prog, std::string(name) + ".exe"); }), dos::errBadFileNameOrNumber);
        recordOpened(prog, "C:\\DOCS", nameOf(name), false);
        recordOpened(prog, "C:\\", name, true);
    }
    EXPECT_EQ(readFile(host("kvmlist.dat")), "C:\\A.TXT\r\n");
    EXPECT_EQ(readLoad2(prog), Strings{});
    EXPECT_EQ(readLastLoaded(prog), Strings{});
}

TEST_F(ListFilesTest, ViewerListLeavesOutAndAnnouncesFilesThatAreGone) {
    writeFile(c / "DOCS" / "a.txt", "12345");
    writeFile(c / "b.bin", std::string(1000, 'x'));
    writeFile(host("kvmlist.dat"), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\gone.txt\r\n\r\nC:\\b.bin\r\nC:\\NODIR\\x.txt\r\n");
    const ViewerList list = readViewerList(prog);
    EXPECT_EQ(list.entries, (Strings{"C:\\DOCS\\a.txt", "C:\\b.bin"}));
    EXPECT_EQ(list.totalBytes, 1005);
    EXPECT_EQ(list.notices, (Strings{"      C:\\DOCS\\gone.txt on the list has been erased or moved. It will not be shown.",
                                     "      C:\\NODIR\\x.txt on the list has been erased or moved. It will not be shown."}));

    const ViewerList unreachable = readViewerList("C:\\NOPROG");
    EXPECT_TRUE(unreachable.entries.empty());
    EXPECT_EQ(unreachable.notices, Strings{std::string(kNoListThisDrive)});
}

TEST_F(ListFilesTest, Load2ForgetsEveryEqualLineThroughTheTemporaryFile) {
    addLoad2(prog, "C:\\TOOLS\\edit.exe");
    addLoad2(prog, "C:\\paint.exe");
    addLoad2(prog, "C:\\TOOLS\\edit.exe");
    EXPECT_EQ(readFile(host("load2.dat")), "C:\\TOOLS\\edit.exe\r\nC:\\paint.exe\r\nC:\\TOOLS\\edit.exe\r\n");
    forgetLoad2(prog, "C:\\TOOLS\\edit.exe");
    EXPECT_EQ(readFile(host("load2.dat")), "C:\\paint.exe\r\n");
    EXPECT_FALSE(std::filesystem::exists(host("kvtemp.dat")));
    EXPECT_EQ(readLoad2(prog), Strings{"C:\\paint.exe"});
}

TEST(SlotsTest, SixFromTheScrollValue) {
    const Strings seven{"1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(slotsFrom(seven, 0), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(slotsFrom(seven, 1), (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(slotsFrom(seven, 7), std::vector<std::size_t>{});
    EXPECT_EQ(slotsFrom({"1", "2"}, 0), (std::vector<std::size_t>{0, 1}));
}

TEST_F(ListFilesTest, RecordKeepsTheNewestFirstWithoutDuplicates) {
    recordOpened(prog, "C:\\DOCS", "a.txt", false);
    recordOpened(prog, "C:\\", "b.txt", false);
    recordOpened(prog, "C:\\DOCS", "a.txt", false);
    EXPECT_EQ(readFile(host("lastload.dat")), "C:\\DOCS\\a.txt\r\nC:\\b.txt\r\n");
    // From a special view the name is a full path already.
    recordOpened(prog, "C:\\ELSEWHERE", "C:\\b.txt", true);
    EXPECT_EQ(readLastLoaded(prog), (Strings{"C:\\b.txt", "C:\\DOCS\\a.txt"}));
    // So is a full path outside the views.
    recordOpened(prog, "C:\\ELSEWHERE", "C:\\DOCS\\a.txt", false);
    EXPECT_EQ(readLastLoaded(prog), (Strings{"C:\\DOCS\\a.txt", "C:\\b.txt"}));
    recordOpened(prog, "C:\\ELSEWHERE", "C:\\b.txt", true);
    // Neither the list itself nor a directory entry is recorded.
    recordOpened(prog, "C:\\PROG", "LASTLOAD.DAT", false);
    recordOpened(prog, "C:\\", "C:\\prog\\lastload.dat", true);
    recordOpened(prog, "C:\\DOCS", "\\SUB", false);
    EXPECT_EQ(readLastLoaded(prog), (Strings{"C:\\b.txt", "C:\\DOCS\\a.txt"}));
}

TEST_F(ListFilesTest, RecordKeepsTheNewest29AndReadsAtMost40Lines) {
    for (int i = 1; i <= 30; ++i) recordOpened(prog, "C:\\", "f" + std::to_string(i) + ".txt", false);
    Strings kept = readLastLoaded(prog);
    ASSERT_EQ(kept.size(), kLastLoadedKept);
    EXPECT_EQ(kept.front(), "C:\\f30.txt");
    EXPECT_EQ(kept.back(), "C:\\f2.txt");

    // Of a list of 45 lines only the first 40 are read, and of them the first 28 are kept: the
    // 41st line, opened again, comes back only once, at the top.
    std::string long45;
    for (int i = 1; i <= 45; ++i) long45 += "C:\\old" + std::to_string(i) + ".txt\r\n";
    writeFile(host("lastload.dat"), long45);
    recordOpened(prog, "C:\\", "old41.txt", false);
    kept = readLastLoaded(prog);
    ASSERT_EQ(kept.size(), kLastLoadedKept);
    EXPECT_EQ(kept[0], "C:\\old41.txt");
    EXPECT_EQ(kept[1], "C:\\old1.txt");
    EXPECT_EQ(kept.back(), "C:\\old28.txt");
}

}  // namespace
}  // namespace kvml::lists
