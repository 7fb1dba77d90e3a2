// The current file list in the main window: the List menu and the drop window's list modes, the
// viewer and each of its actions with their messages, saved lists and the Compression menu.
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "basic/dialogs.h"
#include "fileops/open_routine.h"
#include "lists_fixture.h"
#include "ui/look.h"
#include "ui/row_tips.h"
#include "ui/ss_command.h"
#include "windows/centre_area.h"
#include "windows/form2.h"
#include "windows/status_dlg.h"

#include <QPushButton>

namespace kvml::testing {
namespace {

using ListViewerTest = ListsTest;

// ---- building the list ----

// A long name neither grows a horizontal scroll bar nor takes rows from the window: it is cut off
// at the window's edge, and its row's tooltip gives it whole.
TEST_F(ListViewerTest, ALongNameInTheDropWindowIsCutOffWithoutAScrollBar) {
    const std::string name = "a report whose name is much longer than the drop window is wide.txt";
    choose({"&List", "&Start new list"});
    // The long name goes in first so that it holds row 0. The short a.txt then takes row 1, which
    // gives the tooltip checks one name that is cut off and one that fits.
    for (const std::string& file : {name, std::string("a.txt"), std::string("b.txt"), std::string("c.txt")})
        centre().lstDrop_DragDrop(file, false);
    QListWidget* list = centre().lstDrop;
    ASSERT_TRUE(list->isVisible());
    QTest::qWait(20);  // the list lays its rows out from the event loop
    // Invisibility alone would prove little, since a bar also stays away when nothing overflows.
    // The policy check below shows that no name of whatever length can bring it up.
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone) << "cut off, as the old list box did, not shortened with dots";
    // Only each row's top left corner is tested, because the long row may run past the right edge.
    // All four rows must still start inside the window, so none of them has been pushed out below.
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row)).topLeft())) << row;
    EXPECT_EQ(ui::rowTip(list, 0), QString::fromStdString(name));
    // The tooltip is for cut-off names only: a.txt fits the window, so its row answers with an
    // empty string.
    EXPECT_EQ(ui::rowTip(list, 1), QString());
}

TEST_F(ListViewerTest, DropsInNewAndAddModesWriteFullPathsWithTheRootJoin) {
    writeFile(listFile(), "C:\\OLD.TXT\r\n");
    choose({"&List", "&Start new list"});
    // Starting a new list removes the old file at once and puts no empty one in its place; the
    // drops below make it anew.
    EXPECT_FALSE(std::filesystem::exists(listFile()));
    EXPECT_EQ(centre().Label8[2].caption(), "New list - Drop Here");
    EXPECT_FALSE(centre().picDropList->isHidden());
    EXPECT_TRUE(browserPart().lblFileCount->isHidden());

    centre().lstDrop_DragDrop("a.txt", false);
    centre().lstDrop_DragDrop("\\SUB", false);  // a directory is no file to collect
    browserPart().setDirectoryListPath("C:\\");
    centre().lstDrop_DragDrop("root.txt", false);
    centre().lstDrop_DragDrop((c / "DOCS" / "my  notes.txt").string(), true);  // from another program
    // A path outside the test's drives has no drive form. It must add neither a line nor a row,
    // and the check of the events at the end shows that it raises no message either.
    centre().lstDrop_DragDrop("/nowhere/x.txt", true);
    // The file keeps drop order and both blanks of "my  notes.txt". The window shows the same
    // entries as bare names, so the file is the only one of the two that tells their directories.
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\root.txt\r\nC:\\DOCS\\my  notes.txt\r\n");
    EXPECT_EQ(rows(centre().lstDrop), (QStringList{"a.txt", "root.txt", "my  notes.txt"}));

    // " X" closes the window and leaves the list alone; "Add" brings its names back.
    press(centre().lblDropClose, {2, 2});
    EXPECT_TRUE(centre().picDropList->isHidden());
    EXPECT_FALSE(browserPart().lblFileCount->isHidden());
    choose({"&List", "A&dd files to present list"});
    EXPECT_EQ(centre().Label8[2].caption(), "Add list - Drop Here");
    // The rows are rebuilt from the paths in the list file, which shows that closing the window
    // lost nothing.
    EXPECT_EQ(rows(centre().lstDrop), (QStringList{"a.txt", "root.txt", "my  notes.txt"}));
    centre().lstDrop_DragDrop("root.txt", false);  // duplicates are allowed
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\root.txt\r\nC:\\DOCS\\my  notes.txt\r\nC:\\root.txt\r\n");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(ListViewerTest, AddWithoutAProgramDirectorySaysNoListHasBeenStarted) {
    // The whole directory has to go, not just the list file: reading a list that is merely missing
    // makes an empty one, and no message would be due.
    std::filesystem::remove_all(program);
    // The answer is queued before the menu entry is chosen, because the box opens and wants its
    // answer while choose is still running. The other tests keep the same order.
    script.Answer(basic::Button::Ok);
    choose({"&List", "A&dd files to present list"});
    EXPECT_EQ(boxes(), std::vector<std::string>{"No list has been started, use start new list. | 0 | No list found"});
    EXPECT_TRUE(centre().picDropList->isHidden());
}

