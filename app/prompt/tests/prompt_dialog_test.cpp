/*
 * Checks the dialog's functions without a window, by comparing the effects they return and the
 * state they leave behind. The fixture tests run promptOk either with the application's own
 * actions or with a local PromptActions whose lambdas record or force an outcome. A close-down
 * looks the same whether an action ran, failed or was not found, so those tests also look at
 * files, settings or a record of runs. The PromptButtons tests need no application and call the
 * text functions and the default button directly.
 */
#include "prompt/prompt_dialog.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "startup/setup_menu.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

using Effects = std::vector<PromptEffect>;

// Vectors compare element by element, so the order of the effects is checked along with their
// presence.
const Effects kCloseDown = {PromptEffect::ShowBrowserPage, PromptEffect::ShowMainMenus,
                            PromptEffect::HideCompressionMenu, PromptEffect::UnloadDialog};

class PromptDialog : public testing::Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        useProgramDirectory();
    }

    // Leaves every field but the title and the input empty, for tests that need no real opener.
    PromptFields titled(std::string title, std::string input) {
        PromptFields fields;
        fields.title = std::move(title);
        fields.input = std::move(input);
        return fields;
    }
};

// Goes the whole way from the opener to the stored result: the title that the opener sets has to
// select the matching action. The setting holds the text as typed, while the file holds it with CR
// LF added.
TEST_F(PromptDialog, UndeleteSetupStoresTheTypedProgram) {
    PromptOpening opening = undeleteSetup(app);
    opening.fields.input = "c:\\dos\\undelete.exe /all";
    EXPECT_EQ(promptOk(app, opening.fields, app.promptActions), kCloseDown);
    EXPECT_EQ(app.settings.undeleteProgram, "c:\\dos\\undelete.exe /all");
    EXPECT_EQ(readFile(program() / "kvundel.dat"), "c:\\dos\\undelete.exe /all\r\n");

    // The second question goes through the same action table, which shows that each title leads to
    // its own file and setting.
    opening = antiVirusSetup(app);
    opening.fields.input = "c:\\av\\scan.exe";
    EXPECT_EQ(promptOk(app, opening.fields, app.promptActions), kCloseDown);
    EXPECT_EQ(readFile(program() / "kvav.dat"), "c:\\av\\scan.exe\r\n");
    EXPECT_EQ(app.settings.antiVirusProgram, "c:\\av\\scan.exe");
    EXPECT_TRUE(script.events().empty());
}

// The opener leaves the input empty, so promptOk returns before it looks for an action. The
// refresh mark stays false because only promptUnload sets it here.
TEST_F(PromptDialog, EmptyInputKeepsTheDialogOpenAndRunsNothing) {
    PromptFields fields = undeleteSetup(app).fields;
    EXPECT_EQ(promptOk(app, fields, app.promptActions), Effects{PromptEffect::FocusInput});
    EXPECT_FALSE(std::filesystem::exists(program() / "kvundel.dat"));
    EXPECT_EQ(app.settings.undeleteProgram, "");
    EXPECT_FALSE(app.refreshPending);
}

TEST_F(PromptDialog, ActionsAreChosenByTheFirstFiveCharactersOfTheTitle) {
    PromptActions actions;
    std::vector<std::string> ran;
    actions.add(kPromptMake, [&](Application&, PromptFields& f) {
        ran.push_back("make " + f.input);
        return AfterAction::CloseDown;
    });
    // All three are cut to "Make ", including the one that is exactly five characters long.
    for (const char* title : {"Make Directory", "Make ", "Make it so"}) {
        PromptFields f = titled(title, "new");
        EXPECT_EQ(promptOk(app, f, actions), kCloseDown) << title;
    }
    EXPECT_EQ(ran.size(), 3u);

    // None of these begins with a prefix that has an action: OK only closes the dialog.
    for (const char* title : {"Make", "make Directory", "MakeDirectory", "", "Hello there"}) {
        PromptFields f = titled(title, "x");
        EXPECT_EQ(promptOk(app, f, actions), kCloseDown) << title;
    }
    // The count is still 3, which is what tells these titles from the ones above, as both loops
    // get the same effects. "Make" is too short to be looked up, "make " differs in case, and
    // "MakeDirectory" is cut to "MakeD".
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(entriesIn(program()), 0u);

    // Four and six characters are both refused. The length is tested before the map is touched, so
    // the empty action is not stored.
    EXPECT_THROW(actions.add("Make", {}), std::invalid_argument);
    EXPECT_THROW(actions.add("Make D", {}), std::invalid_argument);
}

