/*
 * Checks the file menu's operations: rename, make directory, remove directory, delete files, and
 * starting the undelete, anti-virus and task programs. The prompting operations run in two steps:
 * an opening function fills the dialog's fields, then ok() types an input and runs the action
 * registered for that dialog. The others are called directly with the browser or the application.
 * Results are read from the disk, the current directory, the browser log and the script, which
 * supplies message box answers in advance and records boxes and program starts.
 */
#include "fileops/file_ops.h"

#include <gtest/gtest.h>

#include "file_ops_fixture.h"
#include "fileops/file_ops_handoffs.h"
#include "prompt/prompt_dialog.h"

namespace kvml {
namespace {

using testing::Lines;

class FileOperations : public testing::FileOps {
protected:
    void SetUp() override {
        FileOps::SetUp();
        // These are the actions ok() passes to promptOk, so they must be registered before a test
        // presses OK.
        addFileOpsPromptActions(app.promptActions);
    }

    // Presses OK on the dialog opened with `opening` after the user typed `input`.
    std::vector<PromptEffect> ok(PromptOpening opening, const std::string& input) {
        // The opening was taken by value, so a test can reuse one opening for several inputs.
        opening.fields.input = input;
        // An empty result means the dialog stays open; a result equal to promptCloseDown() means
        // it closes.
        return promptOk(app, opening.fields, app.promptActions);
    }
};

TEST_F(FileOperations, RenameOpensTheRightQuestion) {
    // With nothing selected there is nothing to rename, so no dialog opens.
    EXPECT_FALSE(renameOpening("", "").has_value());

    const auto file = renameOpening("Readme.txt", ".5\tReadme.txt");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->fields.title, "Rename file");
    EXPECT_EQ(file->fields.exampleCaption, "Old Name");
    EXPECT_EQ(file->fields.fieldLabel, "  New Name");
    EXPECT_EQ(file->fields.secondText, "Readme.txt");
    EXPECT_EQ(file->fields.input, "");
    EXPECT_FALSE(file->hideBrowserPage);

    // The leading backslash marks a directory entry and is not shown as part of the old name.
    EXPECT_EQ(renameOpening("\\Games", "\tGames")->fields.secondText, "Games");

    // For a link the old name is the row's text after the tab, not the .HYP file name.
    const auto link = renameOpening("Readme.HYP", "   <>\tRead me first");
    EXPECT_EQ(link->fields.title, "Hyperlink Rename");
    EXPECT_EQ(link->fields.exampleCaption, "Old name");
    EXPECT_EQ(link->fields.fieldLabel, "  New Name");
    EXPECT_EQ(link->fields.secondText, "Read me first");
}

TEST_F(FileOperations, RenameRenamesMovesOnTheDriveAndNeverReplaces) {
    writeFile(docs() / "old.txt", "one");
    writeFile(docs() / "taken.txt", "two");
    std::filesystem::create_directories(c / "Archive");
    std::filesystem::create_directories(docs() / "Games");

    EXPECT_EQ(ok(*renameOpening("Old.txt", ""), "new.txt"), promptCloseDown());
    EXPECT_EQ(readFile(docs() / "new.txt"), "one");

    // A full path as the new name moves the file, here from Docs to Archive, which must already
    // exist.
    ok(*renameOpening("New.txt", ""), "C:\\Archive\\kept.txt");
    EXPECT_EQ(readFile(c / "Archive" / "kept.txt"), "one");

    ok(*renameOpening("\\Games", ""), "Play");
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "Play"));

    // An existing name: the dialog closes without a message and both files stay.
    EXPECT_EQ(ok(*renameOpening("Play", ""), "taken.txt"), promptCloseDown());
    // The content is compared because a replaced file would still exist under this name.
    EXPECT_EQ(readFile(docs() / "taken.txt"), "two");
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "Play"));
    EXPECT_TRUE(script.events().empty());
}

