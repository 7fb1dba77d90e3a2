/*
 * Tests the commands of the Setup menu, which rewrite one setting file, show or ask something, or
 * start Notepad. The program directory is C:\Kvprog\System while C:\Docs is current, so a test can
 * tell where a file was written and which directory a command leaves behind. Answers to boxes are
 * queued in the script before the command runs. The extension, grab bag, undelete and anti-virus
 * commands also change app.settings at once, while the colour mode waits for the next start.
 */
#include "startup/setup_menu.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "startup/setting_files.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

using testing::kProgram;

class SetupMenu : public testing::Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        useProgramDirectory();
        std::filesystem::create_directories(c / "Docs");
        dos::chDir("C:\\Docs");  // the browsed directory
    }
};

TEST_F(SetupMenu, ExtensionSetupOpensInNotepadAndAFailedStartIsIgnored) {
    loadExtensionSetupIntoNotepad(app);
    // Set after the first call, so that the same command line succeeds once and then fails.
    script.FailStart("notepad C:\\Kvprog\\System\\kvmprint.dat");
    loadExtensionSetupIntoNotepad(app);
    const auto starts = script.starts();
    // A start that fails is recorded as well, so both calls are counted.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].commandLine, "notepad C:\\Kvprog\\System\\kvmprint.dat");
    EXPECT_EQ(starts[0].style, basic::WindowStyle::Normal);
    EXPECT_FALSE(starts[1].result.started());
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(SetupMenu, ColourModeIsWrittenForTheNextStartAndTheBrowsedDirectoryComesBack) {
    std::filesystem::create_directories(d / "Pics");
    // Each pair holds a mode and the entire file expected for it. The three old lines must be
    // gone, as the file is written afresh and not added to.
    for (const auto& [mode, bytes] : {std::pair{ColourMode::Colors256, "2\r\n"}, std::pair{ColourMode::Bit24, "t\r\n"}}) {
        SCOPED_TRACE(bytes);
        writeFile(program() / "kvpsetup.dat", "t\r\n2\r\nt\r\n");
        dos::chDir(kProgram);  // where an earlier command may have left it
        script.Answer(basic::Button::Ok);
        // The browsed directory is handed in, since the current one may be another by now. It lies
        // on D: while C: is current, so both the drive and the directory have to be changed.
        setColourMode(app, mode, "D:\\Pics");
        EXPECT_EQ(readFile(program() / "kvpsetup.dat"), bytes);
        EXPECT_EQ(dos::curDrive(), 'D');
        EXPECT_EQ(dos::curDir(), "D:\\Pics");
        const auto box = script.messageBoxes().back();
        EXPECT_EQ(box.text, "  Program must be restarted for change to be completed.");
        EXPECT_EQ(box.title, "KV Marlin");
        EXPECT_EQ(box.style, 0);
    }
    EXPECT_EQ(app.settings.colourMode, "");  // the running program keeps the mode read at start
}

TEST_F(SetupMenu, ColourModeStillReportsWhenTheProgramDirectoryIsGone) {
    // This directory does not exist, so the file cannot be written. The command goes on all the
    // same: it shows its message, makes the browsed directory current and creates nothing.
    app.programDirectory = "C:\\Gone";
    script.Answer(basic::Button::Ok);
    setColourMode(app, ColourMode::Colors256, "C:\\Docs");
    EXPECT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(dos::curDir(), "C:\\Docs");
    EXPECT_FALSE(std::filesystem::exists(c / "Gone"));
}

TEST_F(SetupMenu, ShowExtensionsTogglesAndWritesYesOrNo) {
    std::filesystem::create_directories(c / "Other");
    // The result is the new state. Extensions are shown by default, so the first call turns them
    // off and writes "no".
    EXPECT_FALSE(toggleShowExtensions(app, "C:\\Other"));
    EXPECT_FALSE(app.settings.showExtensions);
    EXPECT_EQ(readFile(program() / "showext.dat"), "no\r\n");
    EXPECT_EQ(dos::curDir(), "C:\\Other");

    EXPECT_TRUE(toggleShowExtensions(app, "C:\\Docs"));
    EXPECT_TRUE(app.settings.showExtensions);
    EXPECT_EQ(readFile(program() / "showext.dat"), "yes\r\n");
    EXPECT_EQ(dos::curDir(), "C:\\Docs");
    EXPECT_TRUE(script.events().empty());

    // What was written is what the next start reads.
    toggleShowExtensions(app, "C:\\Docs");
    Application next;
    // The third toggle left "no" in the file. The read looks in the current directory, which the
    // toggle has just set to C:\Docs.
    dos::chDir(kProgram);
    readSettingFiles(next);
    EXPECT_FALSE(next.settings.showExtensions);
}

TEST_F(SetupMenu, LongFilenamesGetAPlainMessageAndNothingChanges) {
    script.Answer(basic::Button::Ok);
    enableLongFilenames();
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The search leaves out the first letter, so the test does not depend on whether it is a
    // capital.
    EXPECT_NE(boxes[0].text.find("ong file names are not supported"), std::string::npos);
    EXPECT_EQ(boxes[0].title, "KV Marlin");
    EXPECT_EQ(boxes[0].style, 0);
    // The fixture starts with an empty program directory, so zero entries mean that no setting
    // file was written.
    EXPECT_EQ(entriesIn(program()), 0u);
}

TEST_F(SetupMenu, CheckShowsEachValueOrSaysNoneConfigured) {
    app.settings.undeleteProgram = "c:\\dos\\undelete.exe /list";
    app.settings.grabBagDirectory = "";
    app.settings.antiVirusProgram = "";
    // Item 0 shows the program directory and item 1 the undelete program. An empty value changes
    // the title as well as the text, as items 2 and 3 show.
    const struct {
        int item;
        const char* text;
        const char* title;
    } cases[] = {
        {0, "C:\\Kvprog\\System", "KV Marlin"},
        {1, "c:\\dos\\undelete.exe /list", "KV Marlin"},
        {2, "None configured", "Say what?"},
        {3, "None configured", "Say what?"},
    };
    for (const auto& t : cases) {
        script.Answer(basic::Button::Ok);
        showCheck(app, t.item);
        const auto box = script.messageBoxes().back();
        EXPECT_EQ(box.text, t.text) << t.item;
        EXPECT_EQ(box.title, t.title) << t.item;
        EXPECT_EQ(box.style, 0);
    }
    // With a value set, item 3 shows the grab bag directory instead of the fallback text.
    app.settings.grabBagDirectory = "C:\\Grab";
    script.Answer(basic::Button::Ok);
    showCheck(app, 3);
    EXPECT_EQ(script.messageBoxes().back().text, "C:\\Grab");
    // Four rows and this last call, with one box each.
    EXPECT_EQ(script.messageBoxes().size(), 5u);
}

TEST_F(SetupMenu, GrabBagDirectoryIsCreatedAndStored) {
    script.AnswerInput("C:\\Grab");
    setGrabBagDirectory(app);
    const auto asked = script.inputBoxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt,
              "Enter drive and directory for your grab bag files, if your chosen directory does not exist I will "
              "create it.\tEXAMPLE:  c:\\grabbag");
    EXPECT_EQ(asked[0].title, "Grab bag directory");
    EXPECT_EQ(asked[0].defaultText, "");
    EXPECT_TRUE(std::filesystem::is_directory(c / "Grab"));
    // The answer is stored as it was typed, followed by a line end, in the program directory,
    // although C:\Docs is current.
    EXPECT_EQ(readFile(program() / "grabbag.dat"), "C:\\Grab\r\n");
    EXPECT_EQ(app.settings.grabBagDirectory, "C:\\Grab");
    EXPECT_EQ(dos::curDir(), "C:\\Docs");

    // An existing directory, and one whose parent is missing: the setting is stored all the same.
    script.AnswerInput("c:\\grab");
    setGrabBagDirectory(app);
    EXPECT_EQ(readFile(program() / "grabbag.dat"), "c:\\grab\r\n");
    // Only the last directory of a path is created. With C:\No missing nothing is made, but the
    // answer is still stored.
    script.AnswerInput("C:\\No\\Grab");
    setGrabBagDirectory(app);
    EXPECT_FALSE(std::filesystem::exists(c / "No"));
    EXPECT_EQ(readFile(program() / "grabbag.dat"), "C:\\No\\Grab\r\n");
    EXPECT_EQ(app.settings.grabBagDirectory, "C:\\No\\Grab");

    // A relative answer is made under the current directory.
    script.AnswerInput("Bag");
    setGrabBagDirectory(app);
    // The directory has to be made while C:\Docs is current; from the program directory, "Bag"
    // would end up there.
    EXPECT_TRUE(std::filesystem::is_directory(c / "Docs" / "Bag"));
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(SetupMenu, GrabBagDirectoryWithoutAnAnswerChangesNothing) {
    writeFile(program() / "grabbag.dat", "C:\\Old\r\n");
    app.settings.grabBagDirectory = "C:\\Old";
    // The two calls below take these in order: first an empty answer, then a cancelled box. Both
    // must leave the file and the setting alone.
    script.AnswerInput("");
    script.CancelInput();
    setGrabBagDirectory(app);
    setGrabBagDirectory(app);
    EXPECT_EQ(readFile(program() / "grabbag.dat"), "C:\\Old\r\n");
    EXPECT_EQ(app.settings.grabBagDirectory, "C:\\Old");
    EXPECT_EQ(entriesIn(c / "Docs"), 0u);
}

TEST_F(SetupMenu, UndeleteAndAntiVirusFillThePromptInTheProgramDirectory) {
    // Nothing is stored yet: the call returns the texts for the prompt and leaves the program
    // directory current, unlike the commands that come back to the browsed one.
    const PromptOpening undelete = undeleteSetup(app);
    EXPECT_EQ(dos::curDir(), kProgram);
    EXPECT_EQ(undelete.fields.title, "Undelete Setup");
    EXPECT_EQ(undelete.fields.exampleCaption, "EXAMPLE");
    EXPECT_EQ(undelete.fields.fieldLabel, "  Program");
    EXPECT_EQ(undelete.fields.secondText, "c:\\dosutil\\myundelete.exe");
    EXPECT_EQ(undelete.fields.input, "");
    EXPECT_FALSE(undelete.hideBrowserPage);

    // Moves away again, so that the next check proves that antiVirusSetup changes the directory by
    // itself.
    dos::chDir("C:\\Docs");
    const PromptOpening av = antiVirusSetup(app);
    EXPECT_EQ(dos::curDir(), kProgram);
    EXPECT_EQ(av.fields.title, "Anti-Virus Setup");
    EXPECT_EQ(av.fields.exampleCaption, "EXAMPLE");
    EXPECT_EQ(av.fields.fieldLabel, "  Program");
    EXPECT_EQ(av.fields.secondText, "c:\\dosutil\\myav.exe");
    EXPECT_EQ(av.fields.input, "");
    // The one flag in which the two prompts differ: undelete leaves the browser page visible.
    EXPECT_TRUE(av.hideBrowserPage);
}

TEST_F(SetupMenu, StoringTheProgramsRewritesTheirFiles) {
    // Two old lines, to show that storing replaces the whole file.
    writeFile(program() / "kvundel.dat", "old\r\nlines\r\n");
    storeUndeleteProgram(app, "c:\\dos\\undelete.exe /all");
    storeAntiVirusProgram(app, "c:\\av\\scan.exe");
    EXPECT_EQ(readFile(program() / "kvundel.dat"), "c:\\dos\\undelete.exe /all\r\n");
    EXPECT_EQ(readFile(program() / "kvav.dat"), "c:\\av\\scan.exe\r\n");
    EXPECT_EQ(app.settings.undeleteProgram, "c:\\dos\\undelete.exe /all");
    EXPECT_EQ(app.settings.antiVirusProgram, "c:\\av\\scan.exe");

    app.programDirectory = "C:\\Gone";
    // Unlike setColourMode, storing passes the error on, so a caller has to be ready for it.
    EXPECT_THROW(storeAntiVirusProgram(app, "x"), dos::BasicError);
}

}  // namespace
}  // namespace kvml
