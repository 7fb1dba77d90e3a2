// The first-run set-up on real directories: what it writes, that a start then finds everything
// without a message, and that it leaves what exists alone.
#include "install_defaults.h"

#include "basic/scripted_session.h"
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

class InstallDefaults : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        ::setenv("KVML_WINDOWS", (c / ".config" / "kvml" / "windows").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KVML_WINDOWS");
        TempDrives::TearDown();
    }
    fs::path program() const { return c / "Kvprog" / "System"; }
    std::ostringstream log;
};

TEST_F(InstallDefaults, WritesTheProgramDirectoryAndKvmlIniThatAStartThenReads) {
    ASSERT_TRUE(kvml::setup::installDefaults(program(), log)) << log.str();
    fs::path windows = winapi::windowsDirectoryHost();
    EXPECT_EQ(readFile(windows / "KVML.ini"), "C:\\Kvprog\\System\r\n");
    EXPECT_EQ(readFile(program() / "newmenu.dat"), "");
    EXPECT_TRUE(readFile(program() / "kvmprint.dat").starts_with("notepad\r\n.txt"));
    EXPECT_TRUE(fs::exists(program() / "apex.hlp"));
    EXPECT_NE(readFile(program() / "apex.html").find("Setting extensions"), std::string::npos);

    // Both start stages then find everything: no message at all.
    basic::ScriptedSession script;
    basic::ScopedScript installed(script);
    kvml::Application app;
    kvml::runTitleStage(app, winapi::getWindowsDirectory());
    kvml::runMainStage(app, winapi::getWindowsDirectory());
    EXPECT_TRUE(script.messageBoxes().empty());
    EXPECT_EQ(app.programDirectory, "C:\\Kvprog\\System");
    EXPECT_EQ(app.homeDirectory, "C:\\Kvprog");
    EXPECT_EQ(app.settings.newMenu, (std::vector<std::string>{"^-", "^&Edit New menu items"}));
    EXPECT_TRUE(script.problems().empty());
}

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
    EXPECT_FALSE(kvml::setup::installDefaults(outside, log));
    EXPECT_FALSE(fs::exists(winapi::windowsDirectoryHost() / "KVML.ini"));
    EXPECT_NE(log.str().find("lies on no drive"), std::string::npos);
}

} // namespace
