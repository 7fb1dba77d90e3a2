// The reader window on the offscreen platform, opened from the main window as the user opens it:
// the load sequence with and without reader settings, the page commands from buttons and menus,
// Go to page, the looks, the colour editor, and the temporary text of a txx file.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "basic/scripted_session.h"
#include "dos/current_dir.h"
#include "components/zip_result.h"
#include "components/zip_update.h"
#include "frm_opensave_fixture.h"
#include "reader/frm_editor.h"
#include "reader/reader_part.h"
#include "ui/common_look.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/ss_command.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"

namespace kvml {
namespace {

class ReaderWindow : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        font = QFontDatabase::families().value(0);
        writeFile(c / "five.txt", "P1\n\n\nP2\n\n\nP3\n\n\nP4\n\n\nP5\n");
    }
    void TearDown() override {
        EXPECT_TRUE(script.problems().empty());
        MainWindowTest::TearDown();
    }
    void writeLooks(const std::string& lines) { writeFile(program / "winlfr.dat", lines); }
    std::string eveningLine() const {
        return "Evening^ 0 ^ 16777215 ^" + font.toStdString() + "^ 12 ^-1 ^1335^2145^7710^4290^\r\n";
    }
    // File / "Open &text into Leafer window" on a file of the current directory.
    frmEditor* openReader(const std::string& file) {
        browserPart().setFileNameBox(file);
        window->menus().action(QStringLiteral("mnuOpen(1)"))->trigger();
        return forms->find<frmEditor>();
    }
    static std::string caption(ui::SSPanel* panel) { return panel->caption().toStdString(); }
    static std::string panels(frmEditor* reader) {
        return caption(reader->Panel3D1) + " | " + caption(reader->Panel3D2) + " | " + caption(reader->Panel3D3);
    }
    static void trigger(frmEditor* reader, const char* item) { reader->menus().action(QLatin1String(item))->trigger(); }
    static void clickButton(QWidget* button) { click(button, middle(button)); }

    QString font;
};

TEST_F(ReaderWindow, WithoutSettingsTheWindowStaysEmpty) {
    script.Answer(basic::Button::Ok);
    frmEditor* reader = openReader("five.txt");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, reader::kNoPreferences);
    EXPECT_EQ(script.messageBoxes()[0].style, 0);
    EXPECT_TRUE(reader->text1->toPlainText().isEmpty());
    EXPECT_EQ(reader->windowTitle(), QString());
    // With no file open, nextPage returns false before it looks at any count.
    EXPECT_FALSE(reader->reader().nextPage());
}

// The look the first-run set-up writes: F3 shows the text at once, black on white in the forms'
// sans serif at 9.75 pt, in the reader's design rectangle, without a message.
TEST_F(ReaderWindow, TheFirstRunLookShowsTheTextAtOnce) {
    std::ifstream defaults(KVML_DEFAULT_LOOKS, std::ios::binary);
    writeLooks(std::string(std::istreambuf_iterator<char>(defaults), {}));
    frmEditor* reader = openReader("five.txt");  // F3
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(script.messageBoxes().empty());
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("   P1\n   \n   \n"));
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(1)"))->text(), QStringLiteral("User 1"));
    const QPalette palette = reader->text1->palette();
    EXPECT_EQ(palette.color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(reader->text1->font().family(), ui::font(ui::Face::MsSansSerif, 9.75).family());
    EXPECT_EQ(reader->text1->font().pixelSize(), ui::fontPixels(9.75));
    EXPECT_FALSE(reader->text1->font().bold());
    EXPECT_EQ(reader->pos(), QPoint(ui::toPixels(1335), ui::toPixels(2145)));
}

