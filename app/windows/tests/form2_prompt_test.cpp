// The utility window as the prompt dialog, with real widgets: its controls, the letter buttons,
// the default button, OK and Cancel with the close-down, and the LinePak1 control it carries.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basic/scripted_session.h"
#include "frame/forms.h"
#include "linepak/contract.h"
#include "main_parts.h"
#include "startup/application.h"
#include "temp_drives.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/menu_table.h"
#include "ui/twips.h"
#include "vbhost/host.h"
#include "windows/form2.h"
#include "windows/frm_opensave.h"

namespace kvml {
namespace {

// Scratch drives with a Windows directory whose KVML.ini names an existing program directory, so
// that the main window can load as it does at start.
class Form2Prompt : public dos::testing::TempDrives {
protected:
    // The fixture's members, app and forms among them, are built before this runs, so the variable
    // is in place only for what a test loads later. The base set-up comes first because the paths
    // below start from its drive c.
    void SetUp() override {
        TempDrives::SetUp();
        // Stays empty when the variable was not set, which lets TearDown tell "unset" from "set to
        // an empty text".
        if (const char* old = std::getenv("KVML_WINDOWS")) savedWindows_ = old;
        ::setenv("KVML_WINDOWS", (c / "windows").c_str(), 1);
        std::filesystem::create_directories(c / "windows" / "SYSTEM");
        std::filesystem::create_directories(c / "kvprog" / "system");
        // The path in the file is the DOS form of the directory made one line above.
        writeFile(c / "windows" / "KVML.ini", "C:\\kvprog\\system\r\n");
    }

    void TearDown() override {
        // The windows must go first, while the scratch drives and the variable are still there.
        // Left to the member's own destructor, they would go only after TearDown had finished.
        forms.reset();
        if (savedWindows_)
            ::setenv("KVML_WINDOWS", savedWindows_->c_str(), 1);
        else
            ::unsetenv("KVML_WINDOWS");
        TempDrives::TearDown();
    }

    // A question as the openers ask it.
    Form2& open(const std::string& title, bool hideBrowserPage = false) {
        // Each text differs from the others, so a field that lands in the wrong control shows up
        // in the checks.
        PromptOpening opening;
        opening.fields.title = title;
        opening.fields.exampleCaption = "EXAMPLE";
        opening.fields.fieldLabel = "New directory";
        opening.fields.secondText = "C:\\KVPROG";
        opening.fields.input = "left over";  // the input field always starts empty
        opening.hideBrowserPage = hideBrowserPage;
        // The reference is good only while the dialog stays loaded. Tests that press OK or Cancel
        // look it up again through forms or hold it in a QPointer.
        return Form2::Open(*forms, opening);
    }

    // Records each run of the action under a prefix.
    void record(std::string_view prefix, AfterAction after = AfterAction::CloseDown) {
        // The fields are copied into runs before keptName is written, so a record shows what the
        // action was given. The change to keptName goes back to the caller through the reference.
        app.promptActions.add(prefix, [this, after](Application&, PromptFields& fields) {
            runs.push_back(fields);
            fields.keptName = "kept " + fields.input;
            return after;
        });
    }

