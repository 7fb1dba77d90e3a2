// The main window's behaviour: the load, hints, pressed buttons, ending the program, the commands
// of the Help, Tasks, Setup, New and CD menus, the centre area, the page scroller and the status
// line.
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include "dos/current_dir.h"
#include "frm_opensave_fixture.h"
#include "ui/label.h"
#include "ui/picture_button.h"
#include "ui/twips.h"
#include "windows/about_box.h"
#include "windows/form2.h"

namespace kvml::testing {
namespace {

using MainTest = MainWindowTest;

// The cast is unchecked, so this may be given only widgets that really are ui::Label; find()
// returns them as plain QWidget.
QString caption(QWidget* label) { return static_cast<ui::Label*>(label)->caption(); }

// ---- load ----

TEST_F(MainTest, LoadReadsTheProgramDirectoryAndMarksARefresh) {
    EXPECT_EQ(app.programDirectory, "C:\\Kvprog\\System");
    // The home directory is the parent of the program directory: C:\Kvprog\System gives C:\Kvprog.
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");
    EXPECT_EQ(find("Dir1")->property("Path").toString(), QLatin1String("C:\\"));
    EXPECT_EQ(dos::curDir(), "C:\\");  // back where the load started
    // The fixture writes only KVML.ini, so this file can only have been made by the load.
    EXPECT_TRUE(std::filesystem::exists(program / "newmenu.dat"));
    EXPECT_TRUE(script.events().empty());

    // Loading and showing leave the refresh pending. The activation handler is called directly, so
    // the result does not depend on the window system giving the window focus.
    EXPECT_TRUE(app.refreshPending);
    window->Form_Activate();
    EXPECT_FALSE(app.refreshPending);
}

// The answer has to be queued in prepare(), because the box appears during the load, before the
// test body runs.
class LoadWithoutIniTest : public MainWindowTest {
protected:
    void prepare() override {
        std::filesystem::remove(windows / "KVML.ini");
        script.Answer(basic::Button::Ok);
    }
};

// `kvml FILE`: the main window opens the file once it has loaded, as a double-click would.
class StartWithFileTest : public MainWindowTest {
protected:
    // The start fields of app are set here because the load reads them. The extension setup holds
    // a program line followed by an extension line, and this pair makes notepad the program for
    // .txt.
    void prepare() override {
        writeFile(program / "kvmprint.dat", "notepad\r\n.txt\r\n");
        std::filesystem::create_directories(c / "My Docs");
        writeFile(c / "My Docs" / "Letter one.txt", "hello");
        app.startDirectory = "C:\\My Docs";
        app.startOpen = "C:\\My Docs\\Letter one.txt";
    }
};

// The file is opened by the load in SetUp, so the test body only looks at what was recorded.
TEST_F(StartWithFileTest, OpensTheFileOnceLoadedAndBrowsesItsDirectory) {
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].commandLine.find("Letter one.txt"), std::string::npos) << starts[0].commandLine;
    // A result of 0 from rfind with position 0 means the command line starts with this text; the
    // file name is looked for separately, anywhere in the line.
    EXPECT_EQ(starts[0].commandLine.rfind("notepad ", 0), 0u) << starts[0].commandLine;
    // The request is cleared once it is served, so the file is opened a single time.
    EXPECT_TRUE(app.startOpen.empty());
    EXPECT_EQ(browserPart().lblOpenSave[2].caption(), QStringLiteral("C:\\My Docs"));
}

// With no KVML.ini to read, the program directory falls back to the Windows directory, after one
// box that tells the user.
TEST_F(LoadWithoutIniTest, SaysSoAndTakesTheWindowsDirectory) {
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "I'm lost!");
    EXPECT_EQ(app.programDirectory, "C:\\WINDOWS");
    EXPECT_TRUE(script.problems().empty());
}

// ---- hints ----