TEST_F(ReaderWindow, OpensWithUserOnesLookAndPagesByButtonsAndMenus) {
    // A second user whose values all differ from Evening's, so that loading this look later shows
    // in the colours and the size.
    writeLooks(eveningLine() + "Second^ 255 ^ 0 ^" + font.toStdString() + "^ 9.75 ^ 0 ^0^0^7710^4290^\r\n");
    frmEditor* reader = openReader("five.txt");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("Leafer: five.txt"));
    EXPECT_EQ(panels(reader), "Page 1 | 5 pages total | 1 lines");
    // Each line is shown behind a margin of three spaces, the two empty lines of the break
    // included, though the panel counts only one line.
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("   P1\n   \n   \n"));
    // User 1's look: names on the items, colours, font, size, bold and the window's rectangle.
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(1)"))->text(), QStringLiteral("Evening"));
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(2)"))->text(), QStringLiteral("Second"));
    // A user without a line in the settings file keeps the default item text.
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(3)"))->text(), QStringLiteral("User 3"));
    EXPECT_EQ(reader->text1->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(reader->text1->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(reader->text1->font().family(), font);
    EXPECT_TRUE(reader->text1->font().bold());
    EXPECT_EQ(reader->fontSize(), 12);
    const reader::Look look = reader->currentLook();
    EXPECT_EQ(std::vector<std::int64_t>({look.left, look.top, look.width, look.height}),
              std::vector<std::int64_t>({1335, 2145, 7710, 4290}));

    clickButton(reader->Command3D3);
    EXPECT_EQ(panels(reader), "Page 2 | 5 pages total | 1 lines");
    clickButton(reader->Command3D4);
    EXPECT_EQ(caption(reader->Panel3D1), "Page 5");
    clickButton(reader->Command3D3);  // on the last page: nothing
    EXPECT_EQ(caption(reader->Panel3D1), "Page 5");
    // From page 5 this goes through goToPage(4), which seeks from a kept page start instead of
    // reading backwards.
    trigger(reader, "mnuPage(1)");
    EXPECT_EQ(caption(reader->Panel3D1), "Page 4");
    trigger(reader, "mnuPage(0)");
    EXPECT_EQ(caption(reader->Panel3D1), "Page 1");
    clickButton(reader->Command3D2);  // on page 1: nothing
    EXPECT_EQ(caption(reader->Panel3D1), "Page 1");

    // Go to page: a number rounded; empty, non-numeric and 0 do nothing.
    for (const char* answer : {"", "three", "0"}) {
        script.AnswerInput(answer);
        trigger(reader, "mnuGotoPage");
        EXPECT_EQ(caption(reader->Panel3D1), "Page 1") << answer;
    }
    // The spaces around the number are accepted and 3.4 rounds to 3, so page 3 is shown.
    script.AnswerInput(" 3.4 ");
    trigger(reader, "mnuGotoPage");
    EXPECT_EQ(caption(reader->Panel3D1), "Page 3");
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("   P3\n   \n   \n"));
    const basic::ShownInputBox asked = script.inputBoxes().back();
    EXPECT_EQ(asked.prompt, "What page do you wish to jump to?");
    EXPECT_EQ(asked.title, "Page Express");

    // Opening the reader again only shows it: the file and the page stay.
    writeFile(c / "other.txt", "other\n");
    EXPECT_EQ(openReader("other.txt"), reader);
    EXPECT_EQ(caption(reader->Panel3D1), "Page 3");

    // Load mode: user 2's look; user 5 has none.
    trigger(reader, "mnuUser(2)");
    // Colours are stored as red + 256 * green + 65536 * blue, so 255 is pure red.
    EXPECT_EQ(reader->text1->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(reader->fontSize(), 9.75);
    script.Answer(basic::Button::Ok);
    trigger(reader, "mnuUser(5)");
    EXPECT_EQ(script.messageBoxes().back().text,
              "  There is no setting for User 5. If you would like to set one, start by picking a color, then you can save it under Settings.");
    EXPECT_EQ(script.messageBoxes().back().title, "Getting ahead of yourself, eh?");
    EXPECT_FALSE(reader->saveMode());
}

// A look whose size no font can have cannot be applied, as a font the system lacks: at creation
// the no-preferences message and no file; from the menu nothing changes.
TEST_F(ReaderWindow, ALookWithASizeNoFontHasIsNotApplied) {
    const auto look = [&](const char* name, const char* size) {
        return std::string(name) + "^ 255 ^ 0 ^" + font.toStdString() + "^ " + size + " ^ 0 ^0^0^7710^4290^\r\n";
    };
    std::size_t shown = 0;
    for (const char* size : {"0", "-5", "2161", "1E+30"}) {
        writeLooks(look("Odd", size));
        script.Answer(basic::Button::Ok);
        frmEditor* reader = openReader("five.txt");
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(script.messageBoxes().size(), ++shown) << size;
        EXPECT_EQ(script.messageBoxes().back().text, reader::kNoPreferences) << size;
        EXPECT_TRUE(reader->text1->toPlainText().isEmpty()) << size;
        forms->unload<frmEditor>();
    }
    writeLooks(eveningLine() + look("Odd", "0") + look("Huge", "2160"));
    frmEditor* reader = openReader("five.txt");
    ASSERT_NE(reader, nullptr);
    trigger(reader, "mnuUser(2)");
    EXPECT_EQ(reader->fontSize(), 12);
    EXPECT_EQ(reader->text1->palette().color(QPalette::Base), QColor(0, 0, 0));
    trigger(reader, "mnuUser(3)");
    EXPECT_EQ(reader->fontSize(), 2160);
}

// Any user item either loads or saves, depending on the mode the submenu title shows. Changing the
// look switches to saving; a completed save switches back to loading.
TEST_F(ReaderWindow, SavingALookAndTheModesOfTheSubmenu) {
    writeLooks(eveningLine());
    frmEditor* reader = openReader("five.txt");
    QMenu* submenu = reader->menus().menu(QStringLiteral("mnuLoadSetting"));
    EXPECT_EQ(submenu->title(), QStringLiteral("&Load Setting"));
    trigger(reader, "mnuBold");  // bold off
    EXPECT_EQ(submenu->title(), QStringLiteral("&Save Setting"));
    trigger(reader, "mnuSize(3)");
    EXPECT_TRUE(reader->menus().action(QStringLiteral("mnuSize(3)"))->isChecked());
    EXPECT_FALSE(reader->menus().action(QStringLiteral("mnuSize(2)"))->isChecked());
    // A cancelled name keeps save mode and writes nothing.
    script.CancelInput();
    trigger(reader, "mnuUser(3)");
    EXPECT_EQ(submenu->title(), QStringLiteral("&Save Setting"));
    EXPECT_EQ(readFile(program / "winlfr.dat"), eveningLine());
    script.AnswerInput("Night");
    trigger(reader, "mnuUser(3)");
    EXPECT_EQ(script.inputBoxes().back().prompt, "Name for this user:\t\tExample: Fred");
    EXPECT_EQ(script.inputBoxes().back().title, "Who are you?");
    EXPECT_EQ(submenu->title(), QStringLiteral("&Load Setting"));
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(3)"))->text(), QStringLiteral("Night"));
    const reader::Look now = reader->currentLook();
    // Evening's line must survive the save unchanged. User 2 has no look and so no line, which
    // puts Night straight after Evening. Left and top come from the window itself, while the size
    // must still be the 7710 by 4290 that was loaded.
    EXPECT_EQ(readFile(program / "winlfr.dat"),
              eveningLine() + "Night^ 0 ^ 16777215 ^" + font.toStdString() + "^ 13.5 ^ 0 ^" + std::to_string(now.left) + "^" +
                  std::to_string(now.top) + "^7710^4290^\r\n");
}

// A look saved under a name with a "^" would come back with its fields shifted and never apply
// (as user 1, the reader would say no look was ever saved): it is not saved, and save mode stays.
TEST_F(ReaderWindow, ALookIsNotSavedUnderANameThatEndsItsFields) {
    writeLooks(eveningLine());
    frmEditor* reader = openReader("five.txt");
    trigger(reader, "mnuBold");
    script.AnswerInput("Ann^Bee");
    script.Answer(basic::Button::Ok);
    trigger(reader, "mnuUser(1)");
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, reader::kUnstorableName);
    EXPECT_EQ(script.messageBoxes()[0].style, 48);
    EXPECT_EQ(script.messageBoxes()[0].title, "Who are you?");
    EXPECT_EQ(readFile(program / "winlfr.dat"), eveningLine());
    EXPECT_EQ(reader->menus().action(QStringLiteral("mnuUser(1)"))->text(), QStringLiteral("Evening"));
    EXPECT_TRUE(reader->saveMode());
    EXPECT_FALSE(reader::storableName("a\nb"));
    EXPECT_TRUE(reader::storableName("Ann, Bee"));  // a comma is the field reader's, as it always was
}

