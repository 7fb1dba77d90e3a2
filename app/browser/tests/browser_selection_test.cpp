/*
 * Checks how a click on a row of the browser's list becomes a Selection, in each of the three
 * views the list can show. The fixture fills a small directory on the scratch drive C and
 * refreshes a Browser on it, so the tests can address rows by their index in the sorted entries.
 * selectRow takes the browser, the row, that row's text and the text of the list's first row, and
 * this last one decides the view, as listViewOf does. The later tests cover what follows a
 * selection: the size label, the double click and the move into a favourite directory.
 */
#include "browser/browser_selection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "browser/browser_model.h"
#include "browser_test_support.h"
#include "dos/current_dir.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

// The tests use fixed row numbers, so a file added to Work shifts them. big.zip lies in docs,
// which leaves it out of the list and lets only a hyperlink lead to it.
class SelectionTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        std::filesystem::create_directories(c / "Work" / "docs");
        // The three sizes differ, so a size label shows which file was measured.
        testing::sizedFile(c / "Work" / "setup.exe", 1234567);
        testing::sizedFile(c / "Work" / "notes.txt", 42);
        testing::sizedFile(c / "Work" / "docs" / "big.zip", 5000);
        // The targets are in capitals while the disk has small letters, so following them needs a
        // lookup that ignores case.
        testing::hyperlinkFile(c / "Work" / "tozip.hyp", "C:\\WORK\\DOCS\\BIG.ZIP", "The big one");
        testing::hyperlinkFile(c / "Work" / "todocs.hyp", "C:\\WORK\\DOCS\\", "Documents");
        testing::hyperlinkFile(c / "Work" / "toprog.hyp", "C:\\WORK\\SETUP.EXE", "Setup");
        browser.setPattern("*.*");
        // The files are made and the pattern is set before this call, because the entries are
        // those found at the refresh.
        browser.refresh("C:\\WORK", true, true);
        // \Docs, Notes.txt, Setup.exe, Todocs.hyp, Toprog.hyp, Tozip.hyp
        ASSERT_EQ(browser.entries().size(), 6u);
    }
    Browser browser;
};

// sizeLabel has three outcomes: a text to show, an empty text that blanks the label, as for a
// directory, and no value, which leaves the label to the change of the file name box.
TEST_F(SelectionTest, EntriesOfTheBrowserView) {
    const Selection dir = selectRow(browser, 0, "\t\\Docs", "\t\\Docs");
    EXPECT_FALSE(dir.closesView);
    EXPECT_EQ(dir.entry, "\\Docs");
    EXPECT_EQ(dir.fileName, "\\Docs");
    EXPECT_EQ(dir.dragEntry, "\\Docs");
    EXPECT_EQ(dir.preview, Preview::Directory);
    EXPECT_EQ(dir.sizeLabel, "");

    const Selection text = selectRow(browser, 1, ".0\tNotes.txt", "\t\\Docs");
    EXPECT_EQ(text.fileName, "Notes.txt");
    EXPECT_EQ(text.preview, Preview::Keep);
    EXPECT_FALSE(text.sizeLabel);  // the box's own change shows the size
    EXPECT_EQ(sizeLabelText(text.fileName), "42");

    const Selection program = selectRow(browser, 2, "1234\tSetup.exe", "\t\\Docs");
    EXPECT_EQ(program.preview, Preview::ProgramIcon);
    // The preview gets the host path with the spelling on disk, setup.exe, although the entry
    // reads Setup.exe.
    EXPECT_EQ(program.previewProgram, c / "Work" / "setup.exe");
    EXPECT_EQ(sizeLabelText(program.fileName), "1,234,567");
}