// ---- the viewer ----

TEST_F(ListViewerTest, ViewerShowsTheFilesThereWithTheirSizesAndAnnouncesTheOthers) {
    // Four lines cover three cases: two files that exist, one that is gone, and an empty line,
    // which is passed over without a message.
    writeFile(listFile(), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\gone.txt\r\n\r\nC:\\DOCS\\my  notes.txt\r\n");
    script.Answer(basic::Button::Ok);
    choose({"&List", "&View KV file list"});
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "      C:\\DOCS\\gone.txt on the list has been erased or moved. It will not be shown. | 0 | KV Marlin"});
    EXPECT_EQ(rows(viewer().List2), (QStringList{"C:\\DOCS\\a.txt", "C:\\DOCS\\my  notes.txt"}));
    // Count and total cover just the files shown: a.txt has 5 bytes and "my  notes.txt" has 1,000,
    // which makes 2 files and 1,005 bytes.
    EXPECT_EQ(viewer().lblListFiles->caption(), "2");
    EXPECT_EQ(viewer().lblListSizeAll->caption(), "1,005");
    EXPECT_FALSE(viewer().picListView->isHidden());
    EXPECT_TRUE(browserPart().main->isHidden());
    // The List and Compression menus take turns: while the viewer is open only Compression shows,
    // and each way out of the viewer has to swap them back.
    EXPECT_FALSE(menuItem({"&List"})->isVisible());
    EXPECT_TRUE(menuItem({"&Compression"})->isVisible());

    viewer().List2->setCurrentRow(1);
    viewer().List2_Click();
    EXPECT_EQ(viewer().lblListSize->caption(), "1,000");
    // The list file keeps the gone entry until it is rewritten.
    EXPECT_NE(readFile(listFile()).find("gone.txt"), std::string::npos);
}

TEST_F(ListViewerTest, AnEmptyListShowsNothingAndItsActionsDoNothing) {
    choose({"&List", "&View KV file list"});
    // No list file was written here, so opening the viewer is what creates it, empty.
    EXPECT_TRUE(std::filesystem::exists(listFile()));
    EXPECT_EQ(viewer().lblListFiles->caption(), "0");
    EXPECT_EQ(viewer().lblListSizeAll->caption(), "");
    // Each action has to stop before it opens a prompt or a box. No answer is queued, Form2 must
    // not exist, and the viewer must stay open even after Clear, which closes it when there are
    // entries.
    viewer().cmdListCopy_Click();
    viewer().cmdListMove_Click();
    viewer().cmdListCompress_Click();
    viewer().cmdListDelete_Click();
    viewer().cmdListClear_Click();
    EXPECT_EQ(forms->find<Form2>(), nullptr);
    EXPECT_TRUE(script.events().empty());
    EXPECT_FALSE(viewer().picListView->isHidden());
    viewer().cmdListCancel_Click();
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_FALSE(browserPart().main->isHidden());
}

class ListActionsTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        writeFile(c / "DOCS" / "b.txt", "bb");
        writeFile(listFile(), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
        choose({"&List", "&View KV file list"});
    }
    // Answers the prompt dialog that Copy or Move opened.
    void answerPrompt(const std::string& typed) {
        Form2* dialog = forms->find<Form2>();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run and may fail as well.
        ASSERT_NE(dialog, nullptr);
        // The fields are read whole, changed in one place and set again, so that the title and
        // captions given by Copy or Move stay as they were. The click then runs the action to its
        // end before it returns, which is why callers can check files right away.
        PromptFields fields = dialog->fields();
        fields.input = typed;
        dialog->setFields(fields);
        dialog->Command43_Click();
    }
    // Calls the click handler directly, so that tests about other matters do not depend on mouse
    // or key events reaching the widget. The next test covers the real events.
    void selectRow(int row) {
        viewer().List2->setCurrentRow(row);
        viewer().List2_Click();
    }
};

TEST_F(ListActionsTest, TheSizeFollowsTheSelectionByMouseAndByKeys) {
    QListWidget* list = viewer().List2;
    // The item's rectangle is in viewport coordinates, so the click below goes to the viewport and
    // not to the list widget around it.
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(viewer().lblListSize->caption(), "5");
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    EXPECT_EQ(viewer().lblListSize->caption(), "2");  // b.txt, not a.txt's size left standing
    // End jumps to the last row, root.txt, whose size is 1.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(viewer().lblListSize->caption(), "1");
}

