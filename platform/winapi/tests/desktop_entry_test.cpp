/*
 * Checks the reading of desktop entry files, the expansion of their Exec line into arguments, and
 * the test for whether an entry can be launched. The expansion tests fill a DesktopEntry by hand
 * and need no files; the others write small entries into a scratch directory and read them back.
 */
#include "winapi/desktop_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

TEST(DesktopEntryTest, ExecFieldCodesExpandForFiles) {
    // A `command` of nullopt means that the line must be rejected, which differs from an empty
    // list of words.
    struct Case {
        const char* exec;
        Words files;
        std::optional<Words> command;
    };
    // The space in the first path shows that a file stays one argument and is not split again
    // after expansion.
    const Words two{"/home/me/a b.txt", "/tmp/c.txt"};
    // Quoting is undone before the words are compared. In the sh line the program sees "echo
    // \"\$1\" 100%%" in quotes: each backslash goes, the escaped character stays, and %% becomes a
    // single percent sign. An empty pair of quotes still counts as a word, while an unclosed quote
    // or an empty line gives no command.
    const Case cases[] = {
        {"gedit %U", two, Words{"gedit", "/home/me/a b.txt", "/tmp/c.txt"}},
        {"kate -b %F", two, Words{"kate", "-b", "/home/me/a b.txt", "/tmp/c.txt"}},
        {"mousepad %f", two, Words{"mousepad", "/home/me/a b.txt"}},  // %f takes one file
        {"mousepad %f", {}, Words{"mousepad"}},
        {"leafpad", two, Words{"leafpad", "/home/me/a b.txt", "/tmp/c.txt"}},  // no code: appended
        {"\"/opt/My App/run\" --open=%u", {"/x"}, Words{"/opt/My App/run", "--open=/x"}},
        {"sh -c \"echo \\\"\\$1\\\" 100%%\" %f", {"/x"}, Words{"sh", "-c", "echo \"$1\" 100%", "/x"}},
        {"app %i %c %k", {}, Words{"app", "--icon", "app-icon", "App", "/usr/share/applications/app.desktop"}},
        {"app %d %D %n %N %v %m %f", {"/x"}, Words{"app", "/x"}},  // deprecated codes give nothing
        {"app \"\" %f", {"/x"}, Words{"app", "", "/x"}},
        {"app \"unclosed %f", {"/x"}, std::nullopt},
        {"", {"/x"}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exec);
        // The name, icon and file set here are what %c, %i and %k expand to; %i gives two words,
        // "--icon" and the icon's name.
        winapi::DesktopEntry e;
        e.exec = k.exec;
        e.name = "App";
        e.icon = "app-icon";
        e.file = "/usr/share/applications/app.desktop";
        EXPECT_EQ(winapi::execArguments(e, k.files), k.command);
    }
}

class DesktopFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvml-desktop-XXXXXX").string();
        // A fatal assertion in SetUp keeps the test body from running without its directory.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the full path, so that a call can stand directly as the argument of
    // readDesktopEntry.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

// The text mixes in what a reader may stumble over: spaces around "=", the escape \s for a space,
// a translated name, a carriage return at a line's end, and a later group that repeats Exec and
// Icon. None of these may alter the main group's values.
TEST_F(DesktopFileTest, ReadsTheMainGroupOnly) {
    const auto file = write("e.desktop",
                            "# comment\n"
                            "[Desktop Entry]\n"
                            "Type = Application\n"
                            "Name=Text\\sEditor\n"
                            "Name[de]=Texteditor\n"
                            "Exec=editor --new-window %U\n"
                            "TryExec=editor\n"
                            "Icon=accessories-text-editor\r\n"
                            "Hidden=true\n"
                            "[Desktop Action New]\n"
                            "Exec=editor --other\n"
                            "Icon=other\n");
    const auto e = winapi::readDesktopEntry(file);
    // Must be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->type, "Application");
    EXPECT_EQ(e->name, "Text Editor");
    EXPECT_EQ(e->exec, "editor --new-window %U");
    EXPECT_EQ(e->tryExec, "editor");
    EXPECT_EQ(e->icon, "accessories-text-editor");
    EXPECT_TRUE(e->hidden);
    EXPECT_EQ(e->file, file);

    // A file without the main group and a file that does not exist both give no entry.
    EXPECT_FALSE(winapi::readDesktopEntry(write("none.desktop", "[Other]\nExec=x\n")).has_value());
    EXPECT_FALSE(winapi::readDesktopEntry(dir / "missing.desktop").has_value());
}

// Each failing case breaks one condition: a missing Exec program, a missing TryExec program
// although Exec is fine, a hidden entry, and a type other than Application.
TEST_F(DesktopFileTest, LaunchableNeedsItsProgramsInstalled) {
    const std::string sh = "/bin/sh";
    struct Case {
        std::string text;
        bool launchable;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=" + sh + " %f\n", true},
        {"[Desktop Entry]\nType=Application\nExec=sh %f\n", true},  // found along PATH
        {"[Desktop Entry]\nType=Application\nExec=no-such-program-kvml %f\n", false},
        {"[Desktop Entry]\nType=Application\nTryExec=no-such-program-kvml\nExec=sh\n", false},
        {"[Desktop Entry]\nType=Application\nHidden=true\nExec=sh\n", false},
        {"[Desktop Entry]\nType=Link\nExec=sh\n", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Each case overwrites the same file, so it must be read before the next one is written.
        const auto e = winapi::readDesktopEntry(write("x.desktop", k.text));
        // Entries that cannot be launched must still be readable; only isLaunchable turns them
        // down.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(winapi::isLaunchable(*e), k.launchable);
    }
}

}  // namespace