TEST_F(MainTest, EachButtonWritesItsHint) {
    // The position in this array is the button's index, so entry 5 is the hint of Image1(5). The
    // order must follow the buttons.
    const char* const kHints[] = {
        "Backout one folder or directory",
        "Open selected program, file or directory",
        "View items of ZIP, ARJ, etc. or preview text",
        "Create new folder or directory",
        "Remove a directory from drive",
        "Rename a file or directory",
        "Decompress a ZIP, ARC, LZH, etc. file",
        "Breakup ANY file, binary or text",
        "Merge broken up files into whole",
        "UUE encode a file for mailing",
        "UUE decode a file received",
        "Extract UUE files from online log",
        "Exit the program",
        "Access list of last opened files",
        "Goto favorite files or directories",
        "Return to the home directory",
    };
    QWidget* hint = find("Label13");
    for (int index = 0; index <= 15; ++index) {
        move(find(QStringLiteral("Image1(%1)").arg(index)), {3, 3});
        EXPECT_EQ(caption(hint), QLatin1String(kHints[index])) << index;
    }
}

TEST_F(MainTest, HomeButtonHintSaysWhetherTheHomeDirectoryIsBrowsed) {
    QWidget* home = find("Image1(15)");
    move(home, {3, 3});
    // The load starts in C:\, which is not the home directory, so the hint offers to go there.
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Return to the home directory"));
    // The home directory is C:\Kvprog; the directory list shows it as the host spells it.
    dos::chDir("C:\\KVPROG");
    move(home, {4, 4});
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Return from the home directory"));
    // Only the home directory itself counts. In its subdirectory SYSTEM the hint is again the one
    // for going home.
    dos::chDir("C:\\KVPROG\\SYSTEM");
    move(home, {3, 3});
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Return to the home directory"));
}

// lblBack stands for Image1(0) and lblOpen for Image1(1). A move over the label writes the
// button's hint, and a press on it changes the bevel of the button, not of the label.
TEST_F(MainTest, CaptionLabelsActAsTheirButtons) {
    QWidget* hint = find("Label13");
    move(find("lblBack"), {2, 2});
    EXPECT_EQ(caption(hint), QLatin1String("Backout one folder or directory"));
    move(find("lblOpen"), {2, 2});
    EXPECT_EQ(caption(hint), QLatin1String("Open selected program, file or directory"));

    auto* open = find<ui::PictureButton>("Image1(1)");
    press(find("lblOpen"), {2, 2});
    EXPECT_EQ(open->bevel(), ui::Bevel::Inset);
    release(find("lblOpen"), {2, 2});
    EXPECT_EQ(open->bevel(), ui::Bevel::Raised);

    auto* back = find<ui::PictureButton>("Image1(0)");
    press(back, middle(back));
    EXPECT_EQ(back->bevel(), ui::Bevel::Inset);
    release(back, middle(back));
    EXPECT_EQ(back->bevel(), ui::Bevel::Raised);
}

TEST_F(MainTest, HintStaysOverElementsWithoutOneAndGoesOverBackgrounds) {
    QWidget* hint = find("Label13");
    const QString rename = QStringLiteral("Rename a file or directory");
    for (const char* without : {"lblSizeAllCaption", "Image2", "txtOpenSave", "drvopensave", "lblOpenSave(2)"}) {
        // Every round first puts a known hint in the line, so finding that same text after the
        // second move shows that the element left it alone.
        move(find("Image1(5)"), {3, 3});
        move(find(QLatin1String(without)), {2, 2});
        EXPECT_EQ(caption(hint), rename) << without;
    }

    // The page background, the file list and the logo panel's background clear the line.
    QWidget* page = find("main");
    // The point is given in twips and turned into pixels. The assertion after it stops the test if
    // a control ever covers the spot, as the move would then no longer be over bare background.
    const QPoint bare = ui::toPixels(QPoint(6900, 500));
    ASSERT_EQ(page->childAt(bare), nullptr);
    move(find("Image1(5)"), {3, 3});
    move(page, bare);
    EXPECT_EQ(caption(hint), QString());

    move(find("Image1(5)"), {3, 3});
    // A list widget gets its mouse events through its viewport, so the move is sent there and not
    // to the list itself.
    move(find<QListWidget>("List5")->viewport(), {20, 20});
    EXPECT_EQ(caption(hint), QString());

    move(find("Image1(5)"), {3, 3});
    move(find("picLogo"), {3, 3});
    EXPECT_EQ(caption(hint), QString());
}

