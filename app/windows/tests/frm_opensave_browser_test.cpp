// The main window's browser and file operations on real directories of the scratch drive C:.
#include <filesystem>
#include <string>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "art/art.h"
#include "components/zip_update.h"
#include "frm_opensave_fixture.h"
#include "ui/entry_drag.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/row_tips.h"
#include "ui/ss_command.h"
#include "windows/form2.h"
#include "windows/status_dlg.h"

namespace kvml::testing {
namespace {

// Drives the main window's browser by sending it mouse, drag and drop events or calling its
// handlers, then checks the list rows, the captions, the current directory and the real files
// below the scratch drive. A typical test fills a directory, shows it with browse, acts on a row
// or a drop target, and compares what is on screen with what is on disk. Replies to message boxes
// and input prompts are queued in script before the action that raises them, because the action
// does not return until they are answered. Rows are found by their whole text, so the size column
// and the displayed capital are part of each lookup.
QString caption(QWidget* label) { return static_cast<ui::Label*>(label)->caption(); }

class BrowserTest : public MainWindowTest {
protected:
    // C:\WORK with three directories and nine text files of 2,000 bytes each: twelve entries.
    void makeWork() {
        for (const char* name : {"alpha", "beta", "gamma"}) std::filesystem::create_directories(c / "WORK" / name);
        // Nine files of 2,000 bytes give the totals the tests count on: 18,000 bytes in all, and
        // 16,000 once one file is gone.
        for (int i = 1; i <= 9; ++i) writeFile(c / "WORK" / ("f0" + std::to_string(i) + ".txt"), std::string(2000, 'x'));
    }

    void browse(const std::string& directory) {
        QApplication::processEvents();  // the activation's refresh comes first
        browserPart().setDirectoryListPath(directory);
    }

    // Each string is the size, a tab and the name. A directory has an empty size and a backslash
    // before its name, so alpha reads "\t\\Alpha", and a 2,000-byte file has the size 2.
    QStringList rows() const {
        QStringList result;
        for (int i = 0; i < browserPart().List5->count(); ++i) result << browserPart().List5->item(i)->text();
        return result;
    }

    // The match is on the whole row text, size included, and -1 means that no such row is listed.
    // A test for absence must therefore spell the size as the row would show it, or it passes for
    // the wrong reason.
    int rowOf(const QString& text) const { return static_cast<int>(rows().indexOf(text)); }