// The effects alone cannot show that nothing ran, so the directory entries, the current path and
// the script's events are checked after the loop.
TEST_F(PromptDialog, TheOtherFeaturesTitlesDoNothingUntilTheirActionsAreAdded) {
    const std::filesystem::path before = std::filesystem::current_path();
    for (const char* title : {"Make Directory", "Delete files", "Move list files", "Copy list files", "Rename file",
                              "Hyperlink Rename", "Unscramble .zip", "Compress list files", "Password for a.zip"}) {
        PromptFields f = titled(title, "*.*");
        f.secondText = "C:\\Kvprog\\System\\file.txt";
        EXPECT_EQ(promptOk(app, f, app.promptActions), kCloseDown) << title;
    }
    EXPECT_EQ(entriesIn(program()), 0u);
    EXPECT_EQ(entriesIn(c / "Kvprog"), 1u);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(PromptDialog, AnErrorEndsTheActionAndTheDialogClosesSilently) {
    // Makes the real action work with a directory that does not exist; the check below shows that
    // it was not created on the way.
    app.programDirectory = "C:\\Gone";
    PromptFields f = titled("Anti-Virus Setup", "c:\\av\\scan.exe");
    EXPECT_EQ(promptOk(app, f, app.promptActions), kCloseDown);
    EXPECT_FALSE(std::filesystem::exists(c / "Gone"));

    PromptActions actions;
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not convert to a PromptAction.
    actions.add(kPromptRename, [](Application&, PromptFields&) -> AfterAction {
        throw dos::BasicError(dos::errFileAlreadyExists);
    });
    PromptFields r = titled("Rename file", "b.txt");
    EXPECT_EQ(promptOk(app, r, actions), kCloseDown);
    EXPECT_TRUE(script.events().empty());
}

TEST_F(PromptDialog, AnActionCanKeepTheDialogOpenForASecondQuestion) {
    PromptActions actions;
    // The fields are passed by reference, so what the first step keeps in keptName is still there
    // for the next press of OK.
    actions.add(kPromptCompress, [](Application&, PromptFields& f) {
        f.keptName = f.input;
        return AfterAction::StayOpen;
    });
    PromptFields f = titled("Compress list files", "C:\\out.zip");
    // An empty list gives the window nothing to do, not even a change of focus; it is not the same
    // as the {FocusInput} of an empty input.
    EXPECT_EQ(promptOk(app, f, actions), Effects{});
    EXPECT_EQ(f.keptName, "C:\\out.zip");
}

TEST_F(PromptDialog, CancelAndUnloadLeaveEverySettingAndFileAsItWas) {
    writeFile(program() / "kvundel.dat", "c:\\old.exe\r\n");
    app.settings.undeleteProgram = "c:\\old.exe";
    std::filesystem::create_directories(c / "Docs");
    dos::chDir("C:\\Docs");
    const PromptOpening opening = undeleteSetup(app);
    // Copied after the opener has run, so comparisons with it cover only the cancel and the
    // unload. The file is compared with the text written at the start and so covers the opener
    // too.
    const Application before = app;

    EXPECT_EQ(promptCancel(), Effects{PromptEffect::UnloadDialog});
    // The extra parentheses keep the preprocessor from splitting the braced list into two macro
    // arguments at its comma.
    EXPECT_EQ(promptUnload(app), (Effects{PromptEffect::ShowBrowserPage, PromptEffect::ShowMainWindow}));
    EXPECT_TRUE(app.refreshPending);
    EXPECT_EQ(readFile(program() / "kvundel.dat"), "c:\\old.exe\r\n");
    EXPECT_EQ(app.settings.undeleteProgram, before.settings.undeleteProgram);
    EXPECT_EQ(app.settings.antiVirusProgram, before.settings.antiVirusProgram);
    EXPECT_EQ(app.programDirectory, before.programDirectory);
    EXPECT_EQ(entriesIn(program()), 1u);
    EXPECT_TRUE(script.events().empty());
}

// The limit counts characters: seven two-byte letters fill 14 bytes but count as 7, so the "z" in
// the last check is still added.
TEST(PromptButtons, LetterButtonsStopAtTwelveCharacters) {
    std::string input;
    // The twelfth press finds 11 characters and still appends, which fills the field exactly.
    for (int i = 0; i < 12; ++i) input = promptLetter(input, "a");
    EXPECT_EQ(input, "aaaaaaaaaaaa");
    EXPECT_EQ(promptLetter(input, "b"), input);  // the thirteenth press changes nothing
    EXPECT_EQ(promptLetter("abcdefghijk", "\\"), "abcdefghijk\\");

    // Typed text is not limited, but the buttons add nothing to a longer field.
    const std::string typed = "C:\\a long typed name";
    EXPECT_EQ(promptLetter(typed, "x"), typed);
    // Characters, not bytes, are counted.
    EXPECT_EQ(promptLetter("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "z"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9z");
}

TEST(PromptButtons, AllFilesAndBackspace) {
    EXPECT_EQ(promptAllFiles(), "*.*");
    EXPECT_EQ(promptBackspace("abc"), "ab");
    // With one character left the cut is at index 0, which gives an empty text; the empty input
    // below returns before any index is worked out.
    EXPECT_EQ(promptBackspace("a"), "");
    EXPECT_EQ(promptBackspace(""), "");
    EXPECT_EQ(promptBackspace("caf\xC3\xA9"), "caf");  // a whole character goes
}

// Records the button after chosen steps and compares the whole sequence at the end; the latest
// call decides, whatever came before.
TEST(PromptButtons, TheDefaultButtonFollowsPaintsAndChanges) {
    using Button = PromptDefaultButton::Button;
    PromptDefaultButton def;
    std::vector<Button> seen;
    def.dialogPainted();  // first shown
    seen.push_back(def.current());
    def.inputChanged();  // a letter button
    seen.push_back(def.current());
    def.inputChanged();
    seen.push_back(def.current());
    def.dialogPainted();  // uncovered again
    seen.push_back(def.current());
    // Not recorded: it sets Ok first, so that PasswordNo is seen to replace Ok and not just
    // Cancel.
    def.inputChanged();
    def.passwordPanelPainted();
    seen.push_back(def.current());
    def.dialogPainted();
    seen.push_back(def.current());
    EXPECT_EQ(seen, (std::vector<Button>{Button::Cancel, Button::Ok, Button::Ok, Button::Cancel, Button::PasswordNo,
                                         Button::Cancel}));
}

}  // namespace
}  // namespace kvml