TEST_F(MainTest, OtherElementsWriteTheirHints) {
    const struct {
        const char* element;
        const char* hint;
    } kHints[] = {
        {"lblPassword", "Switch to password compressed files"},
        {"lblLogoK", "Left click for move/copy, right for Load2"},
        {"lblLogoV", "Left click for move/copy, right for Load2"},
        {"lblDropClose", "Close this list window"},
        {"lblCloseDirList", "Close this window, bring logo back"},
        {"lblDropMerge", "Begin merging these files in order"},
        {"Label58", "If playing a file, click pauses, double stops"},
        {"pic", "Drop file here to erase or click instead"},
        {"lblShowFiles", "Select files to view by type or extension"},
    };
    QWidget* hint = find("Label13");
    for (const auto& expected : kHints) {
        // The line is blanked before each move, so text left by the previous element cannot pass.
        // This matters for lblLogoK and lblLogoV, which share one hint.
        static_cast<ui::Label*>(hint)->setCaption(QString());
        move(find(QLatin1String(expected.element)), {2, 2});
        EXPECT_EQ(caption(hint), QLatin1String(expected.hint)) << expected.element;
    }
    static_cast<ui::Label*>(hint)->setCaption(QString());
    move(find<QListWidget>("lstDrop")->viewport(), {5, 5});
    EXPECT_EQ(caption(hint), QLatin1String("Drop files here to add"));

    // The archive page's buttons write into the page's own hint line.
    const char* const kArchiveHints[] = {
        "Open or play selected program or file", "Remove a file from the compressed file",
        "Delete a file from compr. file and drive", "Save any file changes before repacking",
        "Repack the contents of this compressed file"};
    for (int i = 1; i <= 5; ++i) {
        // The buttons count from 1 and the array from 0, so cmdArchive(1) is checked against
        // kArchiveHints[0].
        move(find(QStringLiteral("cmdArchive(%1)").arg(i)), {5, 5});
        EXPECT_EQ(caption(find("lblArchiveHint")), QLatin1String(kArchiveHints[i - 1]));
    }
    // The main hint line still holds the drop list's text, which shows that the archive buttons
    // did not write to it.
    EXPECT_EQ(caption(hint), QLatin1String("Drop files here to add"));
}

// The caption shows the present mode and the hint offers the other one. After the first click the
// caption is PW and the hint names the way back to non-password files; the second click restores
// both.
TEST_F(MainTest, PasswordSwitchTogglesItsCaptionAndHint) {
    QWidget* password = find("lblPassword");
    click(password, {2, 2});
    EXPECT_EQ(caption(password), QLatin1String("PW"));
    move(password, {2, 2});
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Switch to non-password files"));
    click(password, {2, 2});
    EXPECT_EQ(caption(password), QLatin1String("NP"));
    move(password, {2, 2});
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Switch to password compressed files"));
}

// ---- pressed buttons and ending ----

TEST_F(MainTest, PressShowsThePressedTwinAndReleaseHidesIt) {
    // Image7(n) is the pressed picture of Image1(n) and must lie exactly over it, hence the
    // comparison of geometry. isHidden() asks about the twin's own flag, whatever the state of its
    // parents.
    auto* button = find<ui::PictureButton>("Image1(5)");
    QWidget* twin = find("Image7(5)");
    press(button, middle(button));
    EXPECT_FALSE(twin->isHidden());
    EXPECT_EQ(twin->geometry(), button->geometry());
    release(button, middle(button));
    EXPECT_TRUE(twin->isHidden());

    // Another button's press shows only its own twin.
    press(find("Image1(13)"), {3, 3});
    EXPECT_FALSE(find("Image7(13)")->isHidden());
    EXPECT_TRUE(twin->isHidden());
    release(find("Image1(13)"), {3, 3});
    EXPECT_TRUE(find("Image7(13)")->isHidden());
}

// Notes whether the exit button's twin was up when the window went away.
class TwinAtHide : public QObject {
public:
    // The twin's state has to be caught at the moment the window hides, because afterwards the
    // order of the two steps can no longer be seen.
    explicit TwinAtHide(QWidget* twin) : twin_(twin) {}
    bool hidden = false;
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only the first hide is noted, so a later one cannot overwrite the answer. seen tells a
        // window that never hid apart from one that hid with the twin still up. Returning false
        // lets the event carry on to the window.
        if (event->type() == QEvent::Hide && !seen) {
            seen = true;
            hidden = twin_->isHidden();
        }
        return false;
    }

