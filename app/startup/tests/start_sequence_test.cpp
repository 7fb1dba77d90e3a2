/*
 * Checks how a start finds the program directory through KVML.ini and how a new KVML.ini gets
 * written. HomeDirectory tries the path rule without a fixture; the StartSequence tests lay out
 * files on scratch drives, queue answers for the expected boxes, run the stages or createKvmlIni,
 * and compare the Application, the current directory and the recorded boxes. Answers have to be
 * queued before the call that opens the box, and the fixture's TearDown fails a test whose script
 * has noted a problem.
 */
#include "startup/start_sequence.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

using testing::kProgram;
using testing::kWindows;

// Message texts are compared whole, so the leading blanks and the spacing between sentences count.
constexpr const char* kTitleNoIni =
    "   Cannot find the KVML.ini file in your windows directory.Use setup on main window to create a new KVML.ini "
    "file.";
constexpr const char* kMainNoIni =
    "  Setup file KVML.ini was not found in your windows directory. This file simply has a 1 line state saying "
    "where this programs files are. EXAMPLE: C:\\not\\kvm\\anymore. Run create new ini line from setup menu or "
    "create file with notepad yourself.";
constexpr const char* kNoSetupFiles =
    "   Setups files for this program were not found. Your KVML.ini file may be incorrect, use Setup on main "
    "window to change this file.";

// The main stage leaves these files in the directory it settles on. The tests do not create them
// beforehand, so finding them shows which directory was used.
constexpr const char* kSettingFiles[] = {"kvpsetup.dat", "kvundel.dat", "kvav.dat",
                                         "showext.dat",  "grabbag.dat", "newmenu.dat"};

class StartSequence : public testing::Startup {
protected:
    // The line is written as given: a test adds its own line end, and an empty string makes an
    // empty file.
    void writeIni(std::string_view line) { writeFile(windows() / "KVML.ini", line); }

    // Starts in C:\Start\Here, so that the title stage moves up to C:\Start.
    void startInSubdirectory() {
        std::filesystem::create_directories(c / "Start" / "Here");
        dos::chDir("C:\\Start\\Here");
    }

    // Both stages work on the same app, so programDirectory ends up as the main stage leaves it,
    // whatever the title stage put there.
    void bothStages() {
        runTitleStage(app, kWindows);
        runMainStage(app, kWindows);
    }
};