TEST_F(FileOperations, MakeDirectoryRefusesLongNamesAndPeriodsAndStaysOpen) {
    const PromptOpening opening = makeDirectoryOpening("C:\\Docs");
    EXPECT_EQ(opening.fields.title, "Make Directory");
    EXPECT_EQ(opening.fields.exampleCaption, "In sub DIR");
    EXPECT_EQ(opening.fields.fieldLabel, "New directory");
    EXPECT_EQ(opening.fields.secondText, "C:\\Docs");

    // The last name is four backslashes and "games", 4 + 5 = 9 characters. It is refused although
    // "games" alone would fit, so the length is checked before leading backslashes are stripped.
    for (const char* name : {"ninechars", "a.b", ".", "\\\\\\\\games"}) {
        SCOPED_TRACE(name);
        // Each refusal shows one message box, so each pass queues one answer.
        script.Answer(basic::Button::Ok);
        EXPECT_TRUE(ok(opening, name).empty());  // the dialog stays open
    }
    for (const auto& box : script.messageBoxes()) {
        EXPECT_EQ(box.text, "   Directory length exceeds 8 character maximum or includes a period. Please redo.");
        EXPECT_EQ(box.title, "KV Marlin");
    }
    EXPECT_EQ(script.messageBoxes().size(), 4u);
    EXPECT_EQ(entriesIn(docs()), 0u);

    // Eight characters, counted as characters.
    EXPECT_EQ(ok(opening, "eightchr"), promptCloseDown());
    // These eight letters take 16 bytes in UTF-8, so a limit counted in bytes would refuse them.
    EXPECT_EQ(ok(opening, "ÄÖÜäöüßé"), promptCloseDown());
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "eightchr"));
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "ÄÖÜäöüßé"));
}

TEST_F(FileOperations, MakeDirectoryStripsLeadingBackslashesAndBlanks) {
    // The input is a backslash, a blank, a backslash and "new": both kinds of leading character
    // are stripped even when they alternate.
    ok(makeDirectoryOpening("C:\\Docs"), "\\ \\new");
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "new"));
    // The current directory moves together with the path given to the opening, so the new
    // directory belongs in the root.
    dos::chDir("C:\\");
    ok(makeDirectoryOpening("C:\\"), "  top");
    EXPECT_TRUE(std::filesystem::is_directory(c / "top"));
    // An existing directory closes the dialog silently.
    EXPECT_EQ(ok(makeDirectoryOpening("C:\\"), "top"), promptCloseDown());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(FileOperations, RemoveDirectoryOnlyWhenTheListShowsNoFile) {
    std::filesystem::create_directories(docs() / "Empty");
    // The directory is empty on disk; the refusal comes from the count the browser reports.
    browser.hiddenFiles = 1;
    browser.dirList = "C:\\Docs\\Empty";
    dos::chDir("C:\\Docs\\Empty");
    script.Answer(basic::Button::Ok);
    removeDirectory(browser);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text,
              "   This directory is not empty, only use this on empty directories. This is to make sure you know what "
              "you are deleting.");
    EXPECT_EQ(script.messageBoxes()[0].title, "Go File, delete, *.*");
    EXPECT_TRUE(std::filesystem::is_directory(docs() / "Empty"));
    // An empty log shows that the refusal came before any change to the lists.
    EXPECT_TRUE(browser.log.empty());

    browser.hiddenFiles = 0;
    removeDirectory(browser);
    EXPECT_FALSE(std::filesystem::exists(docs() / "Empty"));
    // The removed directory was the current one, so its parent has to take its place.
    EXPECT_EQ(dos::curDir(), "C:\\Docs");
    // The drive list is set before the directory list, and the refresh comes last, once both show
    // the parent.
    EXPECT_EQ(browser.log, (Lines{"drive C:\\Docs", "dir C:\\Docs", "refresh"}));
}