private:
    QWidget* twin_;
};

TEST_F(MainTest, ExitButtonEndsTheProgramWithItsTwinHiddenFirst) {
    auto* exit = find<ui::PictureButton>("Image1(12)");
    TwinAtHide watcher(find("Image7(12)"));
    window->installEventFilter(&watcher);
    // The guarded pointer turns null if the window is deleted, which lets the test tell a window
    // that is unloaded and hidden from one that is destroyed.
    QPointer<frmOpensave> shown(window);
    press(exit, middle(exit));
    EXPECT_FALSE(find("Image7(12)")->isHidden());
    release(exit, middle(exit));
    // Forms no longer lists the window, yet the object must still exist below: the release is
    // being handled by a child of that window, so it cannot be deleted in the middle of that
    // handler.
    EXPECT_EQ(forms->find<frmOpensave>(), nullptr);
    ASSERT_TRUE(watcher.seen);
    EXPECT_TRUE(watcher.hidden);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isVisible());
    shown->removeEventFilter(&watcher);
}

TEST_F(MainTest, ReleaseOutsideTheExitButtonDoesNotEnd) {
    auto* exit = find<ui::PictureButton>("Image1(12)");
    press(exit, middle(exit));
    // The point lies 20 pixels beyond the button's right and bottom edges. Such a release still
    // takes the pressed picture down but does not carry out the command.
    release(exit, {exit->width() + 20, exit->height() + 20});
    EXPECT_EQ(forms->find<frmOpensave>(), window);
    EXPECT_TRUE(find("Image7(12)")->isHidden());
}

TEST_F(MainTest, FileExitEndsTheProgram) {
    menuItem({"&File", "E&xit"})->trigger();
    EXPECT_EQ(forms->find<frmOpensave>(), nullptr);
}

TEST_F(MainTest, ClosingTheWindowEndsTheProgram) {
    QPointer<frmOpensave> shown(window);
    // Closing the window must reach the same end as the exit button and the menu item: Forms lets
    // go of the window and it is no longer visible.
    window->close();
    EXPECT_EQ(forms->find<frmOpensave>(), nullptr);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(MainTest, ButtonsOneFourteenAndFifteenTakeDrops) {
    for (int index = 0; index <= 15; ++index) {
        // By their hints, these are the buttons for opening, for favorite files and for the home
        // directory; the other thirteen must refuse drops.
        const bool target = index == 1 || index == 14 || index == 15;
        EXPECT_EQ(find(QStringLiteral("Image1(%1)").arg(index))->acceptDrops(), target) << index;
    }
}

// ---- Help, Tasks ----

TEST_F(MainTest, HelpAndTasksStartTheirPrograms) {
    // The script records the command lines in the order the items are chosen, so the help program
    // comes first and the task list second.
    menuItem({"&Help", "&Help for KV Marlin"})->trigger();
    menuItem({"&Tasks"})->trigger();
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].commandLine, "winhelp C:\\Kvprog\\System\\apex.hlp");
    EXPECT_EQ(starts[0].style, basic::WindowStyle::Normal);
    EXPECT_EQ(starts[1].commandLine, "taskman");
    EXPECT_EQ(starts[1].style, basic::WindowStyle::Normal);
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(MainTest, BreakupHelpShowsItsMessageWithTheDefaultTitle) {
    // The answer is queued first because the box is shown and answered inside trigger(), before
    // the next line runs.
    script.Answer(basic::Button::Ok);
    menuItem({"&Help", "&Breakup and merging (binary)"})->trigger();
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "   To binary breakup and merge files such as ZIP, AVI, WAV or other long files you may wish to breakup "
              "to mail or to backup, use the breakup using the UUE tab on the bottom of the window. The breakup and "
              "merge have been altered to now include binary (programs, pictures, sound, compressed files) as well as "
              "UUE files.");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_EQ(boxes[0].title, "KV Marlin");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, AboutShowsTheAboutBoxModal) {
    bool shownModal = false;
    // The modal box keeps trigger() from returning until it is closed, so the checks are queued
    // beforehand and run from the box's own event loop. Cmd_OK_Click then ends that loop. If the
    // timer never ran, shownModal would still be false and the test would fail.
    QTimer::singleShot(0, [&] {
        AboutBox* box = forms->find<AboutBox>();
        ASSERT_NE(box, nullptr);
        shownModal = box->isVisible() && box->isModal();
        box->Cmd_OK_Click();
    });
    menuItem({"&Help", "&About..."})->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(forms->find<AboutBox>(), nullptr);
}