// A hyperlink row answers with two identities: entry and dragEntry stay the link file itself,
// while the name, the preview and the size come from the link's screen name and target.
TEST_F(SelectionTest, HyperlinksShowTheirScreenNameAndTheTargetsSize) {
    const Selection zip = selectRow(browser, 5, "   <>\tThe big one", "\t\\Docs");
    EXPECT_EQ(zip.entry, "Tozip.hyp");  // what the open routine takes
    EXPECT_EQ(zip.dragEntry, "Tozip.hyp");
    EXPECT_EQ(zip.fileName, "The big one");
    // The box will hold "The big one", which names no file, so its own change could not find a
    // size and the selection has to bring the target's.
    EXPECT_EQ(zip.sizeLabel, "5,000");
    EXPECT_EQ(zip.preview, Preview::Keep);

    const Selection docs = selectRow(browser, 3, "   <>\tDocuments", "\t\\Docs");
    EXPECT_EQ(docs.fileName, "Documents");
    EXPECT_EQ(docs.preview, Preview::Directory);
    EXPECT_EQ(docs.sizeLabel, "");

    const Selection prog = selectRow(browser, 4, "   <>\tSetup", "\t\\Docs");
    EXPECT_EQ(prog.preview, Preview::ProgramIcon);
    EXPECT_EQ(prog.previewProgram, c / "Work" / "setup.exe");
    EXPECT_EQ(prog.sizeLabel, "1,234,567");
}

TEST_F(SelectionTest, RowsCountFromTheScrollOffset) {
    // Forty files are more than the thirty that fit, so the list scrolls and can take offset 10.
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%03d.txt", i);
        testing::sizedFile(c / "Many" / name, 0);
    }
    browser.refresh("C:\\MANY", true, true);
    ASSERT_TRUE(browser.scrollBarChanged(10, true));
    EXPECT_EQ(selectRow(browser, 0, "\tF010.txt", "\tF010.txt").entry, "F010.txt");
    // Row 29 at offset 10 is entry 39, the last of the forty; row 30 would be entry 40 and gives
    // an empty entry.
    EXPECT_EQ(selectRow(browser, 29, "\tF039.txt", "\tF010.txt").entry, "F039.txt");
    EXPECT_EQ(selectRow(browser, 30, "", "\tF010.txt").entry, "");  // past the table
}

TEST_F(SelectionTest, FavouritesAndLastLoadedViews) {
    EXPECT_EQ(listViewOf(kCloseFavouritesRow), ListView::Favourites);
    EXPECT_EQ(listViewOf(kCloseLastLoadedRow), ListView::LastLoaded);
    EXPECT_EQ(listViewOf("\t\\Docs"), ListView::Browser);

    // In the favourites view the row's text is the entry. Entry 2 of the directory is Setup.exe,
    // and it must not come through here.
    const Selection fav = selectRow(browser, 2, "C:\\WORK\\DOCS\\*", kCloseFavouritesRow);
    EXPECT_EQ(fav.fileName, "C:\\WORK\\DOCS\\*");
    EXPECT_EQ(fav.dragEntry, "C:\\WORK\\DOCS\\*");
    EXPECT_EQ(fav.preview, Preview::Keep);
    EXPECT_FALSE(fav.sizeLabel);

    // Row r of the last-loaded view is element r of its entries, whatever the offset.
    browser.setViewEntries({"", "C:\\WORK\\NOTES.TXT", "C:\\WORK\\SETUP.EXE"});
    // The row shows a bare name, and the full path comes from the view entries. Their element 0 is
    // empty because row 0 is the row that closes the view; row 7 is past the three elements and
    // gives an empty entry.
    const Selection last = selectRow(browser, 2, "SETUP.EXE", kCloseLastLoadedRow);
    EXPECT_EQ(last.entry, "C:\\WORK\\SETUP.EXE");
    EXPECT_EQ(last.preview, Preview::ProgramIcon);
    EXPECT_EQ(last.previewProgram, c / "Work" / "setup.exe");
    EXPECT_EQ(selectRow(browser, 1, "NOTES.TXT", kCloseLastLoadedRow).fileName, "C:\\WORK\\NOTES.TXT");
    EXPECT_EQ(selectRow(browser, 7, "?", kCloseLastLoadedRow).entry, "");

    for (const std::string_view close : {kCloseFavouritesRow, kCloseLastLoadedRow}) {
        const Selection s = selectRow(browser, 0, close, close);
        EXPECT_TRUE(s.closesView);
        EXPECT_EQ(s.fileName, "");
    }
    // The next refresh returns to the directory's own entries.
    browser.refresh("", true, true);
    EXPECT_TRUE(browser.viewEntries().empty());
}

