// Which host command a command line becomes: the program table, the search for programs and the
// kinds of program file. Nothing is started here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scoped_env.h"
#include "shell/host_program_starter.h"
#include "shell/program_table.h"
#include "temp_drives.h"

namespace {

namespace fs = std::filesystem;
using Command = std::optional<std::vector<std::string>>;

// A scratch system: PATH is <root>/bin, the Windows directory C:\WINDOWS, the desktop's data
// under <root>/data, and the test's own program table.
class ProgramResolutionTest : public dos::testing::TempDrives {
protected:
    // Builds the scratch system anew for each test. The base class goes first, since the paths
    // below are formed from its root and drive directories.
    void SetUp() override {
        TempDrives::SetUp();
        bin = root / "bin";
        fs::create_directories(bin);
        // PATH is replaced, not extended, so a zip or xdg-open installed on the machine running
        // the tests cannot change a result.
        env.set("PATH", bin.string());
        env.set("KVML_WINDOWS", (c / "WINDOWS").string());
        // The home and the system-wide directories are the same scratch ones, which keeps the
        // machine's own desktop files and default applications out of the lookup.
        env.set("XDG_CONFIG_HOME", (root / "config").string());
        env.set("XDG_CONFIG_DIRS", (root / "config").string());
        env.set("XDG_DATA_HOME", (root / "data").string());
        env.set("XDG_DATA_DIRS", (root / "data").string());
        env.set("XDG_CURRENT_DESKTOP", std::nullopt);
        // The table below also names editor-a, xdg-open and zoo, which are left out here on
        // purpose: a missing candidate is what makes the search go on to the next one, or end with
        // nothing.
        for (const char* p : {"editor-b", "unar", "zip", "munpack", "fakewine", "opener", "helpview"}) program(bin / p);
        table = root / "programs.dat";
        // Each line is a key and its candidates, tried from left to right. The mixed forms are
        // part of the test: a capitalised key, a line ending in CR LF, a key with a switch, a
        // quoted program path, a desktop type after "@" and the %help placeholder.
        writeFile(table,
                  "# test table\n"
                  "notepad = editor-a | editor-b --new | xdg-open\n"
                  "Write = @text/x-test | editor-a\r\n"
                  "player = @video/x-none | editor-a\n"
                  "zoo -extract = zoo -extract | unar -D\n"
                  "zoo = zoo\n"
                  "pkzip = zip\n"
                  "pkzip = \"" + (bin / "zip").string() + "\" -q\n"  // the later line counts
                  "winhelp = helpview --page %help --end\n"
                  "taskman = no-such-monitor | no-other-monitor\n"
                  ".exe = fakewine\n"
                  ".com = no-such-dos\n"
                  ".open = opener\n");
        // The blanks in the directory and file names mean that an argument's end cannot be told
        // from the text alone; "read me.txt" comes out as one argument.
        writeFile(c / "My Docs" / "read me.txt", "text");
        dos::chDir("C:\\My Docs");
    }

    // Writes a file and gives its owner execute permission, without which a file is not taken for
    // a program (see noexec.sh below). The text is a bare script, as nothing runs it.
    static void program(const fs::path& p, std::string_view text = "#!/bin/sh\n") {
        writeFile(p, text);
        fs::permissions(p, fs::perms::owner_all);
    }

    // Makes a new starter for each line, reading the test's own table instead of the one in the
    // Windows directory.
    Command resolve(std::string_view line) const { return shell::HostProgramStarter(table).Resolve(line); }