// ---- Setup, New and CD ----

TEST_F(MainTest, CheckItemsShowTheSettings) {
    // One answer is queued for each of the two boxes, and the closing check on problems() covers
    // how the script was used.
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    menuItem({"&Setup", "&Check", "Where &KVML.ini says the programs are"})->trigger();
    menuItem({"&Setup", "&Check", "What &Undelete you have setup"})->trigger();
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "C:\\Kvprog\\System");
    EXPECT_EQ(boxes[1].text, "None configured");
    EXPECT_EQ(boxes[1].title, "Say what?");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, SetupItemsRunTheirCommands) {
    menuItem({"&Setup", "&Load extension setup into notepad"})->trigger();
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].commandLine, "notepad C:\\Kvprog\\System\\kvmprint.dat");

    script.Answer(basic::Button::Ok);
    menuItem({"&Setup", "Enable long filenames"})->trigger();
    EXPECT_EQ(script.messageBoxes().size(), 1u);

    // The typed directory is written to KVML.ini with a line ending and becomes the program
    // directory at once, with no restart.
    script.AnswerInput("C:\\NEWPROG");
    menuItem({"&Setup", "Create new &KVML.ini file"})->trigger();
    EXPECT_EQ(readFile(windows / "KVML.ini"), "C:\\NEWPROG\r\n");
    EXPECT_EQ(app.programDirectory, "C:\\NEWPROG");
    ASSERT_EQ(script.inputBoxes().size(), 1u);
    EXPECT_EQ(script.inputBoxes()[0].title, "Directory of KV programs");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, ColourModeIsWrittenAndTheChecksWaitForARestart) {
    script.Answer(basic::Button::Ok);
    menuItem({"&Setup", "KV &Lumen setup", "&256 colors"})->trigger();
    EXPECT_EQ(readFile(program / "kvpsetup.dat"), "2\r\n");
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, "  Program must be restarted for change to be completed.");
    // Triggering a checkable action normally flips its check, so the handler has to leave both
    // items as they were loaded. The file already says 256 colors, while the checks go on showing
    // the mode the program is running in.
    EXPECT_FALSE(menuItem({"&Setup", "KV &Lumen setup", "&256 colors"})->isChecked());
    EXPECT_TRUE(menuItem({"&Setup", "KV &Lumen setup", "24 &bit color"})->isChecked());

    script.Answer(basic::Button::Ok);
    menuItem({"&Setup", "KV &Lumen setup", "24 &bit color"})->trigger();
    EXPECT_EQ(readFile(program / "kvpsetup.dat"), "t\r\n");
    EXPECT_TRUE(menuItem({"&Setup", "KV &Lumen setup", "24 &bit color"})->isChecked());
    EXPECT_EQ(dos::curDir(), "C:\\");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, ShowExtensionsTogglesItsCheckAndFile) {
    QAction* extensions = menuItem({"&Setup", "Show e&xtensions"});
    extensions->trigger();
    EXPECT_FALSE(extensions->isChecked());
    // The menu check, the setting in memory and the file must change together: no with the check
    // off, yes with it on.
    EXPECT_FALSE(app.settings.showExtensions);
    EXPECT_EQ(readFile(program / "showext.dat"), "no\r\n");
    extensions->trigger();
    EXPECT_TRUE(extensions->isChecked());
    EXPECT_EQ(readFile(program / "showext.dat"), "yes\r\n");
}

TEST_F(MainTest, ShowExtensionsRedrawsTheFileListAtOnce) {
    writeFile(c / "Report.txt", "report");
    // The file is created after the load has read the directory, so the list must be refreshed
    // before it can show the new row.
    browserPart().browserRefresh();
    const auto rowsWith = [&](const char* text) {
        int rows = 0;
        for (int row = 0; row < browserPart().List5->count(); ++row)
            if (browserPart().List5->item(row)->text().contains(QLatin1String(text))) ++rows;
        return rows;
    };
    ASSERT_EQ(rowsWith("Report.txt"), 1);
    menuItem({"&Setup", "Show e&xtensions"})->trigger();
    // No row contains the full name, but one still contains Report, so the row was redrawn without
    // its extension and did not vanish.
    EXPECT_EQ(rowsWith("Report.txt"), 0);
    EXPECT_EQ(rowsWith("Report"), 1);
    menuItem({"&Setup", "Show e&xtensions"})->trigger();
    EXPECT_EQ(rowsWith("Report.txt"), 1);
}