// The bars are indexed by row: 0 to 2 are red, green and blue of the background, 3 to 5 the same
// for the text. The sample follows the bars at once; the test then checks the page's own colours
// after OK.
TEST_F(ReaderWindow, TheColourEditorAndTheEditMenu) {
    writeLooks(eveningLine());
    frmEditor* reader = openReader("five.txt");
    trigger(reader, "mnuColors");
    EXPECT_TRUE(reader->Picture1->isVisible());
    EXPECT_TRUE(reader->saveMode());
    // Evening's text is white, so its three bars start at 255.
    for (int row = 3; row < 6; ++row) EXPECT_EQ(reader->HScroll1[row]->value(), 255);
    EXPECT_EQ(reader->lblSample->foreColor(), QColor(255, 255, 255));
    const QColor background = reader->Pic_SelectedColor->palette().color(QPalette::Window);
    reader->HScroll1[3]->setValue(128);  // a text bar: the sample text only
    EXPECT_EQ(reader->lblSample->foreColor(), QColor(128, 255, 255));
    EXPECT_EQ(reader->Pic_SelectedColor->palette().color(QPalette::Window), background);
    EXPECT_EQ(reader->txtValue[3]->text(), QStringLiteral("128"));
    // A swatch shows its own bar's share alone: 128 of red with green and blue at 0, although the
    // sample text is (128, 255, 255).
    EXPECT_EQ(reader->picSwatch[3]->palette().color(QPalette::Window), QColor(128, 0, 0));
    reader->HScroll1[1]->setValue(64);
    EXPECT_EQ(reader->Pic_SelectedColor->palette().color(QPalette::Window), QColor(0, 64, 0));
    EXPECT_EQ(reader->picSwatch[1]->palette().color(QPalette::Window), QColor(0, 64, 0));
    clickButton(reader->controls().widget(QStringLiteral("Cmd_OK")));
    EXPECT_FALSE(reader->Picture1->isVisible());
    EXPECT_EQ(reader->text1->palette().color(QPalette::Base), QColor(0, 64, 0));
    EXPECT_EQ(reader->text1->palette().color(QPalette::Text), QColor(128, 255, 255));
    // Green is the second byte of the stored colour: 64 * 256 = 16384.
    EXPECT_EQ(reader->backColour(), 64 * 256);

    // Cut and Copy only with a selection; Copy Page copies the whole page.
    QMenu* edit = reader->menus().menu(QStringLiteral("mnuEdit"));
    // The Edit items are brought up to date when the menu is about to show, so the signal is
    // emitted by hand before their state is read.
    emit edit->aboutToShow();
    EXPECT_FALSE(reader->menus().action(QStringLiteral("mnuCopy"))->isEnabled());
    EXPECT_FALSE(reader->menus().action(QStringLiteral("mnuCut"))->isVisible());
    trigger(reader, "mnuCopyPage");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("   P1\n   \n   \n"));
    emit edit->aboutToShow();
    // Copy Page leaves the page selected, which is why Copy is enabled the next time the menu is
    // about to show.
    EXPECT_TRUE(reader->menus().action(QStringLiteral("mnuCopy"))->isEnabled());
    // The menu's action carries whether the menu is offered at all; isVisible() on the QMenu would
    // only tell whether it is popped up now.
    EXPECT_FALSE(reader->menus().menu(QStringLiteral("mnuFile"))->menuAction()->isVisible());
}

