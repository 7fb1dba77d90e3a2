/*
 * Checks how desktop entries are found by id and how the default application for a MIME type is
 * chosen. The fixture builds a scratch tree and points the environment at it, so the lookups under
 * test see its entries instead of the real desktop's. Each test then adds list files to the tree
 * and compares the file name of the chosen entry.
 */
#include "winapi/desktop_applications.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scoped_env.h"

namespace {

namespace fs = std::filesystem;

// A scratch desktop: user and system data and configuration directories, and a bin directory
// on PATH with the programs "editor-a" and "viewer".
class DesktopApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvml-apps-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real name only after this
        // call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* d : {"home/config", "home/data/applications", "sys/config", "sys/data/applications/kde4", "bin"})
            fs::create_directories(root / d);
        env.set("HOME", (root / "home").string());
        env.set("XDG_CONFIG_HOME", (root / "home/config").string());
        env.set("XDG_DATA_HOME", (root / "home/data").string());
        env.set("XDG_CONFIG_DIRS", (root / "sys/config").string());
        env.set("XDG_DATA_DIRS", (root / "sys/data").string());
        // Two names in one list; the second is what makes gnome-mimeapps.list count in the tests
        // below.
        env.set("XDG_CURRENT_DESKTOP", "Probe:GNOME");
        env.set("PATH", (root / "bin").string());
        for (const char* program : {"editor-a", "viewer"}) {
            write("bin/" + std::string(program), "#!/bin/sh\n");
            // The execute bit is needed for a program to count as installed.
            fs::permissions(root / "bin" / program, fs::perms::owner_all);
        }
        app("sys/data/applications/editor-a.desktop", "editor-a %F");
        app("sys/data/applications/editor-b.desktop", "editor-b %F");  // not installed
        app("sys/data/applications/viewer.desktop", "viewer %U");
        // Its id is "kde4-kate.desktop", with the subdirectory joined by a dash, and it runs
        // editor-a so that it counts as installed.
        app("sys/data/applications/kde4/kate.desktop", "editor-a %U");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next lookup. An existing file is replaced, not extended.
    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    void app(const std::string& name, const std::string& exec) {
        write(name, "[Desktop Entry]\nType=Application\nName=" + fs::path(name).stem().string() + "\nExec=" + exec + "\n");
    }
    // Gives the bare file name, so the entry with id "kde4-kate.desktop" shows as "kate.desktop".
    // An empty string means that no application was chosen.
    std::string chosen(const char* type) {
        const auto e = winapi::defaultApplication(type);
        return e ? e->file.filename().string() : "";
    }

    winapi::testing::ScopedEnv env;
    fs::path root;
};

TEST_F(DesktopApplicationsTest, FindsEntriesByIdAcrossDirectories) {
    EXPECT_EQ(winapi::findDesktopFile("viewer.desktop"), root / "sys/data/applications/viewer.desktop");
    EXPECT_EQ(winapi::findDesktopFile("kde4-kate.desktop"), root / "sys/data/applications/kde4/kate.desktop");
    app("home/data/applications/viewer.desktop", "viewer --mine %U");  // the user's own wins
    EXPECT_EQ(winapi::findDesktopFile("viewer.desktop"), root / "home/data/applications/viewer.desktop");
    EXPECT_FALSE(winapi::findDesktopFile("missing.desktop").has_value());
    // The path would reach an existing file, but an id must not climb out of the applications
    // directory.
    EXPECT_FALSE(winapi::findDesktopFile("../applications/viewer.desktop").has_value());
}

TEST_F(DesktopApplicationsTest, DefaultsComeFirstAndUninstalledOnesArePassedOver) {
    write("sys/config/mimeapps.list",
          "[Default Applications]\ntext/plain=missing.desktop;editor-b.desktop;editor-a.desktop;\n"
          "[Added Associations]\ntext/plain=viewer.desktop;\n");
    // The first default has no entry and the second no program, so the third wins, ahead of the
    // added association.
    EXPECT_EQ(chosen("text/plain"), "editor-a.desktop");

    // The user's list counts before the system's, the desktop's own before the common one.
    write("home/config/mimeapps.list", "[Default Applications]\ntext/plain=viewer.desktop\n");
    EXPECT_EQ(chosen("text/plain"), "viewer.desktop");
    write("home/config/gnome-mimeapps.list", "[Default Applications]\ntext/plain=kde4-kate.desktop\n");
    EXPECT_EQ(chosen("text/plain"), "kate.desktop");
}

TEST_F(DesktopApplicationsTest, AssociationsAndTheCacheStandInForAMissingDefault) {
    write("sys/data/applications/mimeinfo.cache", "[MIME Cache]\nimage/bmp=editor-b.desktop;viewer.desktop;\n");
    // With no list file yet, the cache alone answers, and editor-b is passed over for its missing
    // program.
    EXPECT_EQ(chosen("image/bmp"), "viewer.desktop");
    write("home/config/mimeapps.list", "[Added Associations]\nimage/bmp=editor-a.desktop;\n");
    EXPECT_EQ(chosen("image/bmp"), "editor-a.desktop");
    write("home/config/mimeapps.list", "[Removed Associations]\nimage/bmp=viewer.desktop;\n");
    // This list replaced the one with editor-a, and the removal also cancels the viewer that the
    // cache still names.
    EXPECT_EQ(chosen("image/bmp"), "");
    EXPECT_EQ(chosen("audio/x-nothing"), "");
}

}  // namespace
