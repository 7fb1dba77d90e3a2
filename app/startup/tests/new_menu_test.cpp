/*
 * Tests what a click in the New menu does with a line of newmenu.dat. A test writes the file, has
 * the setting files read, looks up an item by the caption that mainWindowSetup shows and passes
 * its index to newMenuClick. The outcome is checked in three places: files under the home
 * directory, paths handed to the open routine, and the script's events, which record message boxes
 * and program starts. The table has to be loaded before a click, as the index is looked up in it.
 */
#include "startup/new_menu.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "startup/setting_files.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

constexpr const char* kEditMessage =
    "   Changes to this file will not show up until this program is restarted. New items work with programs "
    "setup in your extension setup file (see help file, Setting Extensions). In other words, if you setup "
    "c:\\subdir\\mmmprog.exe to handle .mmm files under Setup, set extensions, then you would optionally then "
    "add to this menu, new.mmm^New MMM file";

class NewMenu : public testing::Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        useProgramDirectory();
        // The home directory is the parent of the program directory C:\Kvprog\System; names in
        // newmenu.dat are placed under it.
        home = c / "Kvprog";
    }

    // Reads newmenu.dat as the start does and gives the index of the item with this caption.
    void load(std::string_view lines) {
        writeFile(program() / "newmenu.dat", lines);
        dos::chDir(testing::kProgram);
        readSettingFiles(app);
        dos::chDir("C:\\");
    }

    std::size_t itemCaptioned(std::string_view caption) const {
        const auto items = mainWindowSetup(app.settings).newMenu;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].caption == caption) return k;
        // A missing caption marks the test as failed but does not stop it; the index returned is
        // one past the end, which newMenuClick ignores.
        ADD_FAILURE() << "no item " << caption;
        return items.size();
    }

    void click(std::string_view caption) {
        newMenuClick(app, itemCaptioned(caption), [this](const std::string& path) { opened.push_back(path); });
    }

    std::filesystem::path home;
    std::vector<std::string> opened;
};

TEST_F(NewMenu, AnItemCreatesItsFileUnderTheHomeDirectoryAndOpensIt) {
    std::filesystem::create_directories(home / "sub");
    // The table entry becomes C:\Kvprog\sub\x.txt^Text, so the path comes from the part before the
    // caret and the caption from the part after it.
    load("sub\\x.txt^Text\r\n");
    click("Text");
    EXPECT_TRUE(std::filesystem::exists(home / "sub" / "x.txt"));
    EXPECT_EQ(readFile(home / "sub" / "x.txt"), "");
    EXPECT_EQ(opened, (std::vector<std::string>{"C:\\Kvprog\\sub\\x.txt"}));

    // An existing file is opened as it is.
    writeFile(home / "sub" / "x.txt", "kept\r\n");
    click("Text");
    EXPECT_EQ(readFile(home / "sub" / "x.txt"), "kept\r\n");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(script.events().empty());
}

// Only the file is created, not the directory above it. When that fails, neither the open routine
// nor the paint program is called.
TEST_F(NewMenu, AMissingDirectoryCreatesAndOpensNothing) {
    load("sub\\x.txt^Text\r\nsub\\y.bmp^Picture\r\n");
    click("Text");
    click("Picture");
    EXPECT_FALSE(std::filesystem::exists(home / "sub"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(NewMenu, PicturesGoToThePaintProgram) {
    // One extension in capitals and one in small letters, as both have to be taken for pictures.
    load("pic.BMP^Picture\r\nart.bmp^Art\r\n");
    click("Picture");
    click("Art");
    EXPECT_TRUE(std::filesystem::exists(home / "pic.BMP"));
    EXPECT_TRUE(opened.empty());
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].commandLine, "pbrush C:\\Kvprog\\pic.BMP");
    EXPECT_EQ(starts[0].style, basic::WindowStyle::Normal);
    EXPECT_EQ(starts[1].commandLine, "pbrush C:\\Kvprog\\art.bmp");

    // A paint program that cannot be started is no error.
    script.FailStart("pbrush C:\\Kvprog\\art.bmp");
    click("Art");
    EXPECT_TRUE(script.messageBoxes().empty());
}

TEST_F(NewMenu, TheFileIsTheTextBeforeTheFirstCaret) {
    // The file ends at the first caret but the caption starts after the last, so "b" belongs to
    // neither. Without a caret the whole path serves as both.
    load("a.txt^b^Third\r\nplain.txt\r\n");
    click("Third");
    click("C:\\Kvprog\\plain.txt");
    EXPECT_EQ(opened, (std::vector<std::string>{"C:\\Kvprog\\a.txt", "C:\\Kvprog\\plain.txt"}));
    EXPECT_TRUE(std::filesystem::exists(home / "a.txt"));
}

TEST_F(NewMenu, TheEditItemExplainsAndOpensTheMenuFileInNotepad) {
    load("");
    script.Answer(basic::Button::Ok);
    click("&Edit New menu items");
    // The order matters: the explanation is shown first, then Notepad starts. std::get throws if
    // the two events are swapped.
    ASSERT_EQ(script.events().size(), 2u);
    const auto& box = std::get<basic::ShownMessageBox>(script.events()[0]);
    EXPECT_EQ(box.text, kEditMessage);
    EXPECT_EQ(box.title, "KV Marlin");
    EXPECT_EQ(box.style, 0);
    const auto& start = std::get<basic::StartedProgram>(script.events()[1]);
    EXPECT_EQ(start.commandLine, "notepad C:\\Kvprog\\System\\newmenu.dat");
    EXPECT_TRUE(opened.empty());
}

TEST_F(NewMenu, TheSeparatorAndIndexesPastTheTableDoNothing) {
    load("");
    // Reading has already created the setting files here, so the count is compared with this one
    // and not with zero.
    const std::size_t before = entriesIn(program());
    newMenuClick(app, 0, [this](const std::string& path) { opened.push_back(path); });  // "^-"
    // An empty newmenu.dat leaves two entries, 0 and 1, so 7 lies past the end.
    newMenuClick(app, 7, [this](const std::string& path) { opened.push_back(path); });
    newMenuClick(app, 0, {});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(script.events().empty());
    EXPECT_EQ(entriesIn(program()), before);
    EXPECT_EQ(entriesIn(home), 1u);  // System only
}

TEST_F(NewMenu, WithoutAnOpenRoutineTheFileIsStillCreated) {
    load("notes.txt^Notes\r\n");
    // The file is created whether or not there is a routine to open it, and the empty routine must
    // not be called.
    newMenuClick(app, itemCaptioned("Notes"), {});
    EXPECT_TRUE(std::filesystem::exists(home / "notes.txt"));
}

}  // namespace
}  // namespace kvml