    void pressRow(const QString& text) {
        const int row = rowOf(text);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on after a
        // missing row, so later failures in the same test may just follow from this one.
        ASSERT_GE(row, 0) << text.toStdString();
        QListWidget* list = browserPart().List5;
        press(list->viewport(), list->visualItemRect(list->item(row)).center());
        release(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    void doubleClickRow(const QString& text) {
        pressRow(text);
        QListWidget* list = browserPart().List5;
        // The point is worked out before the double click is sent. Entering a directory replaces
        // the rows, and for an empty directory there would be no item left to ask for its place
        // when the release is due.
        const QPoint at = list->visualItemRect(list->item(rowOf(text))).center();
        send(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(list->viewport(), at);
    }

    // A drop of a file-list entry, as the drag from the list delivers it.
    static void dropEntry(QWidget* target, const QString& entry) {
        QWidget* receiver = target;
        // A scroll area such as a list widget takes its mouse and drop events on its viewport, so
        // the events go there; a plain widget receives them itself.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
        // The events keep only a pointer to the mime data, so it has to live until the drop has
        // been handled.
        std::unique_ptr<QMimeData> data(ui::entryMimeData({entry}));
        const QPoint at = receiver->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        // In a real drag, Qt gives no drop to a widget that refused the enter. Events sent by hand
        // skip that rule, so it is checked here before the drop goes out.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &dropped);
        QApplication::processEvents();  // drop handlers run from the event loop
    }

    // Slots are counted from 1 while list rows are counted from 0, so the first row's icon is in
    // slot 1. Both picture helpers convert to one format because QImage counts images of different
    // formats as unequal even when they look the same.
    QImage slotPicture(int slot) const {
        return browserPart().imgIcon[slot].picture().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage rowPicture(browser::FileClass kind) {
        // The trip through QPixmap puts the expected picture through the same kind of conversion
        // as the picture read back from a slot.
        return QPixmap::fromImage(art::picture(browser::rowIcon(kind))).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(BrowserTest, TwelveEntriesShowTheirRowsIconsCountsAndTotal) {
    makeWork();
    browse("C:\\WORK");
    EXPECT_EQ(caption(find("lblOpenSave(2)")), QLatin1String("C:\\WORK"));
    const QStringList shown = rows();
    // This one is fatal because the lines below index into the list.
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[0], QLatin1String("\t\\Alpha"));
    EXPECT_EQ(shown[2], QLatin1String("\t\\Gamma"));
    EXPECT_EQ(shown[3], QLatin1String("2\tF01.txt"));
    EXPECT_EQ(caption(find("lblDirCount")), QLatin1String("3 directories"));
    EXPECT_EQ(caption(find("lblFileCount")), QLatin1String("9 files"));
    // Nine files of 2,000 bytes make 18,000; the three directories add nothing to the total.
    EXPECT_EQ(caption(find("lblSizeAll")), QLatin1String("18,000"));
    EXPECT_TRUE(find("picScroller")->isHidden());
    EXPECT_EQ(slotPicture(1), rowPicture(browser::FileClass::Directory));
    EXPECT_EQ(slotPicture(4), rowPicture(browser::FileClass::Text));
    // Twelve entries fill slots 1 to 12, so slot 13 is the first that must show the blank picture.
    EXPECT_EQ(slotPicture(13), QPixmap::fromImage(art::picture(art::Id::RowBlank)).toImage().convertToFormat(
                                   QImage::Format_ARGB32));

    // Selecting a file names it in the box with its size.
    pressRow(QStringLiteral("2\tF02.txt"));
    EXPECT_EQ(browserPart().txtOpenSave->text(), QLatin1String("F02.txt"));
    EXPECT_EQ(caption(find("lblSize")), QLatin1String("2,000"));
    EXPECT_EQ(browserPart().selectedEntry(), "F02.txt");
}

// A long name is cut off at the edge of its column, as the old list box cut it, instead of being
// drawn over the next column: the list with a long first name looks, from the second column on,
// as the same list with a short one. Its row's tooltip gives the whole name; a row that fits shows
// none. The favourites and the files opened last are rows of the same list.
TEST_F(BrowserTest, ALongNameIsCutAtItsColumnWithTheWholeNameInATooltip) {
    const QString name = QStringLiteral("A very long file name that would run on into the next column.txt");
    for (const char* dir : {"LONG", "SHORT"})
        for (int i = 1; i <= 14; ++i) writeFile(c / dir / ("Item_0" + std::to_string(10 + i) + ".txt"), std::string(2000, 'x'));
    writeFile(c / "LONG" / name.toStdString(), "x");
    writeFile(c / "SHORT" / "A.txt", "x");
    QListWidget* list = browserPart().List5;
    const int column = list->gridSize().width();
    auto shown = [&](const std::string& dir, const QString& first) {
        browse(dir);
        const int row = rowOf(QStringLiteral(".0\t") + first);
        EXPECT_EQ(row, 0) << rows().join(QLatin1Char('|')).toStdString();
        // If the row was not found, row is -1 and the check above has already failed. The clamp to
        // 0 then keeps the item lookup within the list. A lambda that returns a value cannot use a
        // fatal assertion to stop here.
        list->item(std::max(row, 0))->setSelected(true);  // the highlight stops at the column too
        QApplication::processEvents();
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        return image;
    };
    const QImage shortFirst = shown("C:\\SHORT", QStringLiteral("A.txt"));
    // The long directory has to be shown last, because the row width and the tooltips checked
    // below are read from the list as it stands then.
    const QImage longFirst = shown("C:\\LONG", name);
    // Without rows in the second column, the comparison below would set one empty area against
    // another and pass without testing the cut.
    ASSERT_GT(list->count(), 10) << "the second column has rows";
    EXPECT_LE(list->visualItemRect(list->item(0)).width(), column);
    EXPECT_EQ(longFirst.copy(column, 0, longFirst.width() - column, longFirst.height()),
              shortFirst.copy(column, 0, shortFirst.width() - column, shortFirst.height()));
    // The first columns must differ. This shows that the long name and the short one were really
    // drawn, so the match of the remaining columns means something.
    EXPECT_NE(longFirst.copy(0, 0, column, longFirst.height()), shortFirst.copy(0, 0, column, shortFirst.height()));

    EXPECT_EQ(ui::rowTip(list, 0), name);
    EXPECT_EQ(ui::rowTip(list, 1), QString());
}

TEST_F(BrowserTest, ThirtyOneEntriesPageThroughTheScroller) {
    // The number is padded to two digits, n00 to n30, so that sorting by name is also sorting by
    // number and the first row tells how far the list has moved.
    for (int i = 0; i < 31; ++i) writeFile(c / "MANY" / QStringLiteral("n%1.txt").arg(i, 2, 10, QLatin1Char('0')).toStdString());
    browse("C:\\MANY");
    EXPECT_FALSE(find("picScroller")->isHidden());
    // With the scroller shown, three columns of eight rows hold 24 entries, and 31 less 24 leaves
    // 7 steps to scroll.
    EXPECT_EQ(browserPart().HScroll1->maximum(), 7);
    EXPECT_EQ(browserPart().List5->count(), 31);
    // Eight rows to a column: row 9 stands beside slot 11, and slots 9 and 10 stay blank.
    EXPECT_EQ(slotPicture(8), rowPicture(browser::FileClass::Text));
    EXPECT_EQ(slotPicture(11), rowPicture(browser::FileClass::Text));
    // Slot 9 lies below the eight rows of the first column and slot 30 below those of the third,
    // so both must hold the same blank picture.
    EXPECT_EQ(slotPicture(9), slotPicture(30));
    browserPart().HScroll1->setValue(7);
    EXPECT_EQ(browserPart().List5->item(0)->text(), QLatin1String("\tN07.txt"));
    // The list is filled from the scroll position onwards: starting at entry 7, the entries 7 to
    // 30 remain, which makes 24.
    EXPECT_EQ(browserPart().List5->count(), 24);
    // A refresh sets the bar back to 0 without paging by that change.
    browserPart().browserRefresh();
    EXPECT_EQ(browserPart().HScroll1->value(), 0);
    EXPECT_EQ(browserPart().List5->item(0)->text(), QLatin1String("\tN00.txt"));
}

TEST_F(BrowserTest, DoubleClickEntersBackOutAndHomeTwiceReturns) {
    makeWork();
    browse("C:\\WORK");
    doubleClickRow(QStringLiteral("\t\\Beta"));
    // The row shows "Beta" with a capital, but the current directory keeps the spelling on disk.
    // The paths expected here therefore use the lower-case name.
    EXPECT_EQ(dos::curDir(), "C:\\WORK\\beta");
    EXPECT_EQ(caption(find("lblOpenSave(2)")), QLatin1String("C:\\WORK\\beta"));
    EXPECT_EQ(browserPart().List5->count(), 0);

    browserPart().Image1_MouseUp(0);
    EXPECT_EQ(dos::curDir(), "C:\\WORK");
    EXPECT_EQ(browserPart().List5->count(), 12);

    // Image 15 works in pairs: the first release goes to the home directory and the second goes
    // back to where the browser was. The hover text in between must already announce the return.
    browserPart().Image1_MouseUp(15);
    EXPECT_EQ(dos::curDir(), "C:\\KVPROG");
    browserPart().Image1_MouseMove(15);
    EXPECT_EQ(caption(find("Label13")), QLatin1String("Return from the home directory"));
    browserPart().Image1_MouseUp(15);
    EXPECT_EQ(dos::curDir(), "C:\\WORK");

    // The path caption goes to the root.
    click(find("lblOpenSave(2)"), {2, 2});
    EXPECT_EQ(dos::curDir(), "C:\\");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(BrowserTest, MakeRenameAndRemoveDirectoryThroughThePromptDialog) {
    makeWork();
    browse("C:\\WORK");
    browserPart().Image1_MouseUp(3);
    Form2* prompt = forms->find<Form2>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->fields().title, "Make Directory");
    EXPECT_EQ(prompt->Text3->text(), QLatin1String("C:\\WORK"));
    // The typed name begins with a backslash and a space, and the directory made below is plain
    // "newdir", so both must be dropped from the input.
    prompt->Text2->setText(QStringLiteral("\\ newdir"));
    prompt->Command43_Click();
    // The form is gone once the command has run, so prompt no longer points to anything usable and
    // has to be looked up again for the next dialog.
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(c / "WORK" / "newdir"));
    window->Form_Activate();  // the dialog's close-down marked the browser for a refresh
    EXPECT_GE(rowOf(QStringLiteral("\t\\Newdir")), 0);

    pressRow(QStringLiteral("\t\\Newdir"));
    browserPart().Image1_MouseUp(5);
    prompt = forms->find<Form2>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->fields().title, "Rename file");
    // When renaming, Text3 holds the old name as the row displays it, whereas for a new directory
    // it held the parent's path.
    EXPECT_EQ(prompt->Text3->text(), QLatin1String("Newdir"));
    prompt->Text2->setText(QStringLiteral("empty"));
    prompt->Command43_Click();
    EXPECT_TRUE(std::filesystem::is_directory(c / "WORK" / "empty"));
    window->Form_Activate();

    // A directory with files is refused; an empty one goes and the parent is shown.
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(4);
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "Go File, delete, *.*");
    EXPECT_TRUE(std::filesystem::exists(c / "WORK"));

    doubleClickRow(QStringLiteral("\t\\Empty"));
    EXPECT_EQ(dos::curDir(), "C:\\WORK\\empty");
    // The same image that was refused in C:\\WORK now works, because the current directory is
    // empty. It is the directory being browsed that is removed, so the browser has to move to its
    // parent.
    browserPart().Image1_MouseUp(4);
    EXPECT_FALSE(std::filesystem::exists(c / "WORK" / "empty"));
    EXPECT_EQ(dos::curDir(), "C:\\WORK");
    EXPECT_EQ(rowOf(QStringLiteral("\t\\Empty")), -1);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(BrowserTest, DropOnTheEraseTargetDeletesAndUpdatesTheCounts) {
    makeWork();
    browse("C:\\WORK");
    pressRow(QStringLiteral("2\tF03.txt"));
    // A dropped entry carries the name without the size column, unlike the row text used to select
    // it.
    dropEntry(browserPart().pic, QStringLiteral("F03.txt"));
    EXPECT_FALSE(std::filesystem::exists(c / "WORK" / "f03.txt"));
    EXPECT_EQ(rowOf(QStringLiteral("2\tF03.txt")), -1);
    // One of the twelve entries is gone, and the counts follow without a new browse: 11 rows, 8
    // files and 9 less 1 times 2,000 bytes, which is 16,000.
    EXPECT_EQ(browserPart().List5->count(), 11);
    EXPECT_EQ(caption(find("lblFileCount")), QLatin1String("8 files"));
    EXPECT_EQ(caption(find("lblSizeAll")), QLatin1String("16,000"));
    // The box held the name of the file just erased, so it must be emptied or it would go on
    // naming a file that does not exist.
    EXPECT_TRUE(browserPart().txtOpenSave->text().isEmpty());

    // A click erases the selected entry; a directory is never erased.
    pressRow(QStringLiteral("2\tF04.txt"));
    click(browserPart().pic, middle(browserPart().pic));
    EXPECT_FALSE(std::filesystem::exists(c / "WORK" / "f04.txt"));
    dropEntry(browserPart().pic, QStringLiteral("\\Alpha"));
    EXPECT_TRUE(std::filesystem::is_directory(c / "WORK" / "alpha"));
}

TEST_F(BrowserTest, ErasingAZipOffersItsSystemFilesAndDeletesThoseLeftOnTheList) {
    makeWork();
    for (const char* name : {"mine.dll", "other.vbx", "threed.vbx", "readme.txt"})
        writeFile(c / "WORK" / "src" / name, name);
    for (const char* name : {"mine.dll", "other.vbx", "threed.vbx"})
        ASSERT_EQ(AddFileToZip("C:\\WORK\\PACK.ZIP", std::string("C:\\WORK\\src\\") + name), 0) << name;
    // The system directory gets files with the same names as the archive's members, as these names
    // are what the question about system files is built from.
    for (const char* name : {"mine.dll", "other.vbx", "threed.vbx"}) writeFile(windows / "SYSTEM" / name, "x");
    browse("C:\\WORK");

    // The question comes up modal: other.vbx is taken off the list, then "Delete them".
    QStringList offered;
    // The drop does not return while the modal question is open, so the answer has to come from a
    // timer started beforehand, which fires in the dialog's own event loop.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* form2 = qobject_cast<Form2*>(QApplication::activeModalWidget());
        if (!form2) return; // not up yet
        // The timer stops before the dialog is touched, so that a later tick cannot answer a
        // second time.
        answer.stop();
        // The offered names are copied before the double click, which takes an entry off the list.
        // Row 1 is other.vbx, and being off the list is what saves it from deletion.
        for (int i = 0; i < form2->SystemFilesList->count(); ++i) offered << form2->SystemFilesList->item(i)->text();
        form2->SystemFilesList_DblClick(1);
        form2->delthem_Click();
    });
    answer.start();
    dropEntry(browserPart().pic, QStringLiteral("Pack.zip"));
    EXPECT_EQ(offered, (QStringList{"mine.dll", "other.vbx"})); // threed.vbx is never offered
    EXPECT_FALSE(std::filesystem::exists(c / "WORK" / "PACK.ZIP"));
    EXPECT_FALSE(std::filesystem::exists(windows / "SYSTEM" / "mine.dll"));
    EXPECT_TRUE(std::filesystem::exists(windows / "SYSTEM" / "other.vbx"));
    EXPECT_TRUE(std::filesystem::exists(windows / "SYSTEM" / "threed.vbx"));
}

// Watches the progress window: what its lines said when it went away.
class ProgressWatch : public QObject {
public:
    // Installed on the application, the filter sees the events of every object, so it picks the
    // window by object name. The caption is read at the hide event, while the label still exists.
    // A later hide overwrites it, so source holds the last one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("StatusDlg")) {
            ++hidden;
            if (auto* label = watched->findChild<ui::Label*>(QStringLiteral("Label1"))) source = label->caption();
        }
        // Returning false passes the event on, so watching does not change how the program
        // behaves.
        return false;
    }
    int hidden = 0;
    QString source;
};

TEST_F(BrowserTest, DropOnTheTargetListCopiesWithTheProgressWindowOrMoves) {
    makeWork();
    std::filesystem::create_directories(c / "DEST");
    browse("C:\\WORK");
    fileOps().setTargetListPath("C:\\DEST");
    EXPECT_EQ(centre().Dir1->item(0)->text(), QLatin1String("C:\\DEST"));
    // The caption is a switch between moving and copying. A new window starts with moving, so one
    // click selects copying, and the assertion below makes sure of it before any file is dropped.
    click(centre().lblMoveTo, {2, 2});
    ASSERT_EQ(caption(centre().lblMoveTo), QLatin1String("Copy to.."));

    ProgressWatch watch;
    qApp->installEventFilter(&watch);
    centre().Dir1->show();
    dropEntry(centre().Dir1, QStringLiteral("F05.txt"));
    qApp->removeEventFilter(&watch);
    // The copy keeps the file's own name, not the entry's capital.
    EXPECT_EQ(readFile(c / "DEST" / "f05.txt").size(), 2000u);
    EXPECT_TRUE(std::filesystem::exists(c / "WORK" / "f05.txt"));
    EXPECT_GE(watch.hidden, 1);
    EXPECT_EQ(watch.source, QStringLiteral("Source file: \n\rC:\\WORK\\F05.TXT"));
    EXPECT_EQ(forms->find<StatusDlg>(), nullptr);

    // The second click switches back to moving, so this time the source file and its row must both
    // disappear.
    click(centre().lblMoveTo, {2, 2});
    dropEntry(centre().Dir1, QStringLiteral("F06.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "DEST" / "f06.txt"));
    EXPECT_FALSE(std::filesystem::exists(c / "WORK" / "f06.txt"));
    EXPECT_EQ(rowOf(QStringLiteral("2\tF06.txt")), -1);

    // Moving to another drive is refused.
    fileOps().setTargetListPath("D:\\");
    script.Answer(basic::Button::Ok);
    dropEntry(centre().Dir1, QStringLiteral("F07.txt"));
    EXPECT_TRUE(std::filesystem::exists(c / "WORK" / "f07.txt"));
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_TRUE(script.messageBoxes()[0].text.starts_with("   Move is only from same drive to same drive"));
    EXPECT_TRUE(script.problems().empty());
}

// Files dragged in from another program arrive as host paths: the target list copies them from
// where they are, the erase target deletes them there, and a path outside every drive does nothing.
TEST_F(BrowserTest, FilesFromOtherProgramsAreCopiedAndErasedWhereTheyAre) {
    makeWork();
    std::filesystem::create_directories(c / "DEST");
    std::filesystem::create_directories(c / "ELSE");
    writeFile(c / "ELSE" / "far.txt", "from afar");
    writeFile(c / "ELSE" / "gone.txt", "to erase");
    browse("C:\\WORK");
    fileOps().setTargetListPath("C:\\DEST");
    click(centre().lblMoveTo, {2, 2});
    ASSERT_EQ(caption(centre().lblMoveTo), QLatin1String("Copy to.."));
    centre().Dir1->show();
    const auto dropFromOutside = [](QWidget* target, const std::filesystem::path& host) {
        QMimeData data;
        // An outside drag carries a file URL with a host path instead of a list entry, and offers
        // only the copy action.
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(host.string()))});
        QWidget* receiver = target;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
        const QPoint at = receiver->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &dropped);
        QApplication::processEvents();
    };
    dropFromOutside(centre().Dir1, c / "ELSE" / "far.txt");
    EXPECT_EQ(readFile(c / "DEST" / "far.txt"), "from afar");
    dropFromOutside(browserPart().pic, c / "ELSE" / "gone.txt");
    EXPECT_FALSE(std::filesystem::exists(c / "ELSE" / "gone.txt"));
    // The erased file was in another directory, so the three directories and nine files of
    // C:\\WORK must all still be listed.
    EXPECT_EQ(rows().size(), 12);  // the browsed directory keeps its rows
    // The host's root directory belongs to no scratch drive, so the drop must be ignored without
    // even a message box.
    dropFromOutside(browserPart().pic, "/");
    EXPECT_TRUE(script.messageBoxes().empty());
    EXPECT_TRUE(script.problems().empty());
}

