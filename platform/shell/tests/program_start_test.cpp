// Real starts: a probe script writes where it ran and what it was given.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "basic/program_start.h"
#include "scoped_env.h"
#include "shell/document_open.h"
#include "shell/host_program_starter.h"
#include "temp_drives.h"

namespace {

namespace fs = std::filesystem;

// The probe writes its working directory, then each argument on a line of its own, and renames
// the file into place when done, so that a reader never sees half of it.
constexpr const char* kProbe =
    "#!/bin/sh\n"
    "out=\"$KVML_PROBE_OUT\"\n"
    "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
    "/bin/mv \"$out.part\" \"$out\"\n"
    "n=0; while [ -n \"$KVML_PROBE_HOLD\" ] && [ -e \"$KVML_PROBE_HOLD\" ] && [ $n -lt 400 ]; do /bin/sleep 0.05; n=$((n+1)); done\n";

class ProgramStartTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        fs::create_directories(root / "bin");
        probe = root / "bin" / "probe";
        writeFile(probe, kProbe);
        fs::permissions(probe, fs::perms::owner_all);
        output = root / "probe.out";
        env.set("KVML_PROBE_OUT", output.string());
        env.set("PATH", (root / "bin").string());
        env.set("KVML_WINDOWS", (c / "WINDOWS").string());
        table = root / "programs.dat";
        writeFile(table, "notepad = probe --editor\n.open = probe --open\ntaskman = no-such-monitor\n");
        writeFile(c / "My Docs" / "read me.txt", "text");
        writeFile(c / "WORK" / "bad", "#!/no/such/shell\n");  // found, but its start fails
        fs::permissions(c / "WORK" / "bad", fs::perms::owner_all);
        dos::chDir("C:\\WORK");
    }

    // The probe's lines, once it has written them.
    std::vector<std::string> probed() {
        for (int i = 0; i < 1000 && !fs::exists(output); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        fs::remove(output);
        return lines;
    }

    basic::ShellResult start(std::string_view line) {
        shell::HostProgramStarter starter(table);
        basic::ScopedProgramStarter current(starter);
        return basic::Shell(line, basic::WindowStyle::Normal);
    }

    winapi::testing::ScopedEnv env;
    fs::path probe, output, table;
};

