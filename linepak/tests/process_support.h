// Running real programs from the tests: a command is started without a shell in a given directory,
// with its output and status captured, or on a pseudo-terminal that the test talks to. A fixture
// gives each test a fresh directory.
#pragma once

#include <gtest/gtest.h>

#include <linepak/contract.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linepak::test {

namespace fs = std::filesystem;

struct Command {
    Command(std::vector<std::string> argv_, fs::path cwd_, std::vector<std::string> env_ = {},
            std::string stdinPath_ = "/dev/null")
        : argv(std::move(argv_)), cwd(std::move(cwd_)), env(std::move(env_)), stdinPath(std::move(stdinPath_)) {}
    std::vector<std::string> argv; // argv[0] is looked up on PATH unless it holds a slash
    fs::path cwd;
    // "NAME=VALUE" entries added to the inherited environment. LINEPAK_LIBRARY and LINEPAK_OPENER
    // are never inherited, so only a test that sets them gets them.
    std::vector<std::string> env;
    std::string stdinPath;
};

struct RunResult {
    int status = -1; // the exit code, or 128 + signal number
    std::string out, err;
    bool timedOut = false;
};

// Runs the command to its end (killing it after `limit`) and returns what it wrote and its status.
RunResult run(const Command& command, std::chrono::seconds limit = std::chrono::seconds(120));

// A command whose standard input, output and error are a pseudo-terminal.
class TerminalSession {
public:
    explicit TerminalSession(const Command& command);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads the terminal until `text` appears after the previous match; false if the program ends
    // or `limit` passes first.
    bool waitFor(std::string_view text, std::chrono::seconds limit = std::chrono::seconds(60));
    void send(std::string_view text);
    // Reads the terminal until the program has ended and returns its status as run() does.
    int finish(std::chrono::seconds limit = std::chrono::seconds(60));
    const std::string& transcript() const { return transcript_; }

private:
    bool readSome(int timeoutMs); // false once the terminal is closed
    pid_t pid_ = -1;
    int master_ = -1;
    std::string transcript_;
    std::size_t matched_ = 0;
};

// A fresh directory for each test, removed afterwards. The test process keeps its own working
// directory; commands are run in dir_ or below it.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path dir_;
};

std::string readFile(const fs::path& path); // "<missing PATH>" when it cannot be read
void writeFile(const fs::path& path, std::string_view bytes);
// Random bytes; from 256 bytes on, the first 256 are every byte value 0x00 to 0xFF in turn.
std::string testData(std::size_t size, unsigned seed);
// The regular files below `root`, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& root);
// The line linepak writes on standard error for a failed operation: what happened, in words,
// then the result's name and code.
inline std::string resultLine(std::string_view words, linepak::Result result, std::string_view end = "\n") {
    return "linepak: " + std::string(words) + ": " + std::string(linepak::resultName(result)) + " (" +
           std::to_string(result) + ")" + std::string(end);
}
// The lines of a program's output, without their line ends.
std::vector<std::string> lines(const std::string& text);

} // namespace linepak::test