TEST_F(ListActionsTest, CopyAsksForADestinationAndCopiesEveryFileThere) {
    std::filesystem::create_directories(d / "BACKUP");
    viewer().cmdListCopy_Click();
    Form2* dialog = forms->find<Form2>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fields().title, "Copy list files");
    EXPECT_EQ(dialog->fields().exampleCaption, "EXAMPLE");
    EXPECT_EQ(dialog->fields().fieldLabel, "Destination");
    EXPECT_EQ(dialog->fields().secondText, "a:\\txtfiles");
    // The prompt takes the viewer's place: the viewer closes and the menus swap back before any
    // destination has been typed.
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_TRUE(menuItem({"&List"})->isVisible());
    EXPECT_FALSE(menuItem({"&Compression"})->isVisible());

    answerPrompt("D:\\BACKUP");
    EXPECT_EQ(readFile(d / "BACKUP" / "a.txt"), "12345");
    EXPECT_EQ(readFile(d / "BACKUP" / "b.txt"), "bb");
    EXPECT_EQ(readFile(d / "BACKUP" / "root.txt"), "r");
    EXPECT_TRUE(std::filesystem::exists(c / "DOCS" / "a.txt"));
    // Copy leaves the list as it was, so the same files can be copied again; a completed Move
    // removes the list file.
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
    EXPECT_EQ(forms->find<StatusDlg>(), nullptr);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(ListActionsTest, CopyStopsAtTheFirstFailureWithNoCanDo) {
    std::filesystem::create_directories(d / "BACKUP");
    // The file is removed after SetUp opened the viewer, so its entry is still among those to
    // copy. Removed earlier, it would have been left out with a notice and the copy would not have
    // failed.
    std::filesystem::remove(c / "DOCS" / "b.txt");
    viewer().cmdListCopy_Click();
    script.Answer(basic::Button::Ok);  // the copy engine's own report
    script.Answer(basic::Button::Ok);
    answerPrompt("D:\\BACKUP");
    const std::vector<std::string> shown = boxes();
    // One failure gives two boxes in a fixed order: first the engine's report, titled SETUP, then
    // the list's own message. Both need an answer queued above.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(script.messageBoxes()[0].title, "SETUP");
    EXPECT_EQ(shown[1], "    Could not copy file, drive or directory may not be valid. | 0 | No can do");
    EXPECT_TRUE(std::filesystem::exists(d / "BACKUP" / "a.txt"));  // copied before the failure
    // root.txt comes third, after the missing b.txt. Its absence shows that the loop ended at the
    // failure and did not skip to the next file.
    EXPECT_FALSE(std::filesystem::exists(d / "BACKUP" / "root.txt"));
    EXPECT_EQ(forms->find<StatusDlg>(), nullptr);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(ListActionsTest, OurCancelStopsTheCopyAndKeepsTheFilesBeforeIt) {
    std::filesystem::create_directories(d / "BACKUP");
    writeFile(c / "DOCS" / "one.txt", "1");
    writeFile(c / "DOCS" / "two.txt", "22");
    writeFile(c / "DOCS" / "three.txt", "333");
    // A gigabyte that takes no room in the source, so its copy runs long enough to be cancelled.
    writeFile(c / "DOCS" / "big.bin", "");
    std::filesystem::resize_file(c / "DOCS" / "big.bin", std::uintmax_t{1} << 30);
    // An older file of the same name waits at the destination, so the test can tell whether a
    // cancelled copy has spoilt what it was about to replace.
    writeFile(d / "BACKUP" / "big.bin", "the old big.bin");
    writeFile(listFile(), "C:\\DOCS\\one.txt\r\nC:\\DOCS\\two.txt\r\nC:\\DOCS\\big.bin\r\nC:\\DOCS\\three.txt\r\n");
    // SetUp opened the viewer on the three old entries, so it is opened again to take in the four
    // new ones.
    choose({"&List", "&View KV file list"});
    viewer().cmdListCopy_Click();

    // The call that starts the copy does not return until the copy is over, so the test cannot
    // press Cancel after it. A timer can, as long as the copy lets events through: it looks every
    // 2 ms.
    QTimer watcher;
    watcher.setInterval(2);
    bool clicked = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        StatusDlg* status = forms->find<StatusDlg>();
        // The dialog is looked up at every tick because it exists only while files are being
        // copied. The click waits for progress above zero, and the flag keeps later ticks from
        // pressing the button a second time.
        if (status == nullptr || clicked || status->percent() <= 0) return;
        clicked = true;
        QTest::mouseClick(status->cmdCancel, Qt::LeftButton);
    });
    watcher.start();
    script.Answer(basic::Button::Ok);  // our own word on the cancel
    answerPrompt("D:\\BACKUP");
    watcher.stop();

    EXPECT_TRUE(clicked);
    EXPECT_EQ(readFile(d / "BACKUP" / "one.txt"), "1");
    EXPECT_EQ(readFile(d / "BACKUP" / "two.txt"), "22");
    EXPECT_EQ(readFile(d / "BACKUP" / "big.bin"), "the old big.bin");  // as it was
    // three.txt stands after big.bin in the list, so the cancel must end the whole run and not
    // just the current file.
    EXPECT_FALSE(std::filesystem::exists(d / "BACKUP" / "three.txt"));
    std::size_t inBackup = 0;  // no temporary file left
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(d / "BACKUP")) ++inBackup;
    // The three are one.txt, two.txt and the old big.bin; a partly written copy under another name
    // would make a fourth.
    EXPECT_EQ(inBackup, 3u);
    // The message counts completed files only: one.txt and two.txt are done, big.bin was broken
    // off and three.txt not begun, hence 2 of 4.
    EXPECT_EQ(boxes(), std::vector<std::string>{"   Copying was cancelled. 2 of 4 files were copied. | 0 | KV Marlin"});
    EXPECT_EQ(forms->find<StatusDlg>(), nullptr);
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(ListActionsTest, CancelInTheInsertDiskPromptEndsTheProgramAndTheCopy) {
    viewer().cmdListCopy_Click();
    script.Answer(basic::Button::Cancel);  // "Please insert another disk."
    answerPrompt("D:\\NOPE");
    // Exactly one box: after this Cancel the "No can do" message of a failed copy must not follow.
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "Disk full");
    // The main form being gone is the sign that the program has ended.
    EXPECT_EQ(forms->find<frmOpensave>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(d / "NOPE"));
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(ListActionsTest, MoveMovesEveryFileAndEndsTheList) {
    std::filesystem::create_directories(c / "MOVED");
    viewer().cmdListMove_Click();
    EXPECT_EQ(forms->find<Form2>()->fields().title, "Move list files");
    answerPrompt("C:\\MOVED");
    for (const char* name : {"a.txt", "b.txt", "root.txt"}) EXPECT_TRUE(std::filesystem::exists(c / "MOVED" / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(c / "DOCS" / "a.txt"));
    // After a complete move the entries name places where the files no longer are, so the list
    // file goes too.
    EXPECT_FALSE(std::filesystem::exists(listFile()));
    EXPECT_TRUE(script.events().empty());
}

TEST_F(ListActionsTest, MoveToAnotherDriveFailsAtTheFirstFileAndKeepsTheList) {
    std::filesystem::create_directories(d / "MOVED");
    viewer().cmdListMove_Click();
    answerPrompt("D:\\MOVED");
    // The very first file is refused, so nothing has been moved and the list still holds for all
    // three files. Unlike a failed copy, this shows no message.
    EXPECT_TRUE(std::filesystem::is_empty(d / "MOVED"));
    EXPECT_TRUE(std::filesystem::exists(c / "DOCS" / "a.txt"));
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(ListActionsTest, DeleteWithoutASelectionSaysSo) {
    // Opening the viewer selects no row, so Delete has nothing to act on and says so in place of
    // the choice between list and drive.
    script.Answer(basic::Button::Ok);
    viewer().cmdListDelete_Click();
    EXPECT_EQ(boxes(), std::vector<std::string>{"  No item is selected. | 0 | Can't delete"});
    EXPECT_TRUE(viewer().picDeleteWarn->isHidden());
}

TEST_F(ListActionsTest, DeleteFromTheListRewritesItDownToAnEmptyFile) {
    selectRow(1);
    viewer().cmdListDelete_Click();
    EXPECT_FALSE(viewer().picDeleteWarn->isHidden());
    EXPECT_EQ(viewer().lblDeleteMessage->caption(), "C:\\DOCS\\b.txt");
    EXPECT_EQ(viewer().lblDeleteMessage->foreColor(), ui::colour(ui::Colour::Blue));
    viewer().cmdDeleteList_Click();
    EXPECT_TRUE(viewer().picDeleteWarn->isHidden());
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\root.txt\r\n");
    // The "list" button takes out the line alone; the file itself stays on the drive.
    EXPECT_TRUE(std::filesystem::exists(c / "DOCS" / "b.txt"));
    // Two entries are left after b.txt. Row 0 is deleted both times, because the remaining entry
    // moves up into it.
    for (int left = 2; left > 0; --left) {
        selectRow(0);
        viewer().cmdListDelete_Click();
        viewer().cmdDeleteList_Click();
    }
    // Deleting the last entry leaves an empty file behind, whereas Clear removes the file.
    EXPECT_TRUE(std::filesystem::exists(listFile()));
    EXPECT_EQ(readFile(listFile()), "");
    EXPECT_FALSE(std::filesystem::exists(program / "kvtemp.dat"));
}

TEST_F(ListActionsTest, DeleteFromTheDriveWarnsFirstAndCancelDeletesNothing) {
    selectRow(0);
    viewer().cmdListDelete_Click();
    // The same button works in two steps. The first press only turns the message into a red
    // warning, changes the caption from "drive" to "ok" and hides the list button; the second
    // press deletes.
    viewer().cmdDeleteDrive_Click();
    EXPECT_EQ(viewer().lblDeleteMessage->caption(), "Warning: A file is about to be permanently deleted from drive.");
    EXPECT_EQ(viewer().lblDeleteMessage->foreColor(), ui::colour(ui::Colour::Red));
    EXPECT_EQ(viewer().cmdDeleteDrive->caption(), "ok");
    EXPECT_TRUE(viewer().cmdDeleteList->isHidden());
    // Cancel has to take back the warning step as well as hide the panel. Otherwise the next
    // Delete would start halfway, with one press between the user and a deleted file; the second
    // round below checks that it warns again.
    viewer().cmdDeleteCancel_Click();
    EXPECT_EQ(viewer().cmdDeleteDrive->caption(), "drive");
    EXPECT_FALSE(viewer().cmdDeleteList->isHidden());
    EXPECT_TRUE(viewer().picDeleteWarn->isHidden());
    EXPECT_TRUE(std::filesystem::exists(c / "DOCS" / "a.txt"));

    viewer().cmdListDelete_Click();
    viewer().cmdDeleteDrive_Click();  // the warning again
    EXPECT_EQ(viewer().cmdDeleteDrive->caption(), "ok");
    viewer().cmdDeleteDrive_Click();
    EXPECT_FALSE(std::filesystem::exists(c / "DOCS" / "a.txt"));
    // Deleting from the drive also takes the entry out of the list, so the viewer is not left
    // naming a file that is gone.
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
    EXPECT_EQ(viewer().cmdDeleteDrive->caption(), "drive");
    EXPECT_TRUE(viewer().picDeleteWarn->isHidden());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(ListActionsTest, AFileThatCannotBeDeletedIsReportedAndStaysListed) {
    selectRow(0);
    // Removing the file behind the viewer's back makes the later deletion fail while its row can
    // still be selected.
    std::filesystem::remove(c / "DOCS" / "a.txt");
    viewer().cmdListDelete_Click();
    viewer().cmdDeleteDrive_Click();
    // Queued only before the second press, since the first one changes the panel and opens no box.
    script.Answer(basic::Button::Ok);
    viewer().cmdDeleteDrive_Click();
    EXPECT_EQ(boxes(), std::vector<std::string>{"   C:\\DOCS\\a.txt could not be deleted from the drive. | 48 | Can't delete"});
    // The entry stays in both the viewer and the file when the deletion fails.
    EXPECT_EQ(viewer().List2->count(), 3);
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
}

TEST_F(ListActionsTest, ClearEndsTheListCancelKeepsItAndXReopensTheDropWindow) {
    // X leads back to collecting: the drop window opens in add mode, filled with the names from
    // the list file.
    viewer().lblListClose_Click();
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_FALSE(browserPart().main->isHidden());
    EXPECT_EQ(centre().Label8[2].caption(), "Add list - Drop Here");
    EXPECT_EQ(rows(centre().lstDrop), (QStringList{"a.txt", "b.txt", "root.txt"}));
    EXPECT_TRUE(menuItem({"&List"})->isVisible());
    EXPECT_FALSE(menuItem({"&Compression"})->isVisible());

    choose({"&List", "&View KV file list"});
    EXPECT_TRUE(centre().picDropList->isHidden());
    // Filled beforehand so that Cancel can be seen to empty it.
    browserPart().setFileNameBox("a.txt");
    viewer().cmdListCancel_Click();
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_EQ(browserPart().fileNameBox(), "");
    EXPECT_TRUE(std::filesystem::exists(listFile()));
    EXPECT_TRUE(menuItem({"&List"})->isVisible());

    choose({"&List", "&View KV file list"});
    viewer().cmdListClear_Click();
    // Of the three ways out, Clear is the one that removes the list file; X and Cancel leave it in
    // place.
    EXPECT_FALSE(std::filesystem::exists(listFile()));
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_FALSE(browserPart().main->isHidden());
    EXPECT_EQ(viewer().List2->count(), 0);
    EXPECT_FALSE(menuItem({"&Compression"})->isVisible());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(ListActionsTest, CompressionMenuChoosesTheTypeThatCompressOffers) {
    choose({"&Compression", "AR&J"});
    EXPECT_TRUE(menuItem({"&Compression", "AR&J"})->isChecked());
    // The types exclude each other, so choosing ARJ must take the check mark from ZIP.
    EXPECT_FALSE(menuItem({"&Compression", "&ZIP"})->isChecked());
    viewer().cmdListCompress_Click();
    ASSERT_NE(forms->find<Form2>(), nullptr);
    EXPECT_EQ(forms->find<Form2>()->fields().title, "Compress list files");
    EXPECT_EQ(forms->find<Form2>()->fields().fieldLabel, "Name of file");
    // The suggested name takes its extension from the type chosen in the menu.
    EXPECT_EQ(forms->find<Form2>()->fields().secondText, "NEWFILE.ARJ");
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_TRUE(menuItem({"&List"})->isVisible());
    forms->find<Form2>()->Command58_Click();
    // Opening the viewer again offers ZIP.
    choose({"&List", "&View KV file list"});
    // The choice lasts for one viewing only: ARJ was set above, yet a newly opened viewer is back
    // at ZIP.
    EXPECT_EQ(viewer().compressionType(), "ZIP");
    EXPECT_TRUE(menuItem({"&Compression", "&ZIP"})->isChecked());
}

// ---- saved lists ----

TEST_F(ListActionsTest, SavedListsOfUpToEightCharactersAndLoadingOneBack) {
    // The List menu is hidden while the viewer is open, so the viewer has to close before the save
    // entry can be chosen.
    viewer().cmdListCancel_Click();
    // Both ends of the allowed length are tried: no characters and nine are refused, then eight
    // are accepted.
    for (const char* tooLong : {"", "ninechars"}) {
        script.AnswerInput(tooLong);
        choose({"&List", "Save list as a .KVL file"});
    }
    script.AnswerInput("eightchr");
    choose({"&List", "Save list as a .KVL file"});
    // Three tries give three input boxes, so a refused name ends the command and does not ask
    // again.
    ASSERT_EQ(script.inputBoxes().size(), 3u);
    EXPECT_EQ(script.inputBoxes()[0].prompt,
              "Enter a name for the current List, (up to 8 letters, no blanks, I will add the .KVL)");
    EXPECT_EQ(script.inputBoxes()[0].title, "Save list for copying same files later");
    EXPECT_FALSE(std::filesystem::exists(c / "DOCS" / "ninechars.kvl"));
    EXPECT_EQ(readFile(c / "DOCS" / "eightchr.kvl"), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");

    // The current list is cut down to one line first, so that the three lines found afterwards can
    // only have come from the saved list.
    writeFile(listFile(), "C:\\root.txt\r\n");
    openEntry(app, browserPart(), window->openers(), "eightchr.kvl");
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\nC:\\DOCS\\b.txt\r\nC:\\root.txt\r\n");
    EXPECT_FALSE(viewer().picListView->isHidden());
    EXPECT_EQ(viewer().List2->count(), 3);
    EXPECT_TRUE(script.problems().empty());
}

// A saved list that is gone (the files opened last still name it) is not made, and the current
// list stays as it was.
TEST_F(ListViewerTest, OpeningASavedListThatIsGoneKeepsTheCurrentList) {
    writeFile(listFile(), "C:\\DOCS\\a.txt\r\n");
    // A directory with the right extension exists under its name, so a test for existence alone
    // would let it pass as a saved list.
    std::filesystem::create_directories(c / "DOCS" / "dir.kvl");
    // The three cases are a missing file by full path, a missing file by bare name in the
    // directory shown, and a directory.
    for (const char* gone : {"C:\\DOCS\\gone.kvl", "gone.kvl", "dir.kvl"})
        openEntry(app, browserPart(), window->openers(), gone);
    EXPECT_FALSE(std::filesystem::exists(c / "DOCS" / "gone.kvl"));
    EXPECT_EQ(readFile(listFile()), "C:\\DOCS\\a.txt\r\n");
    EXPECT_TRUE(viewer().picListView->isHidden());
    EXPECT_TRUE(script.problems().empty());
}

}  // namespace
}  // namespace kvml::testing
