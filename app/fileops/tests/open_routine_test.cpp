/*
 * Checks the open routine from the choice of the entry to the part that receives it. openEntry
 * takes the entry from the application or the browser, records it with the subsystems, and then
 * passes it on by its ending: to a subsystem, to a started program, to the directory list, or
 * through a hyperlink file to another target. The browser and subsystems doubles write each call
 * to a log, so the tests compare the order of calls as well as their arguments. Starts and message
 * boxes are collected by the script instead.
 */
#include "fileops/open_routine.h"

#include <gtest/gtest.h>

#include "file_ops_fixture.h"
#include "fileops/open_menu.h"

namespace kvml {
namespace {

using testing::Lines;

class OpenRoutine : public testing::FileOps {
protected:
    void SetUp() override {
        FileOps::SetUp();
        // One record serves .txt and .doc; as the first record, its command is also the default
        // viewer.
        writeFile(program() / "kvmprint.dat", "notepad\r\n.txt.doc\r\n");
    }

    // Opens through the selected row. This is the source openEntry uses when no file is pending
    // and the favourites view is not up; the file-name box is left as the test set it.
    void open(const std::string& entry) {
        browser.selected = entry;
        openEntry(app, browser, subsystems);
    }
};

// Three characters are counted from the end of the name, period or not: Src.tar.gz is chosen by
// ".gz" and Set.7z by ".7z". Lower case applies to the choice and to the extension passed on,
// while the name keeps its own case, as "x-file Read.TXX txx" shows.
TEST_F(OpenRoutine, DispatchesByTheLastThreeCharactersInLowerCase) {
    struct Row {
        const char* entry;
        const char* handedTo;  // the subsystem's log line, or "" when a program is started
        const char* started;   // the command line started, or ""
    };
    const Row rows[] = {
        {"Notes.kvl", "saved list Notes.kvl", ""},
        {"Tool.exe", "", "Tool.exe"},
        {"Old.COM", "", "Old.COM"},
        {"Prog.exc", "x-file Prog.exc exc", ""},
        {"Read.TXX", "x-file Read.TXX txx", ""},
        {"Letter.dox", "x-file Letter.dox dox", ""},
        {"Clip.avx", "x-file Clip.avx avx", ""},
        {"Song.wax", "x-file Song.wax wax", ""},
        {"Pic.bmx", "x-file Pic.bmx bmx", ""},  // the x-file row comes before the pictures
        {"Film.avi", "movie Film.avi", ""},
        {"Film.mov", "movie Film.mov", ""},
        {"Film.MPG", "movie Film.MPG", ""},
        {"Tune.mid", "sequencer Tune.mid", ""},
        {"Ring.wav", "wave Ring.wav", ""},
        {"Ring.aif", "wave Ring.aif", ""},
        {"Ring.muz", "wave Ring.muz", ""},
        {"Pack.zip", "", "C:\\Kvprog\\System\\kvorb.exe C:\\Docs\\Pack.zip"},
        {"D:\\Far\\Pack.zip", "", "C:\\Kvprog\\System\\kvorb.exe D:\\Far\\Pack.zip"},
        {"Old.arc", "archive Old.arc", ""},
        {"Old.arj", "archive Old.arj", ""},
        {"Old.lzh", "archive Old.lzh", ""},
        {"Old.zoo", "archive Old.zoo", ""},
        {"Src.tar.gz", "viewer Src.tar.gz", ""},
        {"Src.TGZ", "viewer Src.TGZ", ""},
        {"Disc.iso", "viewer Disc.iso", ""},
        {"Set.7z", "viewer Set.7z", ""},
        {"Readme.txt", "", "notepad Readme.txt"},
        {"Report.doc", "", "notepad Report.doc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        subsystems.log.clear();
        // The starts are not cleared between rows as the log is, so each row compares with the
        // count before it.
        const std::size_t startsBefore = script.starts().size();
        open(row.entry);
        // The entry is recorded before it is handed over, whichever part then takes it.
        Lines expected{std::string("record ") + row.entry};
        if (*row.handedTo) expected.push_back(row.handedTo);
        EXPECT_EQ(subsystems.log, expected);
        const auto starts = started();
        if (*row.started) {
            ASSERT_EQ(starts.size(), startsBefore + 1);
            EXPECT_EQ(starts.back(), row.started);
            EXPECT_EQ(script.starts().back().style, basic::WindowStyle::Normal);
        } else {
            EXPECT_EQ(starts.size(), startsBefore);
        }
    }
    // The log must match exactly, so a picture goes to the picture part once and to no other
    // subsystem.
    for (const char* ext : {"bmp", "pcx", "dib", "tga", "gif", "tif", "jpg", "cut", "img", "lbm", "mac", "msp", "pic"}) {
        subsystems.log.clear();
        open(std::string("Photo.") + ext);
        EXPECT_EQ(subsystems.log, (Lines{std::string("record Photo.") + ext, std::string("picture Photo.") + ext}));
    }
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(OpenRoutine, ZipAtADriveRootHasNoDoubledBackslashAndProgramsClearTheFileNameBox) {
    dos::chDir("C:\\");
    browser.box = "Pack.zip";
    open("Pack.zip");
    browser.box = "Tool.exe";
    open("Tool.exe");
    EXPECT_EQ(started(), (Lines{"C:\\Kvprog\\System\\kvorb.exe C:\\Pack.zip", "Tool.exe"}));
    EXPECT_EQ(browser.box, "");
}

TEST_F(OpenRoutine, SitFilesGetTheUnstuffMessageOnly) {
    script.Answer(basic::Button::Ok);
    open("Mac.sit");
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    const auto box = script.messageBoxes()[0];
    EXPECT_EQ(box.text,
              "   To decompress .sit files make sure you have unstuff.exe in a path set directory (\\dos, \\windows, "
              "etc.) and use the ZIP tab on bottom then the unzip button.");
    EXPECT_EQ(box.title, "KV Marlin");
    EXPECT_EQ(box.style, 0);
    EXPECT_TRUE(started().empty());
}

TEST_F(OpenRoutine, TheFileComesFromThePendingFileTheFavouritesBoxOrTheSelection) {
    // A pending file goes before the selection and is used up by the open; if it stayed set, the
    // next call would open New.txt again.
    app.pendingOpen = "C:\\Docs\\New.txt";
    browser.selected = "Other.txt";
    openEntry(app, browser, subsystems);
    EXPECT_EQ(app.pendingOpen, "");

    // In the favourites view the name comes from the box, so the selection, still Other.txt, is
    // ignored.
    browser.first = " --< Close FAV window >--";
    browser.box = "C:\\Docs\\Fav.txt";
    openEntry(app, browser, subsystems);

    // In the last-loaded view the selection counts again, although the box still holds Fav.txt.
    browser.first = " --< Close Open window >--";
    browser.selected = "C:\\Docs\\Last.txt";
    openEntry(app, browser, subsystems);

    EXPECT_EQ(subsystems.log, (Lines{"record C:\\Docs\\New.txt", "record C:\\Docs\\Fav.txt (special)",
                                     "record C:\\Docs\\Last.txt (special)"}));
    EXPECT_EQ(started(), (Lines{"notepad C:\\Docs\\New.txt", "notepad C:\\Docs\\Fav.txt", "notepad C:\\Docs\\Last.txt"}));
    // Each open hides the marks and shows the directory; a special view is refreshed away first.
    EXPECT_EQ(browser.log, (Lines{"hide preview", "hide heart", "caption C:\\Docs", "hide preview", "hide heart",
                                  "caption C:\\Docs", "refresh", "hide preview", "hide heart", "caption C:\\Docs",
                                  "refresh"}));
    EXPECT_TRUE(app.refreshPending);
}

TEST_F(OpenRoutine, NothingToOpenClearsTheFileNameBoxAndRecordsNothing) {
    // No entry, a blank one and a list of file patterns all count as nothing to open. The display
    // steps still run and a refresh is still requested, but the routine ends before recording.
    for (const char* entry : {"", " ", "*.ex?;*zip;*.tx?"}) {
        SCOPED_TRACE(entry);
        browser.box = "something";
        browser.log.clear();
        app.refreshPending = false;
        open(entry);
        EXPECT_EQ(browser.log, (Lines{"hide preview", "hide heart", "caption C:\\Docs", "box="}));
        EXPECT_TRUE(app.refreshPending);
    }
    EXPECT_TRUE(subsystems.log.empty());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(OpenRoutine, ADirectoryEntryBecomesTheDirectoryListsPath) {
    std::filesystem::create_directories(docs() / "Games");
    std::filesystem::create_directories(c / "Tools");
    open("\\Games");
    EXPECT_EQ(dos::curDir(), "C:\\Docs\\Games");
    dos::chDir("C:\\");
    open("\\Tools");
    EXPECT_EQ(dos::curDir(), "C:\\Tools");
    EXPECT_EQ(subsystems.log, (Lines{"record \\Games", "record \\Tools"}));
    EXPECT_EQ(browser.log.back(), "dir C:\\Tools");
    // Index 3 is the first open's fourth line, after the two hide lines and the caption.
    EXPECT_EQ(browser.log[3], "dir C:\\Docs\\Games");
    // A directory that has gone is passed over.
    open("\\Gone");
    EXPECT_EQ(dos::curDir(), "C:\\Tools");
    EXPECT_TRUE(started().empty());
}

TEST_F(OpenRoutine, HyperlinksAreFollowedByTheirTargetsOwnExtension) {
    // The target is the text before the caret, and its own ending decides what happens next.
    // Chain.hyp points to another hyperlink, so it takes two steps to reach Readme.txt. The target
    // is passed on in the case the file gives it.
    writeFile(docs() / "Readme.hyp", "c:\\docs\\Readme.txt^Read me first\r\n");
    writeFile(docs() / "Chain.hyp", "C:\\Docs\\Readme.hyp^Again\r\n");
    writeFile(docs() / "Photo.hyp", "c:\\pics\\Cat.GIF^Work, old\r\n");  // the field ends at the comma
    writeFile(docs() / "Bare.hyp", "c:\\docs\\bare.doc\r\n");           // no caret: the whole line
    writeFile(docs() / "Pack.hyp", "d:\\far\\pack.zip^Pack\r\n");
    writeFile(docs() / "Comma.hyp", "c:\\docs\\a,b.txt^Comma target\r\n");  // the target keeps its comma
    open("Readme.hyp");
    open("Chain.hyp");
    open("Photo.hyp");
    open("Bare.hyp");
    open("Pack.hyp");
    open("Comma.hyp");
    EXPECT_EQ(started(), (Lines{"notepad c:\\docs\\Readme.txt", "notepad c:\\docs\\Readme.txt",
                                "notepad c:\\docs\\bare.doc", "C:\\Kvprog\\System\\kvorb.exe d:\\far\\pack.zip",
                                "notepad c:\\docs\\a,b.txt"}));
    // Only the hyperlink the user opened is recorded, never its target.
    EXPECT_EQ(subsystems.log, (Lines{"record Readme.hyp", "record Chain.hyp", "record Photo.hyp",
                                     "picture c:\\pics\\Cat.GIF", "record Bare.hyp", "record Pack.hyp",
                                     "record Comma.hyp"}));
}

TEST_F(OpenRoutine, AHyperlinkToADirectoryChangesDriveAndShowsIt) {
    std::filesystem::create_directories(d / "Games");
    // The target ends in a backslash, and the directory list receives it without that backslash.
    writeFile(docs() / "0Game.hyp", "d:\\games\\^My games\r\n");
    open("0Game.hyp");
    EXPECT_EQ(dos::curDrive(), 'D');
    EXPECT_EQ(dos::curDir(), "D:\\Games");
    EXPECT_EQ(browser.log.back(), "dir d:\\games");
    EXPECT_TRUE(started().empty());

    // A directory that has gone: the drive changes, the list stays.
    dos::chDrive("C");
    writeFile(docs() / "Gone.hyp", "d:\\gone\\^Gone\r\n");
    open("Gone.hyp");
    EXPECT_EQ(dos::curDir(), "D:\\Games");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(OpenRoutine, ALoopOfHyperlinksEndsAndAnUnreadableOneOpensNothing) {
    // A and B point at each other, with case that differs from the file names, and Self points at
    // itself. Following them must come to an end without a start or a message, and only the entry
    // the user opened is recorded.
    writeFile(docs() / "A.hyp", "c:\\docs\\b.hyp^B\r\n");
    writeFile(docs() / "B.hyp", "C:\\DOCS\\A.HYP^A\r\n");
    writeFile(docs() / "Self.hyp", "c:\\docs\\self.hyp^Me\r\n");
    writeFile(docs() / "Empty.hyp", "");
    open("A.hyp");
    open("Self.hyp");
    open("Empty.hyp");
    open("Missing.hyp");
    EXPECT_TRUE(script.events().empty());
    EXPECT_EQ(subsystems.log, (Lines{"record A.hyp", "record Self.hyp", "record Empty.hyp", "record Missing.hyp"}));
}

TEST_F(OpenRoutine, Error52EndsTheRoutineAndOtherErrorsAreIgnored) {
    // The error set here comes from recording the entry. File not found lets the open go on to
    // notepad; bad file name or number ends it before the start, so the list of starts stays the
    // same.
    subsystems.recordError = dos::errFileNotFound;
    open("Readme.txt");
    EXPECT_EQ(started(), Lines{"notepad Readme.txt"});

    subsystems.recordError = dos::errBadFileNameOrNumber;
    open("Report.doc");
    EXPECT_EQ(started(), Lines{"notepad Readme.txt"});

    // A program that cannot be started is ignored as well.
    subsystems.recordError = 0;
    // Programs opened directly fail silently, unlike files handed to a program by handToProgram,
    // where a failed start shows a message.
    script.FailStart("Gone.exe");
    open("Gone.exe");
    EXPECT_FALSE(script.starts().back().result.started());
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(OpenRoutine, TheOpenSubmenu) {
    // Index 1 reads the file named in the box, and a .txx file is unpacked before the reader gets
    // it. Index 2 passes the box's file to notepad, index 3 to write. Index 0 opens the selected
    // entry as the Open routine does, so Readme.txt is recorded while the box is empty.
    browser.box = "Story.txx";
    openMenuClick(1, app, browser, subsystems);
    browser.box = "Story.txt";
    openMenuClick(1, app, browser, subsystems);
    openMenuClick(2, app, browser, subsystems);
    openMenuClick(3, app, browser, subsystems);
    browser.box = "";
    openMenuClick(1, app, browser, subsystems);  // nothing to read
    browser.selected = "Readme.txt";
    openMenuClick(0, app, browser, subsystems);
    EXPECT_EQ(subsystems.log, (Lines{"unpack Story.txx", "reader Story.txx", "reader Story.txt", "record Readme.txt"}));
    EXPECT_EQ(started(), (Lines{"notepad Story.txt", "write Story.txt", "notepad Readme.txt"}));
    int deselected = 0;
    // Each matching line adds one; the six clicks leave five such lines.
    for (const auto& line : browser.log) deselected += line == "deselect 30";
    EXPECT_EQ(deselected, 5);
}

}  // namespace
}  // namespace kvml
