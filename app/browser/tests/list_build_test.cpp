/*
 * Checks how an EntryTable becomes the rows of the list, with their texts, icons and icon slots,
 * the scroll thumb and the program selected beforehand. The first tests take the text and slot
 * helpers alone. The fixture tests read a scratch directory into a table and hand it to buildList
 * with the offset of the first row and the choice whether extensions show. Up to thirty entries
 * fit without scrolling; with more, the build goes into scroll mode, where a page has 24.
 */
#include "browser/list_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/entry_table.h"
#include "browser_test_support.h"
#include "program_file_writer.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

using browser::FileClass;

// The column counts thousands of bytes and cuts instead of rounding: 1999 gives "1". Below a
// thousand it shows one decimal without a leading zero, so 999 gives ".9" and 99 gives ".0". Zero
// and negative sizes give an empty column.
TEST(ListTextTest, SizeColumn) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, ""},        {1, ".0"},      {99, ".0"},           {100, ".1"},
        {512, ".5"},    {999, ".9"},    {1000, "1"},          {1999, "1"},
        {2345678, "2345"}, {5368709120LL, "5368709"}, {-1, ""},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeColumn(bytes), text) << bytes;
}

TEST(ListTextTest, DisplayNameAndRowText) {
    struct Case {
        const char* entry;
        bool show;
        const char* name;
    };
    // A hidden extension starts at the first period, not the last, so A.tar.gz becomes A;
    // directories are cut in the same way.
    const std::vector<Case> cases = {
        {"Readme.txt", true, "Readme.txt"}, {"Readme.txt", false, "Readme"},
        {"A.tar.gz", false, "A"},           {"Notes", false, "Notes"},
        {"\\My.dir", false, "\\My"},        {"\\My.dir", true, "\\My.dir"},
        {"Trailing.", false, "Trailing"},
    };
    for (const Case& k : cases) EXPECT_EQ(displayName(k.entry, k.show), k.name) << k.entry << " " << k.show;
    EXPECT_EQ(rowText("2345", "Big.zip"), "2345\tBig.zip");
    // The tab stays even when there is no size, which keeps the name in the second column.
    EXPECT_EQ(rowText("", "\\Sub"), "\t\\Sub");
}

TEST(ListTextTest, IconSlots) {
    // Without scroll mode row r uses slot r.
    for (std::size_t r = 1; r <= 30; ++r) EXPECT_EQ(iconSlot(r, false), static_cast<int>(r));
    // Slot 0 means that the row gets no icon; rows are counted from 1 here.
    EXPECT_EQ(iconSlot(31, false), 0);
    // Scroll mode: eight rows per column.
    const std::vector<std::pair<std::size_t, int>> scrolling = {
        {1, 1}, {8, 8}, {9, 11}, {16, 18}, {17, 21}, {24, 28}, {25, 0}, {31, 0}, {0, 0},
    };
    // Each column of eight rows starts ten slots after the one before: row 9 opens the second
    // column at 11 and row 17 the third at 21. After row 24 there are no slots left.
    for (const auto& [row, slot] : scrolling) EXPECT_EQ(iconSlot(row, true), slot) << row;
}

class ListBuildTest : public dos::testing::TempDrives {
protected:
    static std::vector<std::string> texts(const ListBuild& b) {
        std::vector<std::string> out;
        for (const Row& r : b.rows) out.push_back(r.text);
        return out;
    }
    static void numberedFiles(const std::filesystem::path& dir, int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            // Three digits make the alphabetical order the numerical one, so entry 7 is f007.txt.
            // The files are empty, so their row texts start with the tab.
            std::snprintf(name, sizeof name, "f%03d.txt", i);
            testing::sizedFile(dir / name, 0);
        }
    }
};