// ---- outside programs ----

TEST_F(MainTest, GraphItemsStartTheGraphingProgramOnTheCurrentDirectory) {
    std::filesystem::create_directories(c / "My Docs");
    dos::chDir("C:\\My Docs");
    menuItem({"&File", "&Graph...", "Graph &files"})->trigger();
    menuItem({"&File", "&Graph...", "&Graph Directory"})->trigger();
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 2u);
    // The two items differ only in the mark before the path, $# for files and $% for the
    // directory. The path follows without quotes, even with a space in it.
    EXPECT_EQ(starts[0].commandLine, "C:\\Kvprog\\System\\kvgraph $#C:\\My Docs");
    EXPECT_EQ(starts[1].commandLine, "C:\\Kvprog\\System\\kvgraph $%C:\\My Docs");
    EXPECT_EQ(menuItem({"&File", "&Graph...", "Graph &files"})->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(MainTest, MediaWorkshopSaysSoWhenNoProgramIsThere) {
    menuItem({"&A/V", "&Media workshop"})->trigger();
    // The first choice has already started the program without a box. The refusal is set for this
    // exact command line, so the second choice has to show the message.
    script.FailStart("C:\\Kvprog\\System\\kvmedia $@");
    script.Answer(basic::Button::Ok);
    menuItem({"&A/V", "&Media workshop"})->trigger();
    script.Answer(basic::Button::Ok);
    menuItem({"&A/V", "About .WAX sample"})->trigger();
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].commandLine, "C:\\Kvprog\\System\\kvmedia $@");
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("No media workshop program is installed"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("sample.wax in the program directory"), std::string::npos);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, GrabBagDirectoryIsAskedForAndKept) {
    script.AnswerInput("C:\\GRAB");
    menuItem({"&CD", "&Set grab bag directory"})->trigger();
    // One answer has three effects: the setting changes, the directory is created because it did
    // not exist, and the path is saved in grabbag.dat.
    EXPECT_EQ(app.settings.grabBagDirectory, "C:\\GRAB");
    EXPECT_TRUE(std::filesystem::is_directory(c / "GRAB"));
    EXPECT_EQ(readFile(program / "grabbag.dat"), "C:\\GRAB\r\n");
    ASSERT_EQ(script.inputBoxes().size(), 1u);
    EXPECT_EQ(script.inputBoxes()[0].title, "Grab bag directory");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MainTest, UtilitySetupAsksThroughThePromptDialog) {
    // Unlike the About box, this prompt does not hold up trigger(), so the test can look at it and
    // close it from here.
    menuItem({"&Setup", "&File Utility Setup", "&Undelete"})->trigger();
    Form2* prompt = forms->find<Form2>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->fields().title, "Undelete Setup");
    EXPECT_FALSE(window->isVisible());
    // The window is hidden, but the page inside it has not been hidden itself, which isHidden()
    // can tell and isVisible() could not. The anti-virus prompt below does hide the page and the
    // scroller.
    EXPECT_FALSE(find("main")->isHidden());
    prompt->Command58_Click();
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    EXPECT_TRUE(window->isVisible());

    menuItem({"&Setup", "&File Utility Setup", "Anti-&Virus"})->trigger();
    // Closing the first prompt unloaded it, so the pointer must be fetched again.
    prompt = forms->find<Form2>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->fields().title, "Anti-Virus Setup");
    EXPECT_TRUE(find("main")->isHidden());
    EXPECT_TRUE(find("picScroller")->isHidden());
    prompt->Command58_Click();
    EXPECT_FALSE(find("main")->isHidden());
}

class NewMenuTest : public MainWindowTest {
protected:
    // Each line holds a file name, then ^, then the caption shown in the New menu.
    void prepare() override { writeFile(program / "newmenu.dat", "new.bmp^New &picture\r\nnote.mmm^New MMM file\r\n"); }
};