TEST_F(ReaderWindow, TheTextAreaAndTheCloseButtonFollowAResize) {
    writeLooks(eveningLine());
    frmEditor* reader = openReader("five.txt");
    for (const QSize size : {QSize(700, 450), QSize(320, 200)}) {
        reader->resize(size);
        // Lets pending layout and resize events run before the geometry is measured.
        QApplication::processEvents();
        const ui::TwipsRect client = ui::twipsGeometry(reader->centralWidget());
        const ui::TwipsRect text = ui::twipsGeometry(reader->text1);
        EXPECT_EQ(text.x, 0);
        EXPECT_EQ(text.y, 360);
        EXPECT_EQ(text.width, client.width);
        // One pixel of tolerance, because the height is rounded to whole pixels.
        EXPECT_NEAR(text.height, client.height - 350, ui::toTwips(1));  // 350 twips are not whole pixels
        // The close button's right edge on the client area's, to the pixel.
        EXPECT_EQ(reader->C3D5->geometry().right() + 1, reader->centralWidget()->width());
        EXPECT_EQ(reader->C3D5->y(), 0);
    }
}

TEST_F(ReaderWindow, ADoubleClickOnTheTextShowsTheCurrentDirectory) {
    writeLooks(eveningLine());
    frmEditor* reader = openReader("five.txt");
    std::filesystem::create_directories(c / "DOCS");
    // Changed after the reader has opened its file, so the message must give the directory current
    // at the double click and not the one the file came from.
    dos::chDir("C:\\DOCS");
    script.Answer(basic::Button::Ok);
    // A QPlainTextEdit receives its mouse events on the viewport, so the double click is sent
    // there.
    QWidget* area = reader->text1->viewport();
    send(area, QEvent::MouseButtonDblClick, middle(area), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, "C:\\DOCS");
    EXPECT_EQ(script.messageBoxes()[0].style, 0);
}