// In "C:\Kvprog\System\" the final backslash is skipped, the last one before it stands at index 9,
// and the text before that is "C:\Kvprog". In "C:\" the only backslash is the last character
// itself, so there is no home directory.
TEST(HomeDirectory, IsTheTextBeforeTheLastBackslashBeforeTheLastCharacter) {
    const struct {
        const char* program;
        std::optional<std::string> home;
    } cases[] = {
        {"C:\\Kvprog\\System", "C:\\Kvprog"},
        {"C:\\Kvprog\\System\\", "C:\\Kvprog"},  // the last character is never looked at
        {"C:\\A\\B\\C", "C:\\A\\B"},
        {"C:\\Kvprog", "C:"},
        {"C:\\Kvprog\\", "C:"},
        {"C:\\", std::nullopt},
        {"\\", std::nullopt},
        {"Kvprog", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& t : cases) EXPECT_EQ(homeDirectoryOf(t.program), t.home) << t.program;

    Application app;
    // A marker value: "C:\" yields no home directory, so deriveHomeDirectory has to leave the old
    // one standing. The second path does yield one and replaces it.
    app.homeDirectory = "C:\\Before";
    app.programDirectory = "C:\\";
    deriveHomeDirectory(app);
    EXPECT_EQ(app.homeDirectory, "C:\\Before");
    app.programDirectory = "D:\\Tools\\Kv\\";
    deriveHomeDirectory(app);
    EXPECT_EQ(app.homeDirectory, "D:\\Tools");
}

TEST_F(StartSequence, WithKvmlIniBothStagesFindTheProgramDirectoryAndComeBack) {
    writeIni("C:\\Kvprog\\System\r\n");
    std::filesystem::create_directories(program());
    startInSubdirectory();

    runTitleStage(app, kWindows);
    EXPECT_EQ(app.programDirectory, kProgram);
    EXPECT_EQ(dos::curDir(), "C:\\Start");  // the title stage moved up one directory

    std::string currentAtTargetList;
    // The function runs in the middle of the main stage and catches the directory that is current
    // then. After the return only the restored directory could be seen.
    runMainStage(app, kWindows, [&] { currentAtTargetList = dos::curDir(); });
    EXPECT_EQ(app.programDirectory, kProgram);
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");
    EXPECT_EQ(currentAtTargetList, kWindows);  // "\" is taken on the Windows directory's drive
    EXPECT_EQ(dos::curDir(), "C:\\Start");

    // No events means that neither stage opened a box or started a program.
    EXPECT_TRUE(script.events().empty());
    for (const char* name : kSettingFiles) {
        EXPECT_TRUE(std::filesystem::exists(program() / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(windows() / name)) << name;
    }
    // There was no newmenu.dat before this start, so these two entries are what a first start
    // supplies.
    EXPECT_EQ(app.settings.newMenu, (std::vector<std::string>{"^-", "^&Edit New menu items"}));
}

TEST_F(StartSequence, BothStagesRestoreTheDriveTheyStartedOn) {
    writeIni("C:\\Kvprog\\System\r\n");
    std::filesystem::create_directories(program());
    // The start drive differs from the program's drive C:, so coming back takes both the right
    // drive and the right directory. The title stage's step up turns D:\Work\Here into D:\Work.
    std::filesystem::create_directories(d / "Work" / "Here");
    dos::chDrive("D");
    dos::chDir("D:\\Work\\Here");

    bothStages();
    EXPECT_EQ(dos::curDrive(), 'D');
    EXPECT_EQ(dos::curDir(), "D:\\Work");
    EXPECT_EQ(app.programDirectory, kProgram);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(StartSequence, WithoutKvmlIniBothMessagesAppearInOrderAndTheWindowsDirectoryStandsIn) {
    startInSubdirectory();
    // One answer for each stage, since both report the missing file.
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);

    runTitleStage(app, kWindows);
    EXPECT_EQ(app.programDirectory, "C:\\Start");  // the directory the title stage came from
    runMainStage(app, kWindows);

    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kTitleNoIni);
    EXPECT_EQ(boxes[0].title, "Not in your windows dir");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_EQ(boxes[1].text, kMainNoIni);
    EXPECT_EQ(boxes[1].title, "I'm lost!");
    EXPECT_EQ(boxes[1].style, 0);

    // The start goes on with the Windows directory as the program directory.
    EXPECT_EQ(app.programDirectory, kWindows);
    EXPECT_EQ(app.homeDirectory, "C:");
    for (const char* name : kSettingFiles) EXPECT_TRUE(std::filesystem::exists(windows() / name)) << name;
    EXPECT_EQ(dos::curDir(), "C:\\Start");
    // The stages report the missing file but do not create it.
    EXPECT_FALSE(std::filesystem::exists(windows() / "KVML.ini"));
}

TEST_F(StartSequence, AnEmptyKvmlIniCountsAsMissingForTheMainStageOnly) {
    writeIni("");
    // A single answer is enough: the title stage accepts the empty file without a box, and only
    // the main stage complains.
    script.Answer(basic::Button::Ok);
    bothStages();
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "I'm lost!");
    EXPECT_EQ(app.programDirectory, kWindows);
}

TEST_F(StartSequence, AProgramDirectoryThatCannotBeEnteredIsReportedOnceByTheMainStage) {
    // Two ways to fail: a directory that does not exist on a present drive, and a drive letter the
    // fixture does not set up.
    for (const char* missing : {"C:\\Gone\\System", "Q:\\Kv\\System"}) {
        SCOPED_TRACE(missing);
        // A new Application for each path, so that the result of the first round cannot satisfy
        // the checks of the second.
        Application fresh;
        writeIni(std::string(missing) + "\r\n");
        script.Answer(basic::Button::Ok);
        // The script keeps its boxes across both rounds, so the checks count from here instead of
        // from zero.
        const std::size_t before = script.messageBoxes().size();

        runTitleStage(fresh, kWindows);
        EXPECT_EQ(script.messageBoxes().size(), before);  // the title stage ignores it
        EXPECT_EQ(fresh.programDirectory, "C:\\");        // and falls back to where it came from

        runMainStage(fresh, kWindows);
        const auto boxes = script.messageBoxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, kNoSetupFiles);
        EXPECT_EQ(boxes.back().title, "");
        EXPECT_EQ(boxes.back().style, 0);
        // The main stage keeps the path from the file even though it could not be entered; it does
        // not put the Windows directory in its place as it does for a missing file.
        EXPECT_EQ(fresh.programDirectory, missing);
        EXPECT_EQ(dos::curDrive(), 'C');
        EXPECT_EQ(dos::curDir(), "C:\\");
    }
    EXPECT_FALSE(std::filesystem::exists(c / "Gone"));
}

TEST_F(StartSequence, TheProgramDirectoryEndsAtAComma) {
    // Reading stops at the comma, so "C:\A,B" becomes "C:\A", and the home directory derived from
    // that is "C:".
    writeIni("C:\\A,B\r\n");
    std::filesystem::create_directories(c / "A");
    bothStages();
    EXPECT_EQ(app.programDirectory, "C:\\A");
    EXPECT_EQ(app.homeDirectory, "C:");
    EXPECT_TRUE(std::filesystem::exists(c / "A" / "kvpsetup.dat"));
    EXPECT_TRUE(script.events().empty());
}

