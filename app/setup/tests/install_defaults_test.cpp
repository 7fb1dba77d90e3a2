// The first-run set-up on real directories: what it writes, that a start then finds everything
// without a message, and that it leaves what exists alone.
#include "setup/install_defaults.h"

#include "setup/default_files.h"

#include "basic/scripted_session.h"
#include "reader/reader_settings.h"
#include "startup/application.h"
#include "startup/setting_files.h"
#include "startup/start_sequence.h"
#include "temp_drives.h"
#include "winapi/windows_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Points the Windows directory into the temporary tree, so that the tests neither read nor write
// the user's own KVML.ini.
class InstallDefaults : public dos::testing::TempDrives {
protected:
    // The base class goes first, because the path given to KVML_WINDOWS is built on the
    // directories it prepares.
    void SetUp() override {
        TempDrives::SetUp();
        ::setenv("KVML_WINDOWS", (c / ".config" / "kvml" / "windows").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KVML_WINDOWS");
        // The base class comes last here, the reverse of SetUp, when the variable no longer names
        // a directory of this test.
        TempDrives::TearDown();
    }
    // In DOS form this is C:\Kvprog\System, the name that the tests expect in KVML.ini.
    fs::path program() const { return c / "Kvprog" / "System"; }
    std::ostringstream log;
};

// Uses the overload without a data directory, so the contents checked are those of the real
// default files. A change to kvmprint.dat, apex.html or winlfr.dat may need a change here.
TEST_F(InstallDefaults, WritesTheProgramDirectoryAndKvmlIniThatAStartThenReads) {
    ASSERT_TRUE(kvml::setup::installDefaults(program(), log)) << log.str();
    fs::path windows = winapi::windowsDirectoryHost();
    EXPECT_EQ(readFile(windows / "KVML.ini"), "C:\\Kvprog\\System\r\n");
    EXPECT_EQ(readFile(program() / "newmenu.dat"), "");
    EXPECT_TRUE(readFile(program() / "kvmprint.dat").starts_with("notepad\r\n.txt"));
    EXPECT_TRUE(fs::exists(program() / "apex.hlp"));
    EXPECT_NE(readFile(program() / "apex.html").find("Setting extensions"), std::string::npos);
    // The sample of A/V > "About .WAX sample" is a zip archive, copied byte for byte.
    EXPECT_TRUE(readFile(program() / "sample.wax").starts_with(std::string_view("PK\x03\x04", 4)));
    // The reader's look for user 1: black text on white, the forms' sans serif at 9.75 pt, regular,
    // in the reader's design rectangle; the reader's own writer gives the same line.
    const std::string look = "User 1^ 16777215 ^ 0 ^Tahoma^ 9.75 ^ 0 ^1335^2145^7710^4290^\r\n";
    EXPECT_EQ(readFile(program() / "winlfr.dat"), look);
    // The same look as the line above, field by field: 0xFFFFFF is 16777215, and 1335, 2145, 7710
    // and 4290 are left, top, width and height in that order.
    kvml::reader::Look written{.backColour = 0xFFFFFF, .foreColour = 0, .fontName = "Tahoma", .fontSize = 9.75,
                               .bold = false, .left = 1335, .top = 2145, .width = 7710, .height = 4290};
    // lookLine gives the line without its end, so the CR LF of the file is added before comparing.
    EXPECT_EQ(kvml::reader::lookLine("User 1", written) + "\r\n", look);
    const kvml::reader::UserTable users = kvml::reader::readSettings("C:\\Kvprog\\System\\winlfr.dat");
    ASSERT_EQ(users.size(), 1u);
    // Reading the file back must give the same look, which checks the parser against the writer as
    // well as the file.
    EXPECT_EQ(kvml::reader::parseLook(users[0]), written);
    EXPECT_EQ(kvml::reader::userName(users[0]), "User 1");

    // Both start stages then find everything: no message at all.
    basic::ScriptedSession script;
    // In place before the two stages run, so that the script can tell afterwards whether either of
    // them showed a message box.
    basic::ScopedScript installed(script);
    kvml::Application app;
    kvml::runTitleStage(app, winapi::getWindowsDirectory());
    kvml::runMainStage(app, winapi::getWindowsDirectory());
    EXPECT_TRUE(script.messageBoxes().empty());
    // The program directory comes from KVML.ini without its line end, and the home directory is
    // its parent.
    EXPECT_EQ(app.programDirectory, "C:\\Kvprog\\System");
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");
    // newmenu.dat is empty, so these two entries do not come from the file.
    EXPECT_EQ(app.settings.newMenu, (std::vector<std::string>{"^-", "^&Edit New menu items"}));
    EXPECT_TRUE(script.problems().empty());
}

// One default file and KVML.ini exist with contents of their own, and KVML.ini even names another
// directory. The set-up still succeeds, keeps both, and adds newmenu.dat, which shows that
// existing files are skipped one by one and not the whole directory.
TEST_F(InstallDefaults, LeavesWhatExistsAlone) {
    fs::create_directories(program());
    writeFile(program() / "kvmprint.dat", "mine\r\n.abc\r\n");
    fs::path windows = winapi::windowsDirectoryHost();
    writeFile(windows / "KVML.ini", "C:\\Elsewhere\r\n");
    ASSERT_TRUE(kvml::setup::installDefaults(program(), log)) << log.str();
    EXPECT_EQ(readFile(program() / "kvmprint.dat"), "mine\r\n.abc\r\n");
    EXPECT_EQ(readFile(windows / "KVML.ini"), "C:\\Elsewhere\r\n");
    EXPECT_TRUE(fs::exists(program() / "newmenu.dat"));
}

TEST_F(InstallDefaults, RefusesAProgramDirectoryOnNoDrive) {
    fs::path outside = root / "outside" / "System";
    // The files can be copied here; the set-up fails only afterwards, when the directory has no
    // DOS name to put into KVML.ini.
    EXPECT_FALSE(kvml::setup::installDefaults(outside, log));
    EXPECT_FALSE(fs::exists(winapi::windowsDirectoryHost() / "KVML.ini"));
    EXPECT_NE(log.str().find("lies on no drive"), std::string::npos);
}

// Read back up to the comma, the name would be C:\A. The message shows the DOS form, the one that
// is tested for a comma.
TEST_F(InstallDefaults, RefusesAProgramDirectoryWithACommaThatKvmlIniWouldCutShort) {
    EXPECT_FALSE(kvml::setup::installDefaults(c / "A,B" / "System", log));
    EXPECT_FALSE(fs::exists(winapi::windowsDirectoryHost() / "KVML.ini"));
    EXPECT_NE(log.str().find("C:\\A,B\\System holds a comma"), std::string::npos) << log.str();
}

// The data directory holds kvmprint.dat alone. It is copied, and the loop goes on past the files
// it cannot read: apex.html comes after newmenu.dat and apex.hlp, so its message proves that the
// first failure did not end the run.
TEST_F(InstallDefaults, WithoutItsDataWritesNoKvmlIniSoTheNextStartTriesAgain) {
    fs::create_directories(root / "data");
    writeFile(root / "data" / "kvmprint.dat", "notepad\r\n.txt\r\n");
    EXPECT_FALSE(kvml::setup::installDefaults(program(), root / "data", log));
    EXPECT_NE(log.str().find("cannot read " + (root / "data" / "apex.html").string()), std::string::npos) << log.str();
    EXPECT_EQ(readFile(program() / "kvmprint.dat"), "notepad\r\n.txt\r\n");
    EXPECT_FALSE(fs::exists(winapi::windowsDirectoryHost() / "KVML.ini"));
}

TEST_F(InstallDefaults, CopiesTheDataDirectoryOfTheRunningProgram) {
    // The test program runs from the build tree's bin/, whose ../share/kvml the build fills.
    std::optional<fs::path> data = kvml::setup::dataDirectory();
    ASSERT_TRUE(data);
    // The data directory is found, yet the program does not count as installed, because a
    // CMakeCache.txt lies in the directory above its own.
    EXPECT_FALSE(kvml::setup::isInstalled());
    ASSERT_TRUE(kvml::setup::installDefaults(program(), log)) << log.str();
    for (std::string_view name : kvml::setup::defaultFileNames())
        EXPECT_EQ(readFile(program() / name), readFile(*data / name)) << name;
    // A build tree's program never sets up on its own.
    fs::remove(winapi::windowsDirectoryHost() / "KVML.ini");
    // With KVML.ini removed, its presence cannot be the reason for false; what is left is that the
    // program is not an installed one.
    EXPECT_FALSE(kvml::setup::setUpFirstStart(log));
    EXPECT_FALSE(fs::exists(winapi::windowsDirectoryHost() / "KVML.ini"));
}

// Both functions take the program's path, so small made-up trees can stand for each kind of place
// without running a program there.
TEST_F(InstallDefaults, TellsAnInstalledProgramFromOneInABuildTree) {
    struct Case {
        const char* tree;
        bool dataDirectory;
        bool cmakeCache;
        bool installed;
    };
    // The first two cases differ only in CMakeCache.txt, which alone turns an installed program
    // into one of a build tree. The third shows that a missing CMakeCache.txt is not enough
    // without the data directory.
    const Case cases[] = {
        {"usr", true, false, true},    // an installed prefix
        {"build", true, true, false},  // a build directory
        {"bare", false, false, false}, // a program without its data
    };
    for (const Case& k : cases) {
        fs::path top = root / k.tree;
        fs::create_directories(top / "bin");
        // An empty file will do, since the functions work from the path and never open the
        // program.
        writeFile(top / "bin" / "kvml", "");
        if (k.dataDirectory) fs::create_directories(top / "share" / "kvml");
        if (k.cmakeCache) writeFile(top / "CMakeCache.txt", "");
        // The directory above bin/ is the one searched: for usr/bin/kvml both share/kvml and
        // CMakeCache.txt are looked for in usr.
        EXPECT_EQ(kvml::setup::isInstalledProgram(top / "bin" / "kvml"), k.installed) << k.tree;
        EXPECT_EQ(kvml::setup::dataDirectoryOf(top / "bin" / "kvml").has_value(), k.dataDirectory) << k.tree;
    }
}

} // namespace