// Counts the paints of the main window and of the progress bar while a copy runs.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* main) : main_(main) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only paints sent to the main window itself count; those of its child widgets arrive with
        // a different watched object and are passed over.
        if (event->type() == QEvent::Paint && watched == main_) ++mainPaints;
        return false;
    }
    int mainPaints = 0;

private:
    // Not owned, and used only to compare addresses.
    QWidget* main_;
};

TEST_F(BrowserTest, ALargeCopyKeepsTheWindowAliveAndCancelLeavesTheDestinationAsItWas) {
    std::filesystem::create_directories(c / "BIG");
    std::filesystem::create_directories(c / "DEST");
    // A gigabyte that takes no room in the source: the copy writes it all, so it runs long enough.
    writeFile(c / "BIG" / "huge.bin", "x");
    // The file has to exist before it can be resized, hence the one byte written first. The shift
    // is done in a wide unsigned type and gives 1,073,741,824 bytes.
    std::filesystem::resize_file(c / "BIG" / "huge.bin", std::uintmax_t{1} << 30);
    // An earlier file of the same name lets the test tell a destination left as it was from one
    // merely cleaned up after the cancel.
    writeFile(c / "DEST" / "huge.bin", "the old copy");
    browse("C:\\BIG");
    // No row is current at the start, so a current row of -1 after the click shows that the click
    // was ignored.
    browserPart().List5->setCurrentRow(-1);
    fileOps().setTargetListPath("C:\\DEST");
    click(centre().lblMoveTo, {2, 2});
    ASSERT_EQ(caption(centre().lblMoveTo), QLatin1String("Copy to.."));

    PaintWatch paints(window);
    qApp->installEventFilter(&paints);
    // Both start at -1 for "not seen yet"; paintsBefore also tells the timer which of its two
    // stages it is in.
    int percentSeen = -1, paintsBefore = -1;
    bool clicked = false;
    QTimer watcher;
    watcher.setInterval(2);
    // The drop does not return until the copy ends, so these ticks run only because the copy lets
    // events through. The first tick with progress notes the percentage and paint count and asks
    // for a repaint. Later ticks wait until the count has risen, then try the click and cancel.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        StatusDlg* status = forms->find<StatusDlg>();
        if (status == nullptr || clicked) return;
        // The bar moves with the bytes written, and the main window paints while they move.
        if (status->percent() <= 0) return;
        if (paintsBefore < 0) {
            percentSeen = status->percent();
            paintsBefore = paints.mainPaints;
            window->update();
            return;
        }
        if (paints.mainPaints == paintsBefore) return;
        // A click on the main window does nothing while the copy runs.
        const QRect row = browserPart().List5->visualItemRect(browserPart().List5->item(0));
        press(browserPart().List5->viewport(), row.center());
        release(browserPart().List5->viewport(), row.center());
        EXPECT_EQ(browserPart().List5->currentRow(), -1);
        // The flag is set before the cancel is clicked, because handling the click may run events
        // and bring another tick in here.
        clicked = true;
        QTest::mouseClick(status->cmdCancel, Qt::LeftButton);
    });
    watcher.start();
    script.Answer(basic::Button::Ok);  // our own word on the cancel
    dropEntry(centre().Dir1, QStringLiteral("huge.bin"));
    watcher.stop();
    qApp->removeEventFilter(&paints);

    EXPECT_TRUE(clicked);
    EXPECT_GT(percentSeen, 0);
    // A value strictly between 0 and 100 shows that the bar was caught partway and did not just
    // jump to its end.
    EXPECT_LT(percentSeen, 100);
    EXPECT_GT(paints.mainPaints, paintsBefore);
    EXPECT_EQ(readFile(c / "DEST" / "huge.bin"), "the old copy");
    std::vector<std::string> left;  // no temporary file either
    // The whole directory is listed, so a partly written file under another name would show up as
    // a second entry.
    for (const auto& entry : std::filesystem::directory_iterator(c / "DEST")) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"huge.bin"});
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].text, "   Copying was cancelled. 0 of 1 file was copied.");
    EXPECT_EQ(forms->find<StatusDlg>(), nullptr);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(BrowserTest, ShowFilesPageSetsThePattern) {
    makeWork();
    writeFile(c / "WORK" / "tool.exe", "MZ");
    writeFile(c / "WORK" / "pic.bmp", "BM");
    browse("C:\\WORK");
    EXPECT_EQ(rowOf(QStringLiteral(".0\tPic.bmp")), -1);  // the start pattern lists programs, zips, texts

    click(browserPart().lblShowFiles, {2, 2});
    EXPECT_FALSE(showFiles().picShowFiles->isHidden());
    EXPECT_TRUE(browserPart().main->isHidden());
    // The File menu is disabled while the page is up and comes back when the page closes.
    EXPECT_FALSE(window->menus().menu(QStringLiteral("mnuFile"))->menuAction()->isEnabled());

    auto* select = showFiles().picShowFiles->findChild<QRadioButton*>(QStringLiteral("optSelectFiles"));
    select->click();
    EXPECT_FALSE(showFiles().picSelectTypes->isHidden());
    showFiles().picSelectTypes->findChild<QCheckBox*>(QStringLiteral("chkPictures"))->setChecked(true);
    showFiles().cmdShowOK_Click();
    EXPECT_TRUE(showFiles().picShowFiles->isHidden());
    EXPECT_FALSE(browserPart().main->isHidden());
    EXPECT_TRUE(window->menus().menu(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
    // The pattern filters files only: the three directories stay, and of the eleven files just the
    // picture is left.
    EXPECT_EQ(rows(), QStringList({"\t\\Alpha", "\t\\Beta", "\t\\Gamma", ".0\tPic.bmp"}));

    click(browserPart().lblShowFiles, {2, 2});
    showFiles().picShowFiles->findChild<QRadioButton*>(QStringLiteral("optTypeIn"))->click();
    EXPECT_FALSE(showFiles().picTypeIn->isHidden());
    showFiles().txtTypeIn->setText(QStringLiteral("*.exe"));
    showFiles().cmdShowOK_Click();
    // Three directories and tool.exe make four rows.
    EXPECT_EQ(browserPart().List5->count(), 4);
    EXPECT_GE(rowOf(QStringLiteral(".0\tTool.exe")), 0);

    click(browserPart().lblShowFiles, {2, 2});
    showFiles().picShowFiles->findChild<QRadioButton*>(QStringLiteral("optAllFiles"))->click();
    showFiles().cmdShowOK_Click();
    // Everything is listed now: three directories, nine text files, the program and the picture,
    // 14 in all.
    EXPECT_EQ(browserPart().List5->count(), 14);
    EXPECT_EQ(browserPart().model().pattern(), "*.*");
}

TEST_F(BrowserTest, DirectoryWarpGoesWhereTheAnswerSays) {
    makeWork();
    browse("C:\\");
    script.AnswerInput("C:\\WORK\\gamma");
    menuItem({"&File", "Directory War&p"})->trigger();
    EXPECT_EQ(dos::curDir(), "C:\\WORK\\gamma");
    EXPECT_EQ(caption(find("lblOpenSave(2)")), QLatin1String("C:\\WORK\\gamma"));
    // An answer that names no directory must lead to one message box and leave the current
    // directory as it was, so both the input and the button are queued.
    script.AnswerInput("nowhere");
    script.Answer(basic::Button::Ok);
    menuItem({"&File", "Directory War&p"})->trigger();
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "Are you trying to crash?");
    EXPECT_EQ(dos::curDir(), "C:\\WORK\\gamma");
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(BrowserTest, NotepadAndWriteStartWithTheNamedFile) {
    makeWork();
    browse("C:\\WORK");
    pressRow(QStringLiteral("2\tF01.txt"));
    menuItem({"&File", "Open file into &Notepad"})->trigger();
    menuItem({"&File", "Open file into &Write / Wordpad"})->trigger();
    ASSERT_EQ(script.starts().size(), 2u);
    // The command lines carry the bare name as displayed, without the size column and without a
    // directory.
    EXPECT_EQ(script.starts()[0].commandLine, "notepad F01.txt");
    EXPECT_EQ(script.starts()[1].commandLine, "write F01.txt");
}

}  // namespace
}  // namespace kvml::testing
