// Load2 and the files opened last in the main window: the frame's slots and scroll bar, adding,
// starting and forgetting programs, "?", the record of opened files and the last-loaded view.
#include <QScrollBar>

#include "fileops/open_routine.h"
#include "lists_fixture.h"
#include "shell/command_line.h"
#include "ui/image.h"
#include "ui/ss_frame.h"
#include "windows/centre_area.h"

namespace kvml::testing {
namespace {

using Load2Test = ListsTest;

// Seven programs are one more than the frame has slots, the smallest number that needs the scroll
// bar.
std::string seven() {
    std::string lines;
    for (int i = 1; i <= 7; ++i) lines += "C:\\TOOLS\\prog" + std::to_string(i) + ".exe\r\n";
    return lines;
}

TEST_F(Load2Test, RightClickOnTheLogoShowsSixSlotsAndTheScrollBarPagesThem) {
    // The file has to be there before the right click, because showing the frame is what reads it.
    writeFile(program / "load2.dat", seven());
    press(centre().lblLogoK, {2, 2}, Qt::RightButton);
    EXPECT_FALSE(centre().fraLoad2->isHidden());
    EXPECT_TRUE(centre().picLogo->isHidden());
    EXPECT_FALSE(load2().VScrollLoad2->isHidden());
    EXPECT_EQ(centre().lblLoad2Count->caption(), "7");
    EXPECT_EQ(centre().Label8[2].caption(), "Load2");
    EXPECT_EQ(centre().lstDrop->count(), 7);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(centre().lblLoad2[slot].caption(), QStringLiteral("prog%1").arg(slot + 1));
        EXPECT_FALSE(centre().picLoad2[slot].picture().isNull()) << slot;  // the default picture
    }
    // The scroll value is the index of the entry in slot 0. At 1 the six slots hold entries 1 to 6
    // counted from zero, which are prog2 to prog7.
    load2().VScrollLoad2->setValue(1);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(centre().lblLoad2[slot].caption(), QStringLiteral("prog%1").arg(slot + 2));

    // A program dropped anywhere is added, even onto a slot.
    centre().lstDrop_DragDrop("x", false);  // the drop window in Load2 mode does nothing
    load2().load2Drop(3, "notepad.exe", false);
    // The program goes to the end of the list, not to slot 3 where it was dropped, and its bare
    // name is joined to the directory shown.
    EXPECT_EQ(readFile(program / "load2.dat"), seven() + "C:\\DOCS\\notepad.exe\r\n");
    EXPECT_EQ(caption(browserPart().Label58), " Favorite program saved");
    EXPECT_EQ(centre().lblLoad2Count->caption(), "8");
    // Adding loads the frame anew, so the bar returns from 1 to 0.
    EXPECT_EQ(load2().VScrollLoad2->value(), 0);
    EXPECT_TRUE(script.events().empty());
}

// Slot -1 means the frame itself, outside the slots. A file that is no program is of use only on a
// filled slot: with one entry, slot 2 is empty, so neither drop may add a line, start a program or
// show a message.
TEST_F(Load2Test, SixProgramsNeedNoScrollBarAndOtherFilesOnTheFrameDoNothing) {
    writeFile(program / "load2.dat", "C:\\TOOLS\\edit.exe\r\n");
    load2().loadFrame();
    EXPECT_TRUE(load2().VScrollLoad2->isHidden());
    EXPECT_EQ(centre().lblLoad2[1].caption(), "");
    EXPECT_TRUE(centre().picLoad2[1].picture().isNull());
    load2().load2Drop(-1, "a.txt", false);
    load2().load2Drop(2, "a.txt", false);  // an empty slot
    EXPECT_EQ(readFile(program / "load2.dat"), "C:\\TOOLS\\edit.exe\r\n");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(Load2Test, AFileDroppedOnASlotStartsItsProgramWithTheFileAsOneArgument) {
    writeFile(c / "TOOLS" / "edit.exe", "MZ");
    // The eight entries have indexes 0 to 7. Scrolled by 2, slot 5 stands for index 7, which is
    // edit.exe; without the offset the drop would start prog6.
    writeFile(program / "load2.dat", seven() + "C:\\TOOLS\\edit.exe\r\n");
    load2().loadFrame();
    load2().VScrollLoad2->setValue(2);  // slot 5 shows the eighth program
    load2().load2Drop(5, "my  notes.txt", false);
    ASSERT_EQ(script.starts().size(), 1u);
    const std::string line = script.starts()[0].commandLine;
    EXPECT_EQ(line, "C:\\TOOLS\\edit.exe \"C:\\DOCS\\my  notes.txt\"");
    // Splitting the line again shows that the quotes do their work: the two blanks in the name
    // neither break it in two nor shrink to one.
    const shell::CommandWords words = shell::splitCommandLine(line);
    EXPECT_EQ(words.program, "C:\\TOOLS\\edit.exe");
    EXPECT_EQ(words.arguments, std::vector<std::string>{"C:\\DOCS\\my  notes.txt"});
    // Starting a program closes the frame and brings the logo back.
    EXPECT_TRUE(centre().fraLoad2->isHidden());
    EXPECT_FALSE(centre().picLogo->isHidden());
}

TEST_F(Load2Test, DoubleClickForgetsEveryLineOfTheProgram) {
    writeFile(program / "load2.dat", "C:\\a.exe\r\nC:\\b.exe\r\nC:\\a.exe\r\n");
    load2().loadFrame();
    // Slot 2 holds the second a.exe, but lines are matched by their text, so the one in slot 0
    // goes as well. That leaves b.exe alone, now in slot 0.
    load2().picLoad2_DblClick(2);
    EXPECT_EQ(readFile(program / "load2.dat"), "C:\\b.exe\r\n");
    EXPECT_FALSE(std::filesystem::exists(program / "kvtemp.dat"));
    EXPECT_EQ(caption(browserPart().Label58), "  Load2 file forgotten");
    EXPECT_EQ(centre().lblLoad2[0].caption(), "b");
    EXPECT_EQ(centre().lblLoad2Count->caption(), "1");
}

TEST_F(Load2Test, QuestionMarkExplainsLoad2) {
    script.Answer(basic::Button::Ok);
    click(centre().lblLoad2Help, {1, 1});
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "  To add programs to Load2 (to load files into other programs) drag and drop the program's "
                           "name into this box. To delete a program from the Load2 list, double click on it's icon. To "
                           "load files into that program, drag and drop the filename of the file on the program's icon. "
                           "| 0 | KV Marlin"});
}

