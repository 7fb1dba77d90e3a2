/*
 * Tests how the six setting files become app.settings, and how mainWindowSetup turns those into
 * check marks, a colour and the New menu. A test writes bytes to a file, calls readSettingFiles
 * and compares the result. The files are looked up in the current directory, so the fixture makes
 * the program directory current before a test begins. Files that a test does not write are created
 * empty by the read and leave their defaults in place.
 */
#include "startup/setting_files.h"

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "startup_fixture.h"

namespace kvml {
namespace {

class SettingFiles : public testing::Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        useProgramDirectory();
        app.homeDirectory.clear();  // derived again while reading
        dos::chDir(testing::kProgram);
    }

    void setting(const char* name, std::string_view bytes) { writeFile(program() / name, bytes); }
};

TEST_F(SettingFiles, MissingFilesAreCreatedEmptyAndKeepTheDefaults) {
    readSettingFiles(app);
    for (const char* name : {"kvpsetup.dat", "kvundel.dat", "kvav.dat", "showext.dat", "grabbag.dat", "newmenu.dat"})
        EXPECT_EQ(readFile(program() / name), "") << name;
    // Six entries are the six files named above, so the read leaves nothing else behind.
    EXPECT_EQ(entriesIn(program()), 6u);
    EXPECT_TRUE(script.events().empty());  // reading an empty file is no error worth a word

    EXPECT_EQ(app.settings.colourMode, "");
    EXPECT_EQ(app.settings.undeleteProgram, "");
    EXPECT_EQ(app.settings.antiVirusProgram, "");
    EXPECT_TRUE(app.settings.showExtensions);
    EXPECT_EQ(app.settings.grabBagDirectory, "");
    // Derived from the program directory C:\Kvprog\System by cutting off its last part.
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");

    const MainWindowSetup setup = mainWindowSetup(app.settings);
    EXPECT_FALSE(setup.colors256Checked);
    // 24-bit colour is checked for any mode other than "2", the empty one included.
    EXPECT_TRUE(setup.bit24ColorChecked);
    EXPECT_TRUE(setup.showExtensionsChecked);
    EXPECT_FALSE(setup.fileNameBoxBackColor.has_value());
    ASSERT_EQ(setup.newMenu.size(), 2u);  // a separator and the edit item only
    EXPECT_TRUE(setup.newMenu[0].separator);
    EXPECT_EQ(setup.newMenu[0].caption, "-");
    EXPECT_FALSE(setup.newMenu[1].separator);
    EXPECT_EQ(setup.newMenu[1].caption, "&Edit New menu items");
}

// Fields are read to the end of the file and each replaces the one before, whether a comma or a
// line end parts them. So "2,t" gives "t", and an empty last line after "2" gives an empty mode.
TEST_F(SettingFiles, TheLastColourModeCounts) {
    const struct {
        const char* bytes;
        const char* mode;
    } cases[] = {
        {"2\r\nt\r\n", "t"}, {"t\r\n2\r\n", "2"}, {"2", "2"}, {"2,t\r\n", "t"}, {"", ""}, {"2\r\n\r\n", ""},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.bytes);
        // A new Application for each row, or the mode of the row before could pass for the result
        // of the empty file.
        Application fresh;
        fresh.programDirectory = testing::kProgram;
        setting("kvpsetup.dat", t.bytes);
        readSettingFiles(fresh);
        EXPECT_EQ(fresh.settings.colourMode, t.mode);
        EXPECT_EQ(readFile(program() / "kvpsetup.dat"), t.bytes);  // reading leaves the file as it was

        const MainWindowSetup setup = mainWindowSetup(fresh.settings);
        const bool mode2 = std::string_view(t.mode) == "2";
        EXPECT_EQ(setup.colors256Checked, mode2);
        EXPECT_EQ(setup.bit24ColorChecked, !mode2);
        // The back colour has a value in mode 2 only; otherwise the optional stays empty.
        EXPECT_EQ(setup.fileNameBoxBackColor, mode2 ? std::optional<std::uint32_t>(0x00FFFFFFu) : std::nullopt);
    }
}