    // The order of these members matters: installed refers to script and forms refers to app, and
    // members are destroyed in reverse order, so each goes before what it uses.
    basic::ScriptedSession script;
    basic::ScopedScript installed{script};
    Application app;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>(app);
    // Exists only for its initialiser, which calls installProgram once forms has been built; the
    // comma operator then supplies the value true.
    bool programInstalled = (installProgram(*forms), true);
    std::vector<PromptFields> runs;

private:
    std::optional<std::string> savedWindows_;
};

// A missing control is recorded as a failure but does not stop the test, so the caller must expect
// null.
QWidget* control(Form2& dialog, const QString& name) {
    QWidget* found = dialog.findChild<QWidget*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

TEST_F(Form2Prompt, EveryControlStandsWhereTheFormHasIt) {
    Form2& dialog = forms->load<Form2>();
    struct Place {
        QString name;
        ui::TwipsRect rect;
        QString caption;  // buttons
    };
    // Positions are in twips, as left, top, width and height. A row with an empty rectangle skips
    // the geometry check, and a row with a null caption skips the caption check, which only push
    // buttons can pass.
    std::vector<Place> places = {
        {"PromptPanel", {0, 0, 6615, 3735}, {}},
        {"Label29", {240, 120, 4995, 435}, {}},
        {"Label32", {600, 960, 975, 255}, {}},
        {"Text3", {1800, 960, 3015, 285}, {}},
        {"Label33", {480, 1440, 1215, 255}, {}},
        {"Text2", {1800, 1440, 3015, 285}, {}},
        {"Command43", {5280, 900, 975, 375}, "OK"},
        {"Command58", {5280, 1440, 975, 375}, "Cancel"},
        {"Command1", {4320, 3240, 855, 375}, "*.*"},
        {"Command72", {5280, 3240, 855, 375}, "<"},
        {"Picture9", {120, 720, 6255, 2895}, {}},
        {"Command76", {}, "ok"},
        {"Command77", {}, "no"},
        {"SystemFilesPanel", {120, 120, 6375, 3495}, {}},
        {"SystemFilesList", {360, 1560, 2295, 1785}, {}},
        {"delthem", {3840, 1680, 1815, 615}, "Delete them"},
        {"deldont", {3840, 2640, 1815, 615}, "Don't delete them"},
    };
    const QString letters = "abcdefghijklmnopqrstuvwxyz";
    // Two rows of thirteen letters, 480 twips apart. For k = 12, "m" is letter(13) at 240 + 480 *
    // 12 = 6000 in the upper row; for k = 13, "n" is letter(14), back at 240 in the lower one.
    for (int k = 0; k < 26; ++k)
        places.push_back({QString("letter(%1)").arg(k + 1), {240 + 480 * (k % 13), k < 13 ? 2280 : 2760, 375, 375},
                          letters.mid(k, 1)});
    const QString signs[] = {":", "\\", ".", "*"};
    // The signs carry on the numbering as letter(27) to letter(30); the last, "*", stands at 480 +
    // 960 * 3 = 3360.
    for (int k = 0; k < 4; ++k)
        places.push_back({QString("letter(%1)").arg(27 + k), {480 + 960 * k, 3240, 855, 375}, signs[k]});

    for (const Place& place : places) {
        SCOPED_TRACE(place.name.toStdString());
        QWidget* widget = control(dialog, place.name);
        if (widget == nullptr) continue;
        // findChild returns the first match only, so a control built twice under one name would
        // otherwise go unnoticed.
        EXPECT_EQ(dialog.findChildren<QWidget*>(place.name).size(), 1);
        if (place.rect.width != 0) {
            EXPECT_EQ(widget->geometry(), ui::toPixels(place.rect));
        }
        if (!place.caption.isNull()) {
            EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), place.caption);
        }
    }
    // 26 letters and 4 signs, numbered from 1 and not from 0.
    EXPECT_EQ(dialog.letter.count(), 30);

