// Scratch directories, files and peer programs for the mail tools' tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mailtools::testing {

namespace fs = std::filesystem;

// Gives each test a fresh directory of its own, made before the test body and removed after it, so
// tests can reuse file names without seeing each other's files.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and dir
        // can take the name only after the call.
        std::string pattern = (fs::temp_directory_path() / "kvml-mail-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code error;
        fs::remove_all(dir, error);
    }

    static void write(const fs::path& file, std::string_view bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The same size and seed give the same bytes on every run, so a failing case can be repeated.
    static std::string randomBytes(std::size_t size, unsigned seed) {
        std::mt19937 random(seed);
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        return bytes;
    }
    // Runs a program in `where` without a shell; its exit status.
    static int run(const fs::path& where, const std::vector<std::string>& command) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves by _exit, which skips the test program's exit handlers and does not
            // flush its copied buffers. 126 means the directory could not be entered, 127 that the
            // program could not be started.
            if (::chdir(where.c_str()) != 0) ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::vector<char*> args;
            for (const std::string& word : command) args.push_back(const_cast<char*>(word.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A program ended by a signal has no exit status and gives -1, which no normal exit can
        // return.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // LF line ends made CR LF.
    static std::string crlf(std::string_view text) {
        std::string out;
        for (const char c : text) {
            // Text that already has CR LF would come out as CR CR LF, so pass LF text only.
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }
    std::vector<std::string> lines(const fs::path& file) const {
        std::vector<std::string> all;
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // Dropping the CR lets one expected list serve both kinds of line end; a test of the
            // line ends themselves has to use read().
            if (!line.empty() && line.back() == '\r') line.pop_back();
            all.push_back(line);
        }
        return all;
    }

    fs::path dir;
};

}  // namespace mailtools::testing