TEST_F(NewMenuTest, ItemsCreateTheirFilesAndTheLastEditsTheMenu) {
    menuItem({"&New", "New &picture"})->trigger();
    // The name in the menu file is taken relative to the home directory, so new.bmp is created in
    // C:\Kvprog and not in the program directory or the current one.
    EXPECT_TRUE(std::filesystem::exists(c / "KVPROG" / "new.bmp"));
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].commandLine, "pbrush C:\\Kvprog\\new.bmp");

    // Other kinds go to the open routine as the pending file: with no extension setup it finds no
    // program for them.
    script.Answer(basic::Button::Ok);
    menuItem({"&New", "New MMM file"})->trigger();
    EXPECT_TRUE(std::filesystem::exists(c / "KVPROG" / "note.mmm"));
    // The count stays at 1: the MMM file was created but nothing was started for it. The pending
    // file is cleared all the same, so it is not tried again later.
    EXPECT_EQ(script.starts().size(), 1u);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, "There is no word processor configured.");
    EXPECT_TRUE(app.pendingOpen.empty());

    script.Answer(basic::Button::Ok);
    menuItem({"&New", "&Edit New menu items"})->trigger();
    ASSERT_EQ(script.messageBoxes().size(), 2u);
    ASSERT_EQ(script.starts().size(), 2u);
    EXPECT_EQ(script.starts()[1].commandLine, "notepad C:\\Kvprog\\System\\newmenu.dat");
    EXPECT_TRUE(script.problems().empty());
}

// ---- the centre area ----

TEST_F(MainTest, LeftPressOnTheLogoShowsTheTargetListUntilItsXCloses) {
    // The left button brings up the target list in the logo's place. Its mode label flips between
    // Move to and Copy to, and its X restores the logo.
    press(find("lblLogoK"), {3, 3});
    release(find("lblLogoK"), {3, 3});
    EXPECT_TRUE(find("picLogo")->isHidden());
    for (const char* name : {"Dir1", "lblMoveTo", "lblCloseDirList"})
        EXPECT_TRUE(find(QLatin1String(name))->isVisible()) << name;

    QWidget* mode = find("lblMoveTo");
    click(mode, {2, 2});
    EXPECT_EQ(caption(mode), QLatin1String("Copy to.."));
    click(mode, {2, 2});
    EXPECT_EQ(caption(mode), QLatin1String("Move to.."));

    click(find("lblCloseDirList"), {2, 2});
    for (const char* name : {"Dir1", "lblMoveTo", "lblCloseDirList"})
        EXPECT_TRUE(find(QLatin1String(name))->isHidden()) << name;
    EXPECT_TRUE(find("picLogo")->isVisible());
}

TEST_F(MainTest, RightPressOnTheLogoShowsTheLoad2FrameUntilItsXCloses) {
    // The right button on the same logo leads to the Load2 frame, and the target list must stay
    // hidden.
    press(find("picLogo"), {3, 3}, Qt::RightButton);
    release(find("picLogo"), {3, 3}, Qt::RightButton);
    EXPECT_TRUE(find("fraLoad2")->isVisible());
    EXPECT_TRUE(find("picLogo")->isHidden());
    EXPECT_TRUE(find("Dir1")->isHidden());
    // A press alone closes the frame; no release is sent.
    press(find("lblLoad2Close"), {2, 2});
    EXPECT_TRUE(find("fraLoad2")->isHidden());
    EXPECT_TRUE(find("picLogo")->isVisible());
}

TEST_F(MainTest, DropWindowsXHidesItAndBringsTheCountsBack) {
    // The List menu shows the drop window; here it is shown as that will.
    browserPart().showFileCountLine(false);
    // The state is built by hand, with the logo and the counts hidden and the drop window shown,
    // so that the X has each of these to undo.
    find("picLogo")->hide();
    find("picDropList")->show();
    find("lblDropMerge")->show();
    EXPECT_TRUE(find("lblFileCount")->isHidden());
    press(find("lblDropClose"), {2, 2});
    EXPECT_TRUE(find("picDropList")->isHidden());
    EXPECT_TRUE(find("lblDropMerge")->isHidden());
    for (const char* name : {"lblDirCount", "lblFileCount", "lblSizeAllCaption", "lblSizeAll"})
        EXPECT_FALSE(find(QLatin1String(name))->isHidden()) << name;
    EXPECT_TRUE(find("picLogo")->isVisible());
}