TEST_F(ReaderWindow, ATxxFileIsReadAsItsTextAndThatIsDeletedOnClose) {
    writeLooks(eveningLine());
    writeFile(c / "notes.txt", "unpacked\n");
    ASSERT_EQ(AddFileToZip("C:\\notes.txx", "C:\\notes.txt"), zipOk);
    std::filesystem::remove(c / "notes.txt");
    frmEditor* reader = openReader("Notes.TXX");
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("Leafer: Notes.txt"));
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("   unpacked\n"));
    clickButton(reader->C3D5);
    EXPECT_EQ(forms->find<frmEditor>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(c / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "notes.txx"));
}

// The reader already open keeps its file: the text unpacked from a .txx for it is never shown,
// and goes at once instead of staying beside the .txx for good; the user's own .txt stays.
TEST_F(ReaderWindow, ATxxOpenedWhileTheReaderHoldsAFileLeavesNoText) {
    writeLooks(eveningLine());
    writeFile(c / "notes.txt", "unpacked\n");
    ASSERT_EQ(AddFileToZip("C:\\notes.txx", "C:\\notes.txt"), zipOk);
    std::filesystem::remove(c / "notes.txt");
    frmEditor* reader = openReader("five.txt");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(openReader("Notes.TXX"), reader);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("Leafer: five.txt"));
    EXPECT_FALSE(std::filesystem::exists(c / "notes.txt"));

    writeFile(c / "notes.txt", "mine\n");
    const auto before = std::distance(std::filesystem::directory_iterator(c), {});
    EXPECT_EQ(openReader("Notes.TXX"), reader);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c), {}), before);
    EXPECT_EQ(readFile(c / "notes.txt"), "mine\n");
    clickButton(reader->C3D5);
    EXPECT_TRUE(std::filesystem::exists(c / "five.txt"));
    EXPECT_EQ(readFile(c / "notes.txt"), "mine\n");
}

// Without reader settings no file is opened: the text unpacked from a .txx goes at once.
TEST_F(ReaderWindow, ATxxOpenedWithoutSettingsLeavesNoText) {
    writeFile(c / "notes.txt", "unpacked\n");
    ASSERT_EQ(AddFileToZip("C:\\notes.txx", "C:\\notes.txt"), zipOk);
    std::filesystem::remove(c / "notes.txt");
    script.Answer(basic::Button::Ok);
    frmEditor* reader = openReader("Notes.TXX");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, reader::kNoPreferences);
    EXPECT_FALSE(std::filesystem::exists(c / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "notes.txx"));
}

// A .txx that unpacks nothing (it is damaged) beside the user's own .txt: the reader shows that
// text and never deletes it.
TEST_F(ReaderWindow, AUsersTextBesideADamagedTxxIsNeverDeleted) {
    writeLooks(eveningLine());
    writeFile(c / "notes.txt", "mine\n");
    writeFile(c / "notes.txx", "not an archive");
    frmEditor* reader = openReader("Notes.TXX");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("   mine\n"));
    clickButton(reader->C3D5);
    EXPECT_EQ(forms->find<frmEditor>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(c / "notes.txt"));
}

TEST_F(ReaderWindow, AFileThatCannotBeOpenedAndTheQuickView) {
    writeLooks(eveningLine());
    script.Answer(basic::Button::Ok);
    // The looks are there, so the one message is about the file. The window still opens, with
    // empty text, and the quick view below uses it.
    frmEditor* reader = openReader("missing.txt");
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, reader::kOpenFailed);
    EXPECT_EQ(script.messageBoxes()[0].style, 48);
    EXPECT_EQ(script.messageBoxes()[0].title, "Leafer");
    EXPECT_TRUE(reader->text1->toPlainText().isEmpty());

    // 0xC9 would begin a two-byte UTF-8 character, but 0xCD cannot continue one, so the bytes are
    // decoded as code page 437. The quick view adds no margin and turns CR LF into a single line
    // feed.
    writeFile(c / "dos.txt", "\xc9\xcd\xbb\r\n");
    window->part<ReaderPart>()->quickView("dos.txt");
    EXPECT_EQ(reader->text1->toPlainText(), QStringLiteral("╔═╗\n"));
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("dos.txt"));
}

}  // namespace
}  // namespace kvml

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks the platform then. A value
    // already in the environment is kept, so the tests can also be run on another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Needed before any widget or font query, so it is built ahead of the tests and outlives them
    // all.
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
