// The names the mail commands and Load2 put on a command line reach the started program as one
// argument each, whatever they hold: through the real program-start layer to a program that
// records what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "basic/program_start.h"
#include "lists/list_files.h"
#include "mailtools/mail_commands.h"
#include "scoped_env.h"
#include "shell/host_program_starter.h"
#include "temp_drives.h"

namespace {

namespace fs = std::filesystem;

// Writes its arguments, each ended by a NUL byte, and renames the file into place when done.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "printf '%s\\0' \"$@\" > \"$KVML_RECORD.part\"\n"
    "/bin/mv \"$KVML_RECORD.part\" \"$KVML_RECORD\"\n";

class CommandNamesTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        for (const fs::path& program : {root / "bin" / "recorder", c / "KVPROG" / "SYSTEM" / "ziridev", c / "TOOLS" / "edit"}) {
            writeFile(program, kRecorder);
            fs::permissions(program, fs::perms::owner_all);
        }
        record = root / "record";
        env.set("KVML_RECORD", record.string());
        env.set("PATH", (root / "bin").string() + ":/usr/bin:/bin");
        table = root / "programs.dat";
        writeFile(table, "mpack = recorder\nmunpack = recorder\n");
        fs::create_directories(c / "MAIL");
        dos::chDir("C:\\MAIL");
    }

    // What the program started by `line` was given.
    std::vector<std::string> started(const std::string& line) {
        shell::HostProgramStarter starter(table);
        basic::ScopedProgramStarter current(starter);
        EXPECT_TRUE(basic::Shell(line, basic::WindowStyle::Normal).started()) << line;
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(record);
        std::vector<std::string> arguments;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find('\0', at);
            arguments.push_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        return arguments;
    }

    winapi::testing::ScopedEnv env;
    fs::path record, table;
};

TEST_F(CommandNamesTest, EachNameArrivesAsOneArgument) {
    const std::string names[] = {
        "x\"y -o EVIL.mme z\"w.doc",  // would have mpack write EVIL.mme
        "Q\"w e.doc",
        "-rf.doc",
        "new\nline.doc",
        " lead.doc",
        "trail.doc  ",
        "a\"\"b.doc",
        "\"quoted\".doc",
        "plain.doc",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        writeFile(c / "MAIL" / name, "text");
        // Existing names in the current directory arrive as they are on the disk, never as a switch.
        const std::string here = name.starts_with('-') ? "./" + name : name;
        const std::string full = "C:\\MAIL\\" + name;
        const std::string host = (c / "MAIL" / name).string();
        const std::string output = mailtools::mimeEncodeOutput(name);

        EXPECT_EQ(started(mailtools::mimeEncodeCommand(name)), (std::vector<std::string>{"-s", here, "-o", output, here}));
        EXPECT_EQ(started(mailtools::mimeDecodeCommand(name)), std::vector<std::string>{here});
        EXPECT_EQ(started(mailtools::uueEncodeCommand("C:\\KVPROG\\SYSTEM", full)), std::vector<std::string>{"$%" + full});
        EXPECT_EQ(started(mailtools::uueDecodeCommand("C:\\KVPROG\\SYSTEM", full)), std::vector<std::string>{host});
        EXPECT_EQ(started(kvml::lists::load2CommandLine("C:\\TOOLS\\edit", full)), std::vector<std::string>{host});
        // A configured program keeps its own arguments.
        EXPECT_EQ(started(kvml::lists::load2CommandLine("C:\\TOOLS\\edit -x /y", full)), (std::vector<std::string>{"-x", "/y", host}));
    }
    EXPECT_FALSE(fs::exists(c / "MAIL" / "EVIL.mme"));
}

}  // namespace