// The comparison is of the whole field and minds capitals: "No" and "nope" keep extensions shown.
// Leading blanks and anything after a comma are dropped first, so "  no" and "no,yes" both hide
// them.
TEST_F(SettingFiles, OnlyExactlyNoHidesExtensions) {
    const struct {
        const char* bytes;
        bool shown;
    } cases[] = {
        {"no\r\n", false}, {"no", false}, {"  no\r\n", false}, {"no,yes\r\n", false}, {"No\r\n", true},
        {"NO\r\n", true},  {"yes\r\n", true}, {"nope\r\n", true}, {"", true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.bytes);
        // No program directory is set here, and showext.dat is still found, as the current
        // directory decides where it is read.
        Application fresh;
        setting("showext.dat", t.bytes);
        readSettingFiles(fresh);
        EXPECT_EQ(fresh.settings.showExtensions, t.shown);
        EXPECT_EQ(mainWindowSetup(fresh.settings).showExtensionsChecked, t.shown);
    }
}

TEST_F(SettingFiles, OneValueFilesGiveTheirFirstFieldUpToAComma) {
    setting("kvundel.dat", "c:\\tools\\undel.exe /all\r\nignored\r\n");
    // The comma ends the field, so "/quiet" is lost and the program is stored as "c:\av\scan.exe
    // /a".
    setting("kvav.dat", "c:\\av\\scan.exe /a,/quiet\r\n");
    // Leading blanks and the quotes are dropped, while the blank inside the quotes stays.
    setting("grabbag.dat", "  \"C:\\Grab Bag\"\r\n");
    readSettingFiles(app);
    EXPECT_EQ(app.settings.undeleteProgram, "c:\\tools\\undel.exe /all");
    EXPECT_EQ(app.settings.antiVirusProgram, "c:\\av\\scan.exe /a");
    EXPECT_EQ(app.settings.grabBagDirectory, "C:\\Grab Bag");
    EXPECT_TRUE(script.events().empty());
}

TEST_F(SettingFiles, TheNewMenuTableHoldsHomeBasedEntriesThenTheSeparatorAndTheEditItem) {
    // Five lines give six entries, because the comma in "two^One, two" starts a new field. That
    // field loses its leading blank and gets the home directory in front like the others. With the
    // separator and the edit item the table holds eight.
    setting("newmenu.dat", "new.mmm^New MMM file\r\nsub\\x.txt^&Text\r\nplain.txt\r\na^b^c\r\ntwo^One, two\r\n");
    readSettingFiles(app);
    EXPECT_EQ(app.settings.newMenu, (std::vector<std::string>{
                                        "C:\\Kvprog\\new.mmm^New MMM file",
                                        "C:\\Kvprog\\sub\\x.txt^&Text",
                                        "C:\\Kvprog\\plain.txt",
                                        "C:\\Kvprog\\a^b^c",
                                        "C:\\Kvprog\\two^One",  // a comma ends the field
                                        "C:\\Kvprog\\two",
                                        "^-",
                                        "^&Edit New menu items",
                                    }));
    std::vector<std::string> captions;
    for (const NewMenuItem& item : mainWindowSetup(app.settings).newMenu) captions.push_back(item.caption);
    // A caption is the text after the last caret, hence "c" for "a^b^c". An entry without a caret
    // shows its full path.
    EXPECT_EQ(captions, (std::vector<std::string>{"New MMM file", "&Text", "C:\\Kvprog\\plain.txt", "c", "One",
                                                  "C:\\Kvprog\\two", "-", "&Edit New menu items"}));
}

TEST_F(SettingFiles, ReadingTwiceBuildsTheNewMenuAfresh) {
    setting("newmenu.dat", "new.mmm^New MMM file\r\n");
    readSettingFiles(app);
    readSettingFiles(app);
    // One item, the separator and the edit item. Adding to the old table would give six.
    EXPECT_EQ(app.settings.newMenu.size(), 3u);
}

}  // namespace
}  // namespace kvml