// ---- the page scroller ----

TEST_F(MainTest, PressesOnTheDrawnTrackPageTheScrollBar) {
    const struct {
        int value, maximum;
        int pressTwips;  // from the track's left edge; the thumb stands at 2000, 1215 wide
        int expected;
    } kPresses[] = {
        {50, 100, 600, 26},    // left of the thumb: 24 back
        {25, 100, 600, 1},     //   25 is not below 25
        {24, 100, 600, 0},     //   below 25: to the start
        {3, 100, 600, 0},      //
        {50, 100, 4500, 74},   // right of it: 24 on
        {76, 100, 4500, 100},  //   exactly to the end
        {80, 100, 4500, 100},  //   past the end: to the end
        {50, 100, 2600, 50},   // on the thumb: nothing
    };
    auto* bar = find<QScrollBar>("HScroll1");
    QWidget* track = find("picTrack");
    // The thumb is placed by hand so that left of it, on it and right of it are known: it covers
    // 2000 up to, but not including, 3215 twips.
    browserPart().placeScrollThumb(2000, 1215);
    for (const auto& step : kPresses) {
        // The range is set before the value, because a scroll bar clamps its value to the range it
        // has at that moment.
        bar->setRange(0, step.maximum);
        bar->setValue(step.value);
        // A press on the thumb goes to the thumb widget, in its own coordinates: 2600 twips on the
        // track is 600 on the thumb. Other presses go to the track with their position unchanged.
        press(step.pressTwips >= 2000 && step.pressTwips < 3215 ? find("pnlThumb") : track,
              step.pressTwips >= 2000 && step.pressTwips < 3215 ? QPoint(ui::toPixels(step.pressTwips - 2000), 8)
                                                                : QPoint(ui::toPixels(step.pressTwips), 8));
        EXPECT_EQ(bar->value(), step.expected) << step.value << " at " << step.pressTwips;
    }
    // The thumb is still where it was placed, so neither the paging nor the values set by the loop
    // have moved it.
    EXPECT_EQ(find("pnlThumb")->geometry(), ui::toPixels(ui::TwipsRect{2000, 0, 1215, 240}));
}

// ---- the status line ----

TEST(MemoryStatusText, ShowsResourcesAndWholeMegabytes) {
    // The byte counts lie on the edges of the rounding. They agree with taking off 326,000 and
    // counting whole units of 100,000, ten to a megabyte: 1,826,000 leaves 15 units and shows 2,
    // while 1,725,999 leaves 1,399,999, so 13 units, and shows 1.
    const struct {
        int resources;
        std::int64_t bytes;
        const char* text;
    } kCases[] = {
        {45, 8'326'000, "45%  8. MB free mem"},
        {100, 2'000'000'000, "100%  2000. MB free mem"},  // 19,996 units: 1999.6 rounds up
        {7, 1'826'000, "7%  2. MB free mem"},             // 15 units: half way rounds up
        {7, 1'725'999, "7%  1. MB free mem"},             // 13 whole units
        {5, 376'000, "5%  . MB free mem"},                // no whole unit: zero shows as "."
        {0, 16'000'000'000, "%  16000. MB free mem"},     // 0 % shows no digit
    };
    for (const auto& expected : kCases)
        EXPECT_EQ(kvml::memoryStatusText(expected.resources, expected.bytes), expected.text) << expected.bytes;
}

TEST_F(MainTest, TimerWritesTheStatusLine) {
    // The handler is called by name, which works only while it is known to Qt's meta-object
    // system; the assertion catches a renamed one. Calling it directly spares the test a wait for
    // the timer.
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "Timer1_Timer"));
    // Real figures differ between machines, so only the form is checked. Both numbers may lack
    // digits, since a zero is shown as nothing.
    const QRegularExpression status(QStringLiteral("^\\d{0,3}%  \\d*\\. MB free mem$"));
    EXPECT_TRUE(status.match(caption(find("Label58"))).hasMatch()) << caption(find("Label58")).toStdString();
    EXPECT_EQ(window->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 1000);
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

}  // namespace
}  // namespace kvml::testing
