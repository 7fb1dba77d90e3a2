/*
 * Checks how the Windows directory is found from environment variables, as a DOS name and as a
 * host path. The fixture points the variables at scratch drives, and each test then changes them
 * and calls the winapi functions in the same process. The expected results change with the
 * variables, so these functions must not keep an earlier answer.
 */
#include "winapi/windows_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "scoped_env.h"
#include "temp_drives.h"

namespace {

namespace fs = std::filesystem;
using dos::testing::errorOf;

class WindowsDirectoryTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        env.set("HOME", c.string());  // HOME is drive C:
        // Values inherited from the shell that runs the tests would otherwise decide the result.
        env.set("XDG_CONFIG_HOME", std::nullopt);
        env.set("KVML_WINDOWS", std::nullopt);
    }
    // Puts the variables back when the fixture object is destroyed, even after a failed assertion.
    winapi::testing::ScopedEnv env;
};

// KVML_WINDOWS wins over XDG_CONFIG_HOME, which wins over HOME; a relative value counts as unset.
TEST_F(WindowsDirectoryTest, SettingsChooseTheDirectoryAndItIsCreatedWithSystem) {
    struct Case {
        std::optional<std::string> windows;  // KVML_WINDOWS, "@" stands for the scratch root
        std::optional<std::string> config;   // XDG_CONFIG_HOME
        std::string dos;                     // GetWindowsDirectory
        fs::path host;                       // below the scratch root
    };
    const std::string r = root.string();
    const Case cases[] = {
        {std::nullopt, std::nullopt, "C:\\.config\\kvml\\windows", "c/.config/kvml/windows"},
        {std::nullopt, r + "/c/My Settings", "C:\\My Settings\\kvml\\windows", "c/My Settings/kvml/windows"},
        {std::nullopt, "relative/cfg", "C:\\.config\\kvml\\windows", "c/.config/kvml/windows"},  // not absolute: ignored
        {r + "/d/Win/", r + "/c/cfg", "D:\\Win", "d/Win"},
        {r + "/c", std::nullopt, "C:\\", "c"},  // a drive's root keeps its backslash
        {"windows", std::nullopt, "C:\\.config\\kvml\\windows", "c/.config/kvml/windows"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dos);
        env.set("KVML_WINDOWS", k.windows);
        env.set("XDG_CONFIG_HOME", k.config);
        EXPECT_EQ(winapi::getWindowsDirectory(), k.dos);
        EXPECT_EQ(winapi::getSystemDirectory(), k.dos.back() == '\\' ? k.dos + "SYSTEM" : k.dos + "\\SYSTEM");
        EXPECT_TRUE(fs::is_directory(root / k.host / "SYSTEM"));
        // Paths compare element by element, so the trailing slash of /d/Win/ must be gone here.
        EXPECT_EQ(winapi::windowsDirectoryHost(), (root / k.host).lexically_normal());
    }
}

TEST_F(WindowsDirectoryTest, DirectoryOutsideEveryDriveIsPathNotFound) {
    env.set("KVML_WINDOWS", (root / "elsewhere").string());
    EXPECT_EQ(errorOf([] { winapi::getWindowsDirectory(); }), dos::errPathNotFound);
    EXPECT_EQ(errorOf([] { winapi::getSystemDirectory(); }), dos::errPathNotFound);
    EXPECT_EQ(winapi::windowsDirectoryOrEmpty(), "");
    EXPECT_TRUE(fs::is_directory(root / "elsewhere" / "SYSTEM"));  // the host directory is still there to use
}

TEST_F(WindowsDirectoryTest, UncreatableDirectoryIsLeftToItsUsers) {
    writeFile(c / "blocked");  // a file where the directory would be
    env.set("KVML_WINDOWS", (c / "blocked").string());
    EXPECT_EQ(winapi::getWindowsDirectory(), "C:\\blocked");
    // The name lookup succeeded just above, so this error comes from chDir.
    EXPECT_EQ(errorOf([] { dos::chDir(winapi::getWindowsDirectory()); }), dos::errPathNotFound);
}

}  // namespace