TEST_F(FileOperations, RemoveDirectoryLeavesADirectoryThatStillHoldsSomething) {
    // The hidden file count stays 0, so the check on the list passes and only the removal itself
    // can refuse. Sub and its file must survive, which rules out a recursive delete.
    writeFile(docs() / "Full" / "Sub" / "keep.txt", "keep");
    browser.dirList = "C:\\Docs\\Full";
    dos::chDir("C:\\Docs\\Full");
    removeDirectory(browser);
    EXPECT_EQ(readFile(docs() / "Full" / "Sub" / "keep.txt"), "keep");
    // The browser moves to the parent even though the directory could not be removed.
    EXPECT_EQ(dos::curDir(), "C:\\Docs");
    EXPECT_EQ(browser.log.back(), "refresh");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(FileOperations, DeleteFilesDeletesWhatMatchesInTheCurrentDirectoryOnly) {
    const PromptOpening opening = deleteFilesOpening();
    EXPECT_EQ(opening.fields.title, "Delete files");
    EXPECT_EQ(opening.fields.exampleCaption, "Example");
    EXPECT_EQ(opening.fields.fieldLabel, "File type");
    EXPECT_EQ(opening.fields.secondText, "*.txx");
    EXPECT_TRUE(opening.hideBrowserPage);

    // The first two match *.txx, ignoring case. c.txt has another extension, and d.txx.bak shows
    // that the pattern must cover the whole name.
    for (const char* name : {"a.txx", "B.TXX", "c.txt", "d.txx.bak"}) writeFile(docs() / name, "x");
    writeFile(docs() / "Sub" / "e.txx", "x");
    // One matching file below the current directory and one above it, to catch a delete that
    // strays either way.
    writeFile(c / "f.txx", "x");
    EXPECT_EQ(ok(opening, "*.txx"), promptCloseDown());
    EXPECT_FALSE(std::filesystem::exists(docs() / "a.txx"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "B.TXX"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "c.txt"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "d.txx.bak"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "Sub" / "e.txx"));

    // A pattern naming another directory deletes nothing there.
    for (const char* other : {"..\\*.txx", "C:\\*.txx", "Sub/*.txx", "C:*.txx"}) ok(opening, other);
    EXPECT_TRUE(std::filesystem::exists(c / "f.txx"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "Sub" / "e.txx"));
    // Nothing matching closes the dialog silently.
    EXPECT_EQ(ok(opening, "*.zzz"), promptCloseDown());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(FileOperations, UndeleteAndAntiVirusStartTheConfiguredProgramOrSayWhy) {
    // No program is configured yet, so each of the two calls shows a message and starts nothing.
    script.Answer(basic::Button::Ok);
    startUndelete(app);
    script.Answer(basic::Button::Ok);
    startAntiVirus(app);

    // The setting may hold arguments; the whole text is used as the command line.
    app.settings.undeleteProgram = "c:\\dosutil\\undel.exe /all";
    app.settings.antiVirusProgram = "c:\\dosutil\\av.exe";
    startUndelete(app);
    script.FailStart("c:\\dosutil\\av.exe");
    script.Answer(basic::Button::Ok);
    startAntiVirus(app);
    // The same command line started normally above; from here on it fails, which gives the
    // undelete program's own message.
    script.FailStart("c:\\dosutil\\undel.exe /all");
    script.Answer(basic::Button::Ok);
    startUndelete(app);

    startTasks();

    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "    No undelete program configured. See Setup/ File Utilities");
    EXPECT_EQ(boxes[0].title, "No 'un");
    EXPECT_EQ(boxes[1].text, "    No anti-virus program configured. See Setup/ File Utilities");
    EXPECT_EQ(boxes[1].title, "No see AV");
    // The anti-virus start failed first, so its message precedes the one for undelete.
    EXPECT_EQ(boxes[2].text,
              "    No anti-virus program found in where specified. Check Setup/Check on file menu against where program "
              "should be.");
    EXPECT_EQ(boxes[2].title, "KV Marlin");
    EXPECT_EQ(boxes[3].text,
              "    No undelete program found in where specified. Check Setup/Check on file menu against where program "
              "should be.");
    // Failed starts are recorded too: undelete appears twice, once started and once failed, and
    // taskman comes from startTasks.
    EXPECT_EQ(started(), (Lines{"c:\\dosutil\\undel.exe /all", "c:\\dosutil\\av.exe", "c:\\dosutil\\undel.exe /all",
                                "taskman"}));
    for (const auto& start : script.starts()) EXPECT_EQ(start.style, basic::WindowStyle::Normal);
}

}  // namespace
}  // namespace kvml