// Names that differ only in the first letter's case list alike ("Case.txt" twice); each row still
// names its own file, so an erase or a rename of the second one never reaches the first.
TEST_F(SelectionTest, RowsThatListAlikeKeepTheirOwnFiles) {
    // The pairs need a host file system that tells case apart; where they fall together, the count
    // of five below ends the test.
    std::filesystem::create_directories(c / "Pair" / "Sub");
    std::filesystem::create_directories(c / "Pair" / "sub");
    testing::sizedFile(c / "Pair" / "Case.txt", 100);
    testing::sizedFile(c / "Pair" / "case.txt", 200);
    testing::sizedFile(c / "Pair" / "lone.txt", 300);
    browser.refresh("C:\\PAIR", true, true);
    ASSERT_EQ(browser.entries().size(), 5u);
    // A name with a twin keeps the case it has on disk, so case.txt stays distinct from Case.txt,
    // while lone.txt has no twin and is capitalised as usual.
    const struct {
        std::size_t row;
        const char* entry;
        const char* size;
    } rows[] = {{0, "\\Sub", ""}, {1, "\\sub", ""}, {2, "Case.txt", "100"}, {3, "case.txt", "200"},
                {4, "Lone.txt", "300"}};
    for (const auto& r : rows) {
        // The row's text is left empty, so the entry can only come from the row number.
        const Selection s = selectRow(browser, r.row, "", "\t\\Sub");
        EXPECT_EQ(s.entry, r.entry) << r.row;
        EXPECT_EQ(s.fileName, r.entry) << r.row;
        EXPECT_EQ(s.dragEntry, r.entry) << r.row;
        if (*r.size) EXPECT_EQ(sizeLabelText(s.fileName), r.size) << r.row;
    }
}

// A pattern blanks the label, a file gives its length with separators, and whatever has no length
// gives no value.
TEST_F(SelectionTest, SizeLabelOfTheFileNameBox) {
    EXPECT_EQ(sizeLabelText("*.ex?;*zip;*.tx?"), "");
    // sizeLabelText gets no Browser, so a bare name depends on the current DOS directory that the
    // refresh in SetUp left at C:\WORK.
    EXPECT_EQ(sizeLabelText("notes.txt"), "42");
    EXPECT_EQ(sizeLabelText("C:\\WORK\\DOCS\\BIG.ZIP"), "5,000");
    EXPECT_FALSE(sizeLabelText("missing.txt"));
    EXPECT_FALSE(sizeLabelText(""));
    EXPECT_FALSE(sizeLabelText("C:\\WORK\\DOCS"));  // a directory has no length
}

// The ending \* means a directory only in the favourites view; the same kind of text in the
// browser view is an ordinary open.
TEST_F(SelectionTest, DoubleClickAndFavouriteDirectories) {
    EXPECT_EQ(doubleClick("Notes.txt", ListView::Browser).action, DoubleClickAction::Open);
    EXPECT_EQ(doubleClick("C:\\WORK\\*", ListView::Browser).action, DoubleClickAction::Open);
    EXPECT_EQ(doubleClick("C:\\WORK\\NOTES.TXT", ListView::Favourites).action, DoubleClickAction::Open);
    const DoubleClick fav = doubleClick("C:\\WORK\\DOCS\\*", ListView::Favourites);
    ASSERT_EQ(fav.action, DoubleClickAction::EnterFavouriteDirectory);
    // Only the star is dropped, and the backslash before it stays.
    EXPECT_EQ(fav.directory, "C:\\WORK\\DOCS\\");

    const FavouriteEntry there = enterFavouriteDirectory(fav.directory);
    EXPECT_TRUE(there.move.changed);
    EXPECT_EQ(dos::curDir(), "C:\\Work\\docs");
    EXPECT_FALSE(there.notice);

    // A failed move leaves the current directory where the earlier one put it, and a directory
    // that is gone is the failure that brings a notice.
    const FavouriteEntry gone = enterFavouriteDirectory("C:\\WORK\\GONE\\");
    EXPECT_FALSE(gone.move.changed);
    EXPECT_EQ(gone.notice, (Notice{"  That directory no longer exists, please remove from favorites list by dropping "
                                   "on the broken heart.",
                                   0, "She's ga aah oh oh-oh on"}));
    EXPECT_EQ(dos::curDir(), "C:\\Work\\docs");
    EXPECT_FALSE(enterFavouriteDirectory("").notice);  // other failures (52 here) pass silently
}

}  // namespace
}  // namespace kvml::browser