TEST_F(ProgramStartTest, ProgramGetsItsArgumentsAndTheCurrentDirectory) {
    const std::string file = (c / "My Docs" / "read me.txt").string();
    const std::string work = (c / "WORK").string();
    struct Case {
        std::string line;
        std::vector<std::string> lines;  // working directory, then arguments
    };
    writeFile(c / "WORK" / "member one.txt");
    fs::create_directories(c / "TOOLS");
    fs::copy_file(probe, c / "TOOLS" / "MYAV.EXE");
    const Case cases[] = {
        {"notepad C:\\MY DOCS\\READ ME.TXT", {work, "--editor", file}},
        {"c:\\tools\\myav.exe /all C:\\My Docs\\read me.txt", {work, "/all", file}},
        {"\"" + probe.string() + "\" \"two words\" plain member one.txt", {work, "two words", "plain", "member one.txt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        const basic::ShellResult r = start(k.line);
        ASSERT_TRUE(r.started()) << r.errorText;
        EXPECT_GT(r.taskId, 0);
        EXPECT_EQ(probed(), k.lines);
    }
}

// Names with blanks, double quotes and leading dashes reach the program whole, and as names,
// never as switches; the switches of the command line stay switches.
TEST_F(ProgramStartTest, FileNamesArriveWholeAndNeverAsSwitches) {
    const std::string work = (c / "WORK").string();
    for (const char* name : {"-rf.txt", "my file.txt", "say \"hi\".txt", "a\"b.txt", "-my notes.txt", " lead.txt", "trail.txt "})
        writeFile(c / "WORK" / name);
    struct Case {
        std::string line;
        std::vector<std::string> lines;  // working directory, then arguments
    };
    const Case cases[] = {
        {"notepad -rf.txt", {work, "--editor", "./-rf.txt"}},
        {"notepad C:\\WORK\\-RF.TXT", {work, "--editor", work + "/-rf.txt"}},
        {"notepad say \"hi\".txt", {work, "--editor", "say \"hi\".txt"}},
        {"notepad C:\\work\\say \"hi\".txt", {work, "--editor", work + "/say \"hi\".txt"}},
        {"notepad -my notes.txt", {work, "--editor", "./-my notes.txt"}},
        // A host name may begin with a blank: the blanks after the one that separates are its own.
        {"notepad  lead.txt", {work, "--editor", " lead.txt"}},
        {"notepad trail.txt ", {work, "--editor", "trail.txt "}},
        {"probe -x  lead.txt ", {work, "-x", " lead.txt"}},
        {"probe a\"b.txt -x my file.txt", {work, "a\"b.txt", "-x", "my file.txt"}},
        {"probe -s subject -o out.mme my file.txt", {work, "-s", "subject", "-o", "out.mme", "my file.txt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        const basic::ShellResult r = start(k.line);
        ASSERT_TRUE(r.started()) << r.errorText;
        EXPECT_EQ(probed(), k.lines);
    }
}

// A companion named by a path in the old program directory starts from beside the running program.
TEST_F(ProgramStartTest, CompanionStartsFromBesideTheRunningProgram) {
    const std::string name = "kvprobe" + std::to_string(::getpid());
    const fs::path companion = fs::read_symlink("/proc/self/exe").parent_path() / name;
    fs::copy_file(probe, companion, fs::copy_options::overwrite_existing);
    struct Removed {
        fs::path file;
        ~Removed() { fs::remove(file); }
    } removed{companion};
    const basic::ShellResult r = start("C:\\Kvprog\\System\\" + name + " $#C:\\DOCS");
    ASSERT_TRUE(r.started()) << r.errorText;
    EXPECT_EQ(probed(), (std::vector<std::string>{(c / "WORK").string(), "$#C:\\DOCS"}));
}

TEST_F(ProgramStartTest, MissingProgramsAreFileNotFound) {
    for (const char* line : {"no-such-program C:\\x", "taskman", "C:\\WORK\\missing.exe", "C:\\WORK\\bad", "", "   "}) {
        SCOPED_TRACE(line);
        const basic::ShellResult r = start(line);
        EXPECT_EQ(r.error, basic::kFileNotFound);
        EXPECT_EQ(r.errorText, "File not found");
        EXPECT_EQ(r.taskId, 0);
    }
}

TEST_F(ProgramStartTest, DocumentOpensWithTheOpener) {
    const basic::ShellResult r = shell::openDocument("C:\\my docs\\read me.txt", shell::ProgramTable::load(table));
    ASSERT_TRUE(r.started());
    EXPECT_EQ(probed(), (std::vector<std::string>{(c / "WORK").string(), "--open", (c / "My Docs" / "read me.txt").string()}));
    EXPECT_EQ(shell::openDocument("C:\\My Docs\\missing.txt", shell::ProgramTable::load(table)).error, basic::kFileNotFound);
    EXPECT_EQ(shell::openDocument("C:\\My Docs\\read me.txt", shell::ProgramTable::parse("")).error, basic::kFileNotFound);
}

// The desktop's opener says by its exit status whether the desktop could open the file: one that
// fails at once is a program that cannot be started, also as the last candidate of an entry. One
// still running after the watch (it runs the file's program itself) has started; other programs
// are never watched.
TEST_F(ProgramStartTest, AnOpenerThatFailsIsAProgramThatCannotBeStarted) {
    auto script = [&](const std::string& name, int status) {
        writeFile(root / "bin" / name, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        fs::permissions(root / "bin" / name, fs::perms::owner_all);
    };
    script("failing-open", 4);
    script("xdg-open", 1);
    script("quitting-editor", 1);
    const shell::ProgramTable failing = shell::ProgramTable::parse(".open = failing-open\n");
    EXPECT_EQ(shell::openDocument("C:\\My Docs\\read me.txt", failing).error, basic::kFileNotFound);

    writeFile(table, "notepad = no-such-editor | xdg-open\nwrite = quitting-editor\n.open = failing-open\n");
    basic::ShellResult r = start("notepad C:\\My Docs\\read me.txt");
    EXPECT_EQ(r.error, basic::kFileNotFound);
    EXPECT_EQ(r.errorText, "File not found");
    EXPECT_EQ(r.taskId, 0);
    EXPECT_EQ(start("failing-open C:\\My Docs\\read me.txt").error, basic::kFileNotFound) << "the .open program by name";
    EXPECT_TRUE(start("write C:\\My Docs\\read me.txt").started()) << "not an opener: not watched";

    script("xdg-open", 0);
    EXPECT_TRUE(start("notepad C:\\My Docs\\read me.txt").started());

    const fs::path hold = root / "hold";
    env.set("KVML_PROBE_HOLD", hold.string());
    writeFile(hold);
    const auto before = std::chrono::steady_clock::now();
    r = shell::openDocument("C:\\My Docs\\read me.txt", shell::ProgramTable::parse(".open = probe --open\n"));
    EXPECT_TRUE(r.started());
    EXPECT_GE(std::chrono::steady_clock::now() - before, shell::kOpenerWatch);
    EXPECT_EQ(probed().at(1), "--open");
    fs::remove(hold);
}

// Fields of /proc/<pid>/stat after the command name: state, parent, process group, session.
struct ProcStat {
    std::string state;
    long ppid = 0, pgrp = 0, session = 0;
};

std::optional<ProcStat> procStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    const std::size_t close = stat.rfind(')');  // the name may hold blanks and brackets
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(stat.substr(close + 1));
    ProcStat s;
    rest >> s.state >> s.ppid >> s.pgrp >> s.session;
    return s;
}

// Our children that have ended and not been reaped.
std::vector<pid_t> zombieChildren() {
    std::vector<pid_t> out;
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto s = procStat(std::stoi(name));
        if (s && s->state == "Z" && s->ppid == ::getpid()) out.push_back(std::stoi(name));
    }
    return out;
}

TEST_F(ProgramStartTest, StartedProgramsAreDetachedAndLeaveNoZombie) {
    const fs::path hold = root / "hold";
    env.set("KVML_PROBE_HOLD", hold.string());
    std::vector<pid_t> started;
    for (int i = 0; i < 3; ++i) {
        writeFile(hold);
        const basic::ShellResult r = start("notepad C:\\My Docs\\read me.txt");
        ASSERT_TRUE(r.started());
        probed();
        // Running, and neither our child nor in our session.
        const auto s = procStat(static_cast<pid_t>(r.taskId));
        ASSERT_TRUE(s.has_value());
        EXPECT_NE(s->ppid, ::getpid());
        EXPECT_NE(s->session, ::getsid(0));
        started.push_back(static_cast<pid_t>(r.taskId));
        fs::remove(hold);
    }
    start("C:\\WORK\\missing.exe");
    start("C:\\WORK\\bad");
    // Once they end, nothing of them stays with us.
    for (const pid_t pid : started)
        for (int i = 0; i < 500 && procStat(pid) && procStat(pid)->state != "Z"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(zombieChildren().empty());
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