    EXPECT_EQ(dialog.Label29->font().pixelSize(), 24);
    EXPECT_TRUE(dialog.Label29->font().bold());
    EXPECT_EQ(dialog.Label29->foreColor(), QColor(255, 255, 0));
    for (QLineEdit* field : {dialog.Text2, dialog.Text3}) {
        EXPECT_FALSE(field->hasFrame());
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    EXPECT_EQ(dialog.Picture9->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_EQ(dialog.PasswordQuestion->caption(), "Would you like to password protect this file?");
    EXPECT_EQ(dialog.PasswordQuestion->font().pixelSize(), 16);
    EXPECT_TRUE(dialog.SystemFilesText->caption().startsWith("These DLLs and VBX files were found in the zip"));
    EXPECT_TRUE(dialog.SystemFilesText->caption().endsWith("from the list of files to delete."));
    // isVisibleTo asks whether the control would show if the dialog did, so the answer does not
    // depend on the dialog being on the screen. The cast gives the braced list a single element
    // type.
    for (QWidget* hidden : {dialog.Picture9, dialog.SystemFilesPanel, static_cast<QWidget*>(dialog.Label1)})
        EXPECT_FALSE(hidden->isVisibleTo(&dialog)) << hidden->objectName().toStdString();

    // Centred on the screen when loaded; a borderless window's frame is its client area.
    const QRect screen = dialog.screen()->geometry();
    // One pixel of tolerance allows for the halving of an odd difference.
    EXPECT_NEAR(dialog.x(), (screen.width() - dialog.width()) / 2, 1);
    EXPECT_NEAR(dialog.y(), (screen.height() - dialog.height()) / 2, 1);
}

TEST_F(Form2Prompt, LetterButtonsTypeUpToTwelveCharactersTheKeyboardAnyNumber) {
    Form2& dialog = open("Make Directory");
    // The index is the letter's place in the alphabet, counted from 1, and the signs follow from
    // 27.
    dialog.letter[3].click();   // c
    dialog.letter[27].click();  // :
    dialog.letter[28].click();  // "\"
    dialog.letter[30].click();  // *
    dialog.letter[29].click();  // .
    dialog.letter[26].click();  // z
    EXPECT_EQ(dialog.Text2->text(), "c:\\*.z");
    // Six characters are there already, so six more reach exactly the limit of twelve.
    for (int i = 0; i < 6; ++i) dialog.letter[1].click();
    EXPECT_EQ(dialog.Text2->text(), "c:\\*.zaaaaaa");
    dialog.letter[2].click();  // the thirteenth changes nothing
    EXPECT_EQ(dialog.Text2->text(), "c:\\*.zaaaaaa");

    // Puts the cursor behind the last character without selecting anything, so the typed keys are
    // appended.
    dialog.Text2->end(false);
    QTest::keyClicks(dialog.Text2, "bcdefghij");
    EXPECT_EQ(dialog.Text2->text(), "c:\\*.zaaaaaabcdefghij");
    // The field now holds 12 + 9 = 21 characters. The limit belongs to the buttons: one pressed
    // beyond it adds nothing and cuts nothing off either.
    dialog.letter[2].click();
    EXPECT_EQ(dialog.Text2->text().size(), 21);

    // "<" takes the last character away, down to an empty field; "*.*" sets the field.
    dialog.Text2->setText("ab");
    dialog.Command72->click();
    EXPECT_EQ(dialog.Text2->text(), "a");
    dialog.Command72->click();
    // The field was emptied by the click before; this one checks that "<" on an empty field does
    // no harm.
    dialog.Command72->click();
    EXPECT_EQ(dialog.Text2->text(), "");
    dialog.Text2->setText("docs");
    dialog.Command1->click();
    EXPECT_EQ(dialog.Text2->text(), "*.*");
}

TEST_F(Form2Prompt, DefaultButtonIsCancelOnShowOkAfterAChangeNoOnThePasswordPanel) {
    Form2& dialog = open("Make Directory");
    EXPECT_TRUE(dialog.Command58->isDefault());
    EXPECT_FALSE(dialog.Command43->isDefault());
    // One typed character is enough to move the default from Cancel to OK.
    QTest::keyClicks(dialog.Text2, "x");
    EXPECT_TRUE(dialog.Command43->isDefault());
    EXPECT_FALSE(dialog.Command58->isDefault());
    // Showing the panel by itself moves the default to its "no" button, without a click or a
    // change of focus.
    dialog.Picture9->show();
    EXPECT_TRUE(dialog.Command77->isDefault());
    EXPECT_FALSE(dialog.Command43->isDefault());
    dialog.Picture9->hide();

    // Coming back to the front counts as the panel painted again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    // The field still holds "x", so the default follows the latest event and not the contents of
    // the field.
    EXPECT_TRUE(dialog.Command58->isDefault());
}

TEST_F(Form2Prompt, EnterPressesTheDefaultButton) {
    record(kPromptMake);
    // OK unloads the dialog, so a plain reference would not do for the two rounds; the pointer
    // turns null when the widget is deleted.
    QPointer<Form2> dialog = &open("Make Directory");
    // Text set by the program counts as a change just as typing does, which makes OK the default
    // for the Return below.
    dialog->Text2->setText("new");
    QTest::keyClick(dialog->Text2, Qt::Key_Return);  // OK, after the change
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(forms->find<Form2>(), nullptr);

    dialog = &open("Make Directory");
    QTest::keyClick(dialog->Text2, Qt::Key_Return);  // Cancel, as shown
    // The count is still that of the first round: the reopened dialog was not changed, so Return
    // pressed Cancel and no action ran.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(forms->find<Form2>(), nullptr);
}

TEST_F(Form2Prompt, EscapeAndCloseLeaveTheQuestionOpen) {
    Form2& dialog = open("Make Directory");
    QTest::keyClick(dialog.Text2, Qt::Key_Escape);
    dialog.close();
    // It must be the same window, not one loaded anew.
    EXPECT_EQ(forms->find<Form2>(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(Form2Prompt, OkRunsTheActionForTheTitleThenClosesDown) {
    record(kPromptMake);
    Form2& dialog = open("Make Directory");
    EXPECT_EQ(dialog.Text2->text(), "");
    EXPECT_EQ(dialog.Label29->caption(), "Make Directory");
    EXPECT_EQ(dialog.Label32->caption(), "EXAMPLE");
    EXPECT_EQ(dialog.Label33->caption(), "New directory");
    EXPECT_EQ(dialog.Text3->text(), "C:\\KVPROG");
    // Cleared after opening, so that the true found after OK can only have been set from here on.
    app.refreshPending = false;

    // An empty input keeps the dialog open and runs nothing.
    dialog.Command43->click();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(forms->find<Form2>(), &dialog);

    QTest::keyClicks(dialog.Text2, "reports");
    dialog.Command43->click();
    // A fatal check, because runs[0] is read next and must exist.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].title, "Make Directory");
    EXPECT_EQ(runs[0].input, "reports");
    EXPECT_EQ(runs[0].secondText, "C:\\KVPROG");
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    EXPECT_TRUE(app.refreshPending);

    // A title no action answers to closes the dialog doing nothing.
    open("Whatever it is");
    // The first dialog is gone, so the new one is looked up through forms.
    forms->find<Form2>()->Text2->setText("x");
    forms->find<Form2>()->Command43->click();
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(forms->find<Form2>(), nullptr);
}

TEST_F(Form2Prompt, AnActionThatAsksASecondQuestionKeepsTheDialogAndItsState) {
    // StayOpen is the action's answer that the dialog is still needed; with CloseDown, the
    // helper's default, OK would unload it.
    record(kPromptCompress, AfterAction::StayOpen);
    Form2& dialog = open("Compress list files");
    dialog.Text2->setText("backup.zip");
    dialog.Command43->click();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(forms->find<Form2>(), &dialog);
    // The name made by the action, "kept " before the input, has come back both into the dialog's
    // fields and into Label1.
    EXPECT_EQ(dialog.Label1->caption(), "kept backup.zip");
    EXPECT_EQ(dialog.fields().keptName, "kept backup.zip");
}

TEST_F(Form2Prompt, CancelUnloadsAndRunsTheCloseDown) {
    record(kPromptMake);
    frmOpensave& window = forms->load<frmOpensave>();
    QPointer<Form2> dialog = &open("Make Directory", true);
    EXPECT_FALSE(window.isVisible());
    // The main window is hidden as well, so isVisibleTo is needed to see that the page itself was
    // hidden.
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("main"))->isVisibleTo(&window));
    app.refreshPending = false;

    dialog->Text2->setText("never");
    dialog->Command58->click();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    // Unloading takes the dialog out of forms at once, but the widget lives on, hidden, until its
    // deferred deletion is handled. That is why it can still be asked here.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(app.refreshPending);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("main"))->isVisibleTo(&window));
    // No event loop runs in the test, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// The property names are handed to the host as std::string, which a string_view does not turn into
// by itself.
std::string prop(std::string_view name) { return std::string(name); }

QMenu* menu(frmOpensave& window, const char* name) { return window.menus().menu(QLatin1String(name)); }

TEST_F(Form2Prompt, OkCloseDownBringsBackTheMainWindowsMenus) {
    record(kPromptMake);
    frmOpensave& window = forms->load<frmOpensave>();
    // The loop variable hides the function menu only inside the loop body; the calls in the braced
    // list still reach the function. The menus are put in the opposite of the state expected at
    // the end, so the checks cannot pass by chance.
    for (QMenu* menu : {menu(window, "mnuFile"), menu(window, "mnuList"), menu(window, "mnuSetup"), menu(window, "mnuAV"), menu(window, "mnuHelp")})
        menu->menuAction()->setVisible(false);
    menu(window, "mnuCompression")->menuAction()->setVisible(true);
    Form2& dialog = open("Make Directory");
    dialog.Text2->setText("new");
    dialog.Command43->click();
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    for (QMenu* menu : {menu(window, "mnuFile"), menu(window, "mnuList"), menu(window, "mnuSetup"), menu(window, "mnuAV"), menu(window, "mnuHelp")})
        EXPECT_TRUE(menu->menuAction()->isVisible()) << menu->title().toStdString();
    // The compression menu goes the other way: shown above, it must be hidden once the dialog has
    // closed down.
    EXPECT_FALSE(menu(window, "mnuCompression")->menuAction()->isVisible());
    EXPECT_TRUE(window.isVisible());
}

// std::get throws when the value holds another type, so a property of the wrong type fails the
// test as surely as a wrong value.
std::string text(const vbhost::PropertyValue& value) { return std::get<std::string>(value); }
int number(const vbhost::PropertyValue& value) { return std::get<std::int32_t>(value); }

TEST_F(Form2Prompt, LoadingCreatesLinePak1WithItsSavedProperties) {
    vbhost::Host& host = vbhost::Host::get();
    // The second round shows that the control can be created again after an unload and starts from
    // the same values.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Form2& dialog = forms->load<Form2>();
        EXPECT_EQ(dialog.linePakError(), "");
        // Fatal, since the pointer is dereferenced on the next line.
        ASSERT_NE(dialog.LinePak1, nullptr);
        vbhost::Instance& pak = *dialog.LinePak1;
        EXPECT_EQ(pak.model().className, std::string("LinePak"));
        EXPECT_EQ(text(host.getProperty(pak, "Name")), "LinePak1");
        EXPECT_EQ(number(host.getProperty(pak, prop(linepak::kPropType))), linepak::TypeAutoDetect);
        EXPECT_EQ(number(host.getProperty(pak, prop(linepak::kPropOpen))), 0);
        EXPECT_EQ(number(host.getProperty(pak, prop(linepak::kPropLinesPerFile))), linepak::kDefaultLinesPerFile);
        EXPECT_EQ(number(host.getProperty(pak, prop(linepak::kPropResult))), 0);
        EXPECT_EQ(text(host.getProperty(pak, prop(linepak::kPropInFile))), "");
        EXPECT_EQ(text(host.getProperty(pak, prop(linepak::kPropOutFile))), "");
        // Once the dialog is loaded the host must be in run mode, in the second round as well.
        EXPECT_EQ(host.mode(), CCI_MODE_RUN);
        forms->unload<Form2>();
    }
}

TEST_F(Form2Prompt, LinePak1IsAWorkingCodec) {
    writeFile(c / "note.txt", "a line of text\n");
    Form2& dialog = forms->load<Form2>();
    ASSERT_NE(dialog.LinePak1, nullptr);
    vbhost::Host& host = vbhost::Host::get();
    host.setProperty(*dialog.LinePak1, prop(linepak::kPropInFile), (c / "note.txt").string());
    host.setProperty(*dialog.LinePak1, prop(linepak::kPropOutFile), (c / "note.uue").string());
    // Setting the action property does the encoding, so both file names have to be set before it.
    // The result is read straight after, with no wait between.
    host.setProperty(*dialog.LinePak1, prop(linepak::kPropAction), linepak::ActionEncode);
    EXPECT_EQ(number(host.getProperty(*dialog.LinePak1, prop(linepak::kPropResult))), linepak::ResultDone);
    // The ten characters are the fixed start of a uuencoded file: "begin", a blank, the mode 644
    // and another blank. The file name after them is not checked.
    EXPECT_EQ(readFile(c / "note.uue").substr(0, 10), "begin 644 ");
}

}  // namespace
}  // namespace kvml