TEST_F(StartSequence, ATrailingBackslashGivesTheSameHomeDirectory) {
    writeIni("C:\\Kvprog\\System\\\r\n");
    std::filesystem::create_directories(program());
    bothStages();
    // The backslash stays in programDirectory. The home directory comes out the same because its
    // rule skips the last character, and the setting files still land in the right place.
    EXPECT_EQ(app.programDirectory, "C:\\Kvprog\\System\\");
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");
    EXPECT_TRUE(std::filesystem::exists(program() / "newmenu.dat"));
    EXPECT_EQ(app.settings.newMenu.size(), 2u);
}

TEST_F(StartSequence, CreateNewKvmlIniWritesTheAnswerAndUsesItAtOnce) {
    writeFile(windows() / "kvml.ini", "C:\\Old\r\n");  // the existing file, in another case
    std::filesystem::create_directories(c / "Docs");
    dos::chDir("C:\\Docs");
    app.programDirectory = "C:\\Old";
    app.homeDirectory = "C:";
    script.AnswerInput("D:\\Progs\\Kv");

    createKvmlIni(app, kWindows);

    const auto asked = script.inputBoxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Which drive and directory is the KV programs in?\nEXAMPLE: C:\\Kvprog\\System");
    EXPECT_EQ(asked[0].title, "Directory of KV programs");
    EXPECT_EQ(asked[0].defaultText, "");
    EXPECT_EQ(readFile(windows() / "kvml.ini"), "D:\\Progs\\Kv\r\n");
    // Still one entry: the answer went into the existing kvml.ini, and no second file named
    // KVML.ini appeared beside it.
    EXPECT_EQ(entriesIn(windows()), 1u);
    EXPECT_EQ(app.programDirectory, "D:\\Progs\\Kv");
    EXPECT_EQ(app.homeDirectory, "C:");  // until the next start
    EXPECT_EQ(dos::curDir(), "C:\\Docs");

    // The next start reads it back.
    std::filesystem::create_directories(d / "Progs" / "Kv");
    // A fresh Application knows nothing of the answer, so the directory can only come from the
    // file.
    Application next;
    runMainStage(next, kWindows);
    EXPECT_EQ(next.programDirectory, "D:\\Progs\\Kv");
    EXPECT_EQ(next.homeDirectory, "D:\\Progs");
}

TEST_F(StartSequence, CreateNewKvmlIniWithoutAnAnswerChangesNothing) {
    app.programDirectory = "C:\\Old";
    // The empty answer serves the first call, made with no file present; the cancel serves the
    // second, made with a file that must keep its contents.
    script.AnswerInput("");
    script.CancelInput();
    createKvmlIni(app, kWindows);
    EXPECT_FALSE(std::filesystem::exists(windows() / "KVML.ini"));

    writeFile(windows() / "KVML.ini", "C:\\Old\r\n");
    createKvmlIni(app, kWindows);
    EXPECT_EQ(readFile(windows() / "KVML.ini"), "C:\\Old\r\n");
    EXPECT_EQ(app.programDirectory, "C:\\Old");
    EXPECT_EQ(script.inputBoxes().size(), 2u);
}

TEST_F(StartSequence, CreateNewKvmlIniThatCannotBeWrittenSaysSoAndKeepsTheProgramDirectory) {
    std::filesystem::create_directories(windows() / "KVML.ini");  // a directory where the file should be
    app.programDirectory = "C:\\Old";
    script.AnswerInput("D:\\Progs\\Kv");
    script.Answer(basic::Button::Ok);

    createKvmlIni(app, kWindows);

    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "   The KVML.ini file could not be written in your windows directory. The programs are still looked "
              "for where they were.");
    EXPECT_EQ(boxes[0].title, "Not in your windows dir");
    // The answer is taken over only when the file could be written, so the running program keeps
    // the directory it had.
    EXPECT_EQ(app.programDirectory, "C:\\Old");
    EXPECT_TRUE(std::filesystem::is_directory(windows() / "KVML.ini"));
}

TEST_F(StartSequence, CreateNewKvmlIniRefusesADirectoryWithACommaThatTheNextStartWouldCutShort) {
    writeIni("C:\\Old\r\n");
    app.programDirectory = "C:\\Old";
    // Written out, this answer would be read back as "C:\A", as TheProgramDirectoryEndsAtAComma
    // shows, so it is refused before the file is touched.
    script.AnswerInput("C:\\A,B");
    script.Answer(basic::Button::Ok);

    createKvmlIni(app, kWindows);

    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "   KVML.ini cannot hold a directory with a comma in its name. Nothing was changed.");
    EXPECT_EQ(boxes[0].title, "Directory of KV programs");
    EXPECT_EQ(readFile(windows() / "KVML.ini"), "C:\\Old\r\n");
    EXPECT_EQ(app.programDirectory, "C:\\Old");
}

}  // namespace
}  // namespace kvml