// Loading the frame also fills the drop window with the programs, so row 0 is edit.exe. The file
// comes from the file name box and is joined to C:\DOCS, the directory shown.
TEST_F(Load2Test, TheDropWindowStartsItsSelectedProgramWithTheSelectedFile) {
    writeFile(program / "load2.dat", "C:\\TOOLS\\edit.exe\r\n");
    load2().loadFrame();
    browserPart().setFileNameBox("a.txt");
    load2().lstDrop_DblClick(0);
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].commandLine, "C:\\TOOLS\\edit.exe \"C:\\DOCS\\a.txt\"");
}

// ---- the files opened last ----

TEST_F(Load2Test, OpenedFilesAreRecordedAndTheLastLoadedViewOpensThemAgain) {
    // Opening archives records them; each is then listed through kvmcom, whose "ready" message
    // is answered (the program start is only recorded).
    for (int i = 0; i < 3; ++i) script.Answer(basic::Button::Ok);
    openEntry(app, browserPart(), window->openers(), "pack.arj");
    // The directory changes between the two openings, so the record must hold full paths for the
    // later view to find both files.
    browserPart().setDirectoryListPath("C:\\");
    openEntry(app, browserPart(), window->openers(), "root.arj");
    openEntry(app, browserPart(), window->openers(), "\\DOCS");  // a directory is not recorded
    EXPECT_EQ(readFile(program / "lastload.dat"), "C:\\root.arj\r\nC:\\DOCS\\pack.arj\r\n");

    browserPart().Image1_MouseUp(13);
    // The view shows bare names, newest first, below a closing row at index 0; pack.arj is
    // therefore row 2.
    EXPECT_EQ(rows(browserPart().List5), (QStringList{" --< Close Open window >--", "root.arj", "pack.arj"}));
    EXPECT_EQ(browserPart().fileNameBox(), "");
    // Opening from the view records the full path and moves it to the top.
    browserPart().List5->setCurrentRow(2);
    browserPart().List5_MouseDown(2);
    // The row reads just pack.arj, but the selection yields the recorded path, so opening does not
    // depend on which directory is shown.
    EXPECT_EQ(browserPart().selectedEntry(), "C:\\DOCS\\pack.arj");
    fileOps().openSelected();
    // pack.arj is moved, not added again: the record still has two lines, in the opposite order.
    EXPECT_EQ(readFile(program / "lastload.dat"), "C:\\DOCS\\pack.arj\r\nC:\\root.arj\r\n");
}

}  // namespace
}  // namespace kvml::testing