TEST_F(ListBuildTest, RowsTextsAndIcons) {
    std::filesystem::create_directories(c / "sub");
    const winapi::testing::IconGroup group{winapi::testing::IconImage{32, 32, 32, std::string(64, '\x7f')}};
    winapi::testing::writePeProgram(c / "icons.exe", {group});
    winapi::testing::writePeProgram(c / "plain.exe", {});
    testing::sizedFile(c / "a.txt", 512);
    testing::sizedFile(c / "b.zip", 2345678);
    testing::hyperlinkFile(c / "docs.hyp", "C:\\SUB\\", "Documents");
    testing::hyperlinkFile(c / "prog.hyp", "C:\\ICONS.EXE", "Program link");
    testing::sizedFile(c / "bad.hyp", 0);  // no field: listed as a file
    const EntryTable t = EntryTable::read("C:\\", "*.*");
    const ListBuild b = buildList(t, 0, true);
    ASSERT_FALSE(b.scrollMode);
    EXPECT_FALSE(b.thumb);
    // The length of the written programs depends on the writer, so the expected column is taken
    // from the file on disk.
    const auto sizeOf = [&](const char* name) {
        return sizeColumn(static_cast<std::int64_t>(std::filesystem::file_size(c / name)));
    };
    EXPECT_EQ(texts(b), (std::vector<std::string>{"\t\\Sub", ".5\tA.txt", "2345\tB.zip", "\tBad.hyp", "   <>\tDocuments",
                                                  sizeOf("icons.exe") + "\tIcons.exe",
                                                  sizeOf("plain.exe") + "\tPlain.exe", "   <>\tProgram link"}));
    // A hyperlink's icon comes from its target: docs.hyp shows a directory link and prog.hyp the
    // class of icons.exe. bad.hyp has no target to read and keeps the icon of its own ending.
    const std::vector<FileClass> icons = {FileClass::Directory,     FileClass::Text,      FileClass::Archive,
                                          FileClass::Hyperlink,     FileClass::DirectoryLink, FileClass::Program,
                                          FileClass::PlainProgram,  FileClass::Program};
    ASSERT_EQ(b.rows.size(), icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(b.rows[i].icon, icons[i]) << b.rows[i].text;
        // Slots count from 1 and entries from 0, so the first row has slot 1 and entry 0.
        EXPECT_EQ(b.rows[i].slot, static_cast<int>(i) + 1);
        EXPECT_EQ(b.rows[i].entry, i);
    }
    // The program with icons is pre-selected; the hyperlink to it is not a program of the build.
    ASSERT_TRUE(b.program);
    EXPECT_EQ(b.program->displayName, "Icons.exe");
    EXPECT_EQ(b.program->hostFile, c / "icons.exe");

    const ListBuild hidden = buildList(t, 0, false);
    EXPECT_EQ(hidden.rows[1].text, ".5\tA");
    EXPECT_EQ(hidden.rows[4].text, "   <>\tDocuments");
    // The program selected beforehand is named as its row is, so it loses the extension too.
    EXPECT_EQ(hidden.program->displayName, "Icons");
}

TEST_F(ListBuildTest, LastProgramWithIconsWinsAndNoneGivesNothing) {
    const winapi::testing::IconGroup group{winapi::testing::IconImage{32, 32, 32, std::string(64, '\x7f')}};
    winapi::testing::writePeProgram(c / "first.exe", {group});
    winapi::testing::writePeProgram(c / "second.exe", {group});
    winapi::testing::writePeProgram(c / "third.exe", {});
    // The table is a temporary that ends with this statement, so the build must own all that is
    // read from it below.
    const ListBuild b = buildList(EntryTable::read("C:\\", "*.exe"), 0, true);
    ASSERT_TRUE(b.program);
    // first.exe is entry 0, second.exe 1 and third.exe 2. The last has no icons and does not
    // displace the second.
    EXPECT_EQ(b.program->entry, 1u);
    EXPECT_EQ(b.program->displayName, "Second.exe");
    EXPECT_FALSE(buildList(EntryTable::read("C:\\", "third.exe"), 0, true).program);
}

TEST_F(ListBuildTest, ThirtyFitAndThirtyOneScroll) {
    numberedFiles(c / "thirty", 30);
    numberedFiles(c / "more", 31);
    const ListBuild fits = buildList(EntryTable::read("C:\\THIRTY", "*.*"), 0, true);
    EXPECT_FALSE(fits.scrollMode);
    EXPECT_EQ(fits.rows.size(), 30u);
    EXPECT_EQ(fits.rows.back().slot, 30);

    const EntryTable t = EntryTable::read("C:\\MORE", "*.*");
    const ListBuild first = buildList(t, 0, true);
    EXPECT_TRUE(first.scrollMode);
    EXPECT_EQ(first.rows.size(), 31u);  // one row more than fits, for the list's own bar
    EXPECT_EQ(first.rows[8].slot, 11);
    // Index 24 is row 25, the first beyond the 24 of a page, and so has no icon slot.
    EXPECT_EQ(first.rows[24].slot, 0);
    ASSERT_TRUE(first.thumb);
    EXPECT_EQ(first.thumb->width, 4800);  // 24 / 31 x 6200
    // The last page, at the bar's maximum: the last 24 entries.
    const ListBuild last = buildList(t, 7, true);
    // The bar's maximum is 31 - 24 = 7, so the build from there ends with the last entry and holds
    // exactly one page.
    ASSERT_EQ(last.rows.size(), 24u);
    EXPECT_EQ(last.rows.front().text, "\tF007.txt");
    EXPECT_EQ(last.rows.back().text, "\tF030.txt");
    EXPECT_EQ(last.thumb->left, 1400);  // 7 / 31 x 6200
    // An offset beyond the 31 entries gives no rows and does not read past the table.
    EXPECT_TRUE(buildList(t, 40, true).rows.empty());
}

}  // namespace
}  // namespace kvml::browser