    winapi::testing::ScopedEnv env;
    fs::path bin;
    fs::path table;
};

TEST_F(ProgramResolutionTest, OldNamesGoThroughTheTable) {
    const std::string file = (c / "My Docs" / "read me.txt").string();
    // The two files work as a pair: mimeapps.list leads from text/x-test to testview.desktop,
    // whose Exec line gives the command with %f replaced by the file. No default is set for
    // video/x-none, so "player" falls through to editor-a.
    writeFile(root / "data/applications/testview.desktop", "[Desktop Entry]\nType=Application\nExec=opener --view %f\n");
    writeFile(root / "config/mimeapps.list", "[Default Applications]\ntext/x-test=testview.desktop\n");
    // The page differs from the help file in case as well as extension: apex.hlp must lead to
    // APEX.HTM, and the command must carry the name as it is on the disk.
    writeFile(c / "PROG" / "APEX.HTM", "<html>");
    writeFile(c / "PROG" / "apex.hlp");
    writeFile(c / "PROG" / "plain.hlp");
    // The expected command is the program's full host path followed by its arguments; nullopt
    // means that the line leads to no program.
    struct Case {
        std::string line;
        Command command;
    };
    const std::string b = bin.string() + "/";
    // For example, "zoo -extract C:\a.zoo" matches the key with the switch before plain "zoo". The
    // candidate zoo is missing, so unar is taken with its own -D, and the path follows in host
    // form although no such file exists. With -delete only plain "zoo" matches, and the result is
    // nothing.
    const Case cases[] = {
        {"notepad C:\\My Docs\\READ ME.TXT", std::vector<std::string>{b + "editor-b", "--new", file}},  // first installed
        {"NOTEPAD.EXE read me.txt", std::vector<std::string>{b + "editor-b", "--new", "read me.txt"}},
        {"C:\\WINDOWS\\notepad.exe C:\\My Docs\\read me.txt", std::vector<std::string>{b + "editor-b", "--new", file}},  // not there: by name
        {"write c:\\my docs\\read me.txt", std::vector<std::string>{b + "opener", "--view", file}},  // the desktop's default for the type
        {"player x.avi", std::nullopt},                                              // no default, editor-a missing
        {"zoo -extract C:\\a.zoo", std::vector<std::string>{b + "unar", "-D", (c / "a.zoo").string()}},
        {"ZOO -EXTRACT C:\\a.zoo", std::vector<std::string>{b + "unar", "-D", (c / "a.zoo").string()}},
        {"zoo -delete C:\\a.zoo m", std::nullopt},  // zoo itself is not installed
        {"pkzip.exe /f C:\\a.zip /spw", std::vector<std::string>{b + "zip", "-q", "/f", (c / "a.zip").string(), "/spw"}},
        {"winhelp C:\\PROG\\apex.hlp", std::vector<std::string>{b + "helpview", "--page", (c / "PROG" / "APEX.HTM").string(), "--end"}},
        {"winhelp C:\\PROG\\plain.hlp", std::nullopt},  // no page to show
        {"taskman", std::nullopt},
        {"munpack.exe C:\\x.mme", std::vector<std::string>{b + "munpack", (c / "x.mme").string()}},  // along PATH
        {"MUNPACK", std::vector<std::string>{b + "munpack"}},
        {"no-such-program x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(resolve(k.line), k.command);
    }
}

TEST_F(ProgramResolutionTest, ProgramFilesByKindAndPlace) {
    // The length is given because the text ends in a NUL byte, which a plain string conversion
    // would drop.
    writeFile(c / "DOSUTIL" / "MYAV.EXE", std::string("MZ\x90\0", 4));
    // The file exists, but the sole candidate of the ".com" entry is not installed, so the line
    // resolves to nothing.
    writeFile(c / "DOSUTIL" / "TOOL.COM", "\xb4\x4c\xcd\x21");
    // A document named as the program is refused, even though the table has an ".open" entry.
    writeFile(c / "DOSUTIL" / "readme.txt", "text");
    program(c / "PROG" / "kvorb");              // a companion built for the host, without ".exe"
    program(c / "PROG" / "ziridev.exe");        // one built for the host with the old name
    program(c / "My Docs" / "kvmcom");          // in the current directory
    // Neither on PATH nor in the current directory, so a bare "helper" can only be found through
    // the Windows directory's SYSTEM.
    program(c / "WINDOWS" / "SYSTEM" / "helper");
    program(c / "PROG" / "broken.sh", "#!/no/such/shell\n");
    writeFile(c / "PROG" / "noexec.sh", "#!/bin/sh\n");  // not executable
    const std::string p = (c / "PROG").string() + "/";
    struct Case {
        std::string line;
        Command command;
    };
    // The ".exe" ending is optional both ways: "kvorb.exe" finds kvorb and "ziridev" finds
    // ziridev.exe. broken.sh and noexec.sh show that the execute permission decides, not whether
    // the script's interpreter exists.
    const Case cases[] = {
        {"c:\\dosutil\\myav.exe /all read me.txt",
         std::vector<std::string>{"" + bin.string() + "/fakewine", (c / "DOSUTIL" / "MYAV.EXE").string(), "/all", "read me.txt"}},
        {"C:\\DOSUTIL\\TOOL", std::nullopt},  // a .com program, and no DOS emulator installed
        {"C:\\DOSUTIL\\readme.txt", std::nullopt},
        {"C:\\PROG\\kvorb.exe C:\\x.zip", std::vector<std::string>{p + "kvorb", (c / "x.zip").string()}},
        {"C:\\PROG\\ziridev $% C:\\x", std::vector<std::string>{p + "ziridev.exe", "$%", (c / "x").string()}},
        {"kvmcom", std::vector<std::string>{(c / "My Docs" / "kvmcom").string()}},
        {"KVMCOM.EXE", std::vector<std::string>{(c / "My Docs" / "kvmcom").string()}},
        {"helper x", std::vector<std::string>{(c / "WINDOWS" / "SYSTEM" / "helper").string(), "x"}},
        {(c / "PROG" / "kvorb").string() + " 1", std::vector<std::string>{p + "kvorb", "1"}},  // a host path typed in a setting
        {"C:\\PROG\\broken.sh", std::vector<std::string>{p + "broken.sh"}},  // found; its start will fail
        {"C:\\PROG\\noexec.sh", std::nullopt},
        {"C:\\PROG\\missing.exe", std::nullopt},
        {"C:\\PROG", std::nullopt},  // a directory
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(resolve(k.line), k.command);
    }
}

// An argument that names an existing file beginning with "-" gets "./" in front when relative; an
// absolute path already begins with "/" and needs nothing.
TEST_F(ProgramResolutionTest, FileNamesNeverPassAsSwitches) {
    // Files whose names are switches of the table's key and candidate.
    for (const char* name : {"-extract", "-D", "-rf.txt"}) writeFile(c / "My Docs" / name);
    const std::string b = bin.string() + "/";
    struct Case {
        std::string line;
        Command command;
    };
    // No file is called "-f", so it passes as typed. In the last case both -extract and -D do
    // exist as files, yet the first must still match the key and the second must not become
    // "./-D".
    const Case cases[] = {
        {"munpack.exe -rf.txt", std::vector<std::string>{b + "munpack", "./-rf.txt"}},
        {"munpack.exe -f -rf.txt", std::vector<std::string>{b + "munpack", "-f", "./-rf.txt"}},
        {"munpack.exe C:\\My Docs\\-rf.txt", std::vector<std::string>{b + "munpack", (c / "My Docs" / "-rf.txt").string()}},
        // The key's switch chooses the entry and the candidate's own switch stays one.
        {"zoo -extract -rf.txt", std::vector<std::string>{b + "unar", "-D", "./-rf.txt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(resolve(k.line), k.command);
    }
}

// Companion programs are installed beside the running program, whatever program directory the
// command line names.
TEST_F(ProgramResolutionTest, CompanionsAreFoundBesideTheRunningProgram) {
    // On Linux this link leads to the running test binary, whose directory is the one searched for
    // companions. The companion must therefore be put there, outside the scratch directories.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // The process id keeps two runs of the tests at the same time from using, or removing, each
    // other's file.
    const std::string name = "KvCompanion" + std::to_string(::getpid());
    const fs::path companion = self.parent_path() / name;
    program(companion);
    // Removes the companion when the test's scope is left, also after a failure.
    struct Removed {
        fs::path file;
        ~Removed() { fs::remove(file); }
    } removed{companion};
    // The same name in small letters, to show that the file is found whatever the case typed.
    const std::string lower = "kvcompanion" + std::to_string(::getpid());
    struct Case {
        std::string line;
        Command command;
    };
    // "$#C:\DOCS" must arrive unchanged: with the mark in front it is not a DOS path, whereas a
    // plain "C:\DOCS" would be turned into a host path.
    const Case cases[] = {
        {"C:\\Kvprog\\System\\" + lower + " $#C:\\DOCS", std::vector<std::string>{companion.string(), "$#C:\\DOCS"}},
        {"C:\\KVPROG\\SYSTEM\\" + name + ".EXE $%C:\\A.TXT", std::vector<std::string>{companion.string(), "$%C:\\A.TXT"}},
        // The table comes first; a name that is nowhere is not found.
        {"C:\\Kvprog\\System\\notepad", std::vector<std::string>{bin.string() + "/editor-b", "--new"}},
        {"C:\\Kvprog\\System\\no-such-companion", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(resolve(k.line), k.command);
    }
}

TEST_F(ProgramResolutionTest, TableFileIsCreatedWithTheDefaults) {
    const fs::path file = shell::programTableFile();
    EXPECT_EQ(file, c / "WINDOWS" / "programs.dat");
    EXPECT_FALSE(fs::exists(file));
    const shell::ProgramTable created = shell::ProgramTable::load(file);
    EXPECT_EQ(readFile(file), shell::ProgramTable::defaultText());
    for (const char* name : {"notepad", "write", "pbrush", "taskman", "winhelp", "player", "pkzip", "pkunzip", "arc", "arj",
                             "lha", "zoo", "unstuff", "mpack", "munpack", ".exe", ".com", ".open"}) {
        SCOPED_TRACE(name);
        const auto match = created.find(name, {});
        ASSERT_TRUE(match.has_value());
        EXPECT_FALSE(match->entry->candidates.empty());
    }
    // The old command lines that the host's LHA reader cannot carry out go to our adapter, which
    // hands them to an LHA writer, whichever program "lha" is.
    for (const char* command : {"f", "d"}) {
        SCOPED_TRACE(command);
        const auto match = created.find("lha", {command, "a.lzh", "m.txt"});
        ASSERT_TRUE(match.has_value());
        ASSERT_FALSE(match->entry->candidates.empty());
        EXPECT_EQ(match->entry->candidates.front(), (std::vector<std::string>{"kvlha", command}));
    }
    // The user's edits are kept and read as they stand.
    writeFile(file, "notepad = editor-b\n");
    const shell::ProgramTable edited = shell::ProgramTable::load(file);
    EXPECT_EQ(edited.entries().size(), 1u);
    EXPECT_EQ(shell::HostProgramStarter().Resolve("notepad"), Command(std::vector<std::string>{bin.string() + "/editor-b"}));
}

}  // namespace
