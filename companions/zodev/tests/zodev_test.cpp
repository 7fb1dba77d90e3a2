// zodev as the CD command starts it: "zodev.exe --play-cdaudio" from the program directory,
// through the program-start seam, on a desktop whose CD player is a probe that records what it
// was given, and on a desktop without one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "basic/program_start.h"
#include "cd_player.h"
#include "mci/cd_player.h"
#include "scoped_env.h"
#include "shell/host_program_starter.h"

namespace {

namespace fs = std::filesystem;

// Builds a private desktop under a temporary directory and points the XDG variables at it, so a
// test finds the player it installed itself. zodev, run as a child process, inherits the same
// environment.
class ZodevTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "kvml-zodev-XXXXXX").string();
        root = mkdtemp(templ.data());
        for (const char* dir : {"data/applications", "config", "system", "program"}) fs::create_directories(root / dir);
        // Only this desktop: its own data and configuration, no system entries.
        env.set("XDG_DATA_HOME", (root / "data").string());
        env.set("XDG_DATA_DIRS", (root / "system").string());
        env.set("XDG_CONFIG_HOME", (root / "config").string());
        env.set("XDG_CONFIG_DIRS", (root / "system").string());
        env.set("XDG_CURRENT_DESKTOP", std::nullopt);
        // With neither display variable holding a value, zodev writes its complaint to standard
        // error and skips the message box, which would wait for a click.
        env.set("DISPLAY", std::nullopt);
        env.set("WAYLAND_DISPLAY", std::nullopt);
        env.set("KVML_WINDOWS", (root / "windows").string());
        output = root / "player.out";
    }
    void TearDown() override { fs::remove_all(root); }

    // Puts a probe player on the desktop. `mimeLine` affects just the desktop entry; mimeapps.list
    // names the probe as the audio CD default whatever that line says, so a test of the other type
    // has to remove the file.
    void InstallPlayer(const std::string& mimeLine) {
        const fs::path probe = root / "cdplayer";
        // The probe writes one argument per line to a .part file and renames it when complete, so
        // a test that sees `output` can read it whole.
        std::ofstream(probe) << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" << output.string()
                             << ".part\"\n/bin/mv \"" << output.string() << ".part\" \"" << output.string() << "\"\n";
        fs::permissions(probe, fs::perms::owner_all);
        std::ofstream(root / "data/applications/discs.desktop") << "[Desktop Entry]\nType=Application\nName=Discs\nExec=" << probe.string()
                                                                   << " --disc %U\n" << mimeLine << "\n";
        std::ofstream(root / "config/mimeapps.list") << "[Default Applications]\nx-content/audio-cdda=discs.desktop\n";
    }

    // Runs zodev directly with `args`; its exit status and what it wrote on standard error.
    int RunDirectly(const std::vector<std::string>& args, std::string& err) {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "zodev";
        int fds[2];
        if (pipe(fds) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            dup2(fds[1], 2);
            close(fds[0]);
            execv(program.c_str(), argv.data());
            // Reached when execv() fails. _exit() ends the child without running the test
            // program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        // While the parent holds the write end open, the read() loop below would never see the end
        // of the pipe.
        close(fds[1]);
        char buffer[1024];
        // Reading to the end before waitpid() keeps a child that writes a lot from blocking on a
        // full pipe.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    winapi::testing::ScopedEnv env;
    fs::path root, output;
};

TEST_F(ZodevTest, CdCommandHandsTheDiscToTheDesktopsPlayer) {
    InstallPlayer("MimeType=x-content/audio-cdda;");
    // As the CD command does it: from the program directory, "zodev.exe" and the argument.
    fs::current_path(root / "program");
    shell::HostProgramStarter starter(root / "programs.dat");
    basic::ScopedProgramStarter current(starter);
    const basic::ShellResult started = basic::Shell("zodev.exe " + std::string(mci::kCdPlayerArgument), basic::WindowStyle::Normal);
    ASSERT_TRUE(started.started()) << started.errorText;
    // The player runs on its own, so poll for up to 500 x 10 ms = 5 s. If the file never appears,
    // `lines` stays empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(output); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"--disc", "cdda://"}));
}

TEST_F(ZodevTest, PlayerForCddaAddressesServesWhenNoneIsSetForDiscs) {
    InstallPlayer("MimeType=x-scheme-handler/cdda;");
    // Without the default for discs, the first type in CdPlayerCommand() finds nothing and the
    // loop goes on to x-scheme-handler/cdda.
    fs::remove(root / "config/mimeapps.list");
    // As update-desktop-database leaves it.
    std::ofstream(root / "data/applications/mimeinfo.cache") << "[MIME Cache]\nx-scheme-handler/cdda=discs.desktop;\n";
    const auto command = zodev::CdPlayerCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->back(), "cdda://");
}

TEST_F(ZodevTest, SaysPlainlyThatNoCdPlayerIsInstalled) {
    EXPECT_FALSE(zodev::CdPlayerCommand());
    std::string err;
    EXPECT_EQ(RunDirectly({std::string(mci::kCdPlayerArgument)}, err), 1);
    EXPECT_EQ(err, "zodev: " + std::string(zodev::kNoPlayerText) + "\n");
}

TEST_F(ZodevTest, OtherArgumentsGetTheUsage) {
    InstallPlayer("MimeType=x-content/audio-cdda;");
    // argc is 1, 2 and 3 in turn: no argument, a wrong one, and the right one with a surplus word.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--play"}, {std::string(mci::kCdPlayerArgument), "extra"}}) {
        std::string err;
        EXPECT_EQ(RunDirectly(args, err), 2);
        EXPECT_TRUE(err.starts_with("usage: zodev --play-cdaudio\n")) << err;
    }
    // zodev becomes the player in the same process, so once RunDirectly() has waited for it, a
    // player started by mistake would already have left its file.
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
