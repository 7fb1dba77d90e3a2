#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "basic/program_start.h"
#include "temp_drives.h"

namespace shell {
// Words as a failed comparison shows them.
void PrintTo(const CommandWords& w, std::ostream* os) {
    *os << "[" << w.program << "]";
    for (const std::string& a : w.arguments) *os << " [" << a << "]";
}
}  // namespace shell

namespace {

using shell::CommandWords;

// C:\My Docs\read me.txt, C:\Program Files\tool.exe, C:\out dir\ and, in the current directory
// C:\WORK, REPORT.DOC and "member one.txt".
class CommandLineTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        writeFile(c / "My Docs" / "read me.txt", "text");
        writeFile(c / "Program Files" / "tool.exe", "MZ");
        std::filesystem::create_directories(c / "out dir");
        std::filesystem::create_directories(c / "two  blanks");
        writeFile(c / "WORK" / "REPORT.DOC");
        writeFile(c / "WORK" / "member one.txt");
        // Host names that hold what a command line treats specially.
        writeFile(c / "WORK" / "-rf.txt");
        writeFile(c / "WORK" / "-my notes.txt");
        writeFile(c / "WORK" / "say \"hi\".txt");
        writeFile(c / "WORK" / "a\"b.txt");
        dos::chDir("C:\\WORK");
    }
};

TEST_F(CommandLineTest, SplittingRule) {
    const std::string file = "C:\\My Docs\\read me.txt";
    struct Case {
        std::string line;
        CommandWords words;
    };
    const Case cases[] = {
        // The file a caller appends stays one argument.
        {"notepad " + file, {"notepad", {file}}},
        {"notepad c:\\my docs\\READ ME.TXT", {"notepad", {"c:\\my docs\\READ ME.TXT"}}},
        {"write  " + file + "  ", {"write", {file}}},
        // A configured command keeps its own arguments.
        {"c:\\dosutil\\myav.exe /all " + file, {"c:\\dosutil\\myav.exe", {"/all", file}}},
        {"c:\\dosutil\\myundel.exe -s -q " + file, {"c:\\dosutil\\myundel.exe", {"-s", "-q", file}}},
        // Programs with blanks: quoted, or unquoted when a leading run of words names the file.
        {"\"C:\\Program Files\\tool.exe\" \"a b\" c", {"C:\\Program Files\\tool.exe", {"a b", "c"}}},
        {"C:\\Program Files\\tool.exe -x " + file, {"C:\\Program Files\\tool.exe", {"-x", file}}},
        {"C:\\Program Files\\tool -x", {"C:\\Program Files\\tool", {"-x"}}},
        {"C:\\Program Files\\other.exe -x", {"C:\\Program", {"Files\\other.exe", "-x"}}},
        // Names without blanks, and an existing name with blanks at the end.
        {"mpack -s REPORT.DOC -o REPORT.mme REPORT.DOC", {"mpack", {"-s", "REPORT.DOC", "-o", "REPORT.mme", "REPORT.DOC"}}},
        {"arc.exe  d archive.arc member one.txt", {"arc.exe", {"d", "archive.arc", "member one.txt"}}},
        // A new file in an existing directory is one argument; in a missing one the blanks split.
        {"zip C:\\out dir\\new file.zip", {"zip", {"C:\\out dir\\new file.zip"}}},
        {"write C:\\nowhere\\a b.txt", {"write", {"C:\\nowhere\\a", "b.txt"}}},
        {"kvorb 2C:\\My Docs", {"kvorb", {"2C:\\My", "Docs"}}},
        {"prog /x C:\\", {"prog", {"/x", "C:\\"}}},
        {"prog /x " + file + " /y", {"prog", {"/x", "C:\\My", "Docs\\read", "me.txt", "/y"}}},
        {"prog a\"b c\"d", {"prog", {"ab cd"}}},
        {"prog \"" + file + "\" /y", {"prog", {file, "/y"}}},
        // Double quotes and leading dashes that belong to existing names keep them whole.
        {"notepad C:\\WORK\\say \"hi\".txt", {"notepad", {"C:\\WORK\\say \"hi\".txt"}}},
        {"notepad say \"hi\".txt", {"notepad", {"say \"hi\".txt"}}},
        {"prog a\"b.txt /y", {"prog", {"a\"b.txt", "/y"}}},
        {"prog /y a\"b.txt", {"prog", {"/y", "a\"b.txt"}}},
        {"notepad -my notes.txt", {"notepad", {"-my notes.txt"}}},
        {"myav -s -q -my notes.txt", {"myav", {"-s", "-q", "-my notes.txt"}}},
        {"notepad -rf.txt", {"notepad", {"-rf.txt"}}},
        {"prog -x other notes.txt", {"prog", {"-x", "other", "notes.txt"}}},
        {"prog say \"no\".txt", {"prog", {"say", "no.txt"}}},  // no such file: the quotes group
        // A companion's path behind its marker is one argument by the same rules.
        {"kvgraph $#C:\\two  blanks", {"kvgraph", {"$#C:\\two  blanks"}}},
        {"kvgraph $%C:\\WORK\\say \"hi\".txt", {"kvgraph", {"$%C:\\WORK\\say \"hi\".txt"}}},
        {"kvgraph $#a\"b.txt", {"kvgraph", {"$#a\"b.txt"}}},
        {"ziridev $%" + file, {"ziridev", {"$%" + file}}},
        {"\tnotepad\t", {"notepad", {}}},
        {"", {"", {}}},
        {"   ", {"", {}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(shell::splitCommandLine(k.line), k.words);
    }
}

// Names put on a line by basic::ShellWord come out as they went in, and nothing joins them with
// the words around them, not even an existing name that spells the joined words.
TEST_F(CommandLineTest, WordsInQuotesOfTheirOwnStandAsGiven) {
    writeFile(c / "WORK" / "-s \"a\"");
    writeFile(c / "WORK" / "\"hi\"");
    const std::string names[] = {"x\"y -o EVIL.mme z\"w.doc", "Q\"w e.doc", "-rf.txt", "new\nline.txt", " lead", "trail  ",
                                 "\"", "\"\"", "", "a\"b.txt", "\"hi\"", "C:\\My Docs\\read me.txt", "$%C:\\two  blanks"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string word = basic::ShellWord(name);
        EXPECT_EQ(shell::splitCommandLine("mpack -s " + word + " -o " + word + " " + word),
                  (CommandWords{"mpack", {"-s", name, "-o", name, name}}));
        EXPECT_EQ(shell::splitCommandLine("C:\\Program Files\\tool.exe /all " + word),
                  (CommandWords{"C:\\Program Files\\tool.exe", {"/all", name}}));
        EXPECT_EQ(shell::splitCommandLine(word + " x"), (CommandWords{name, {"x"}}));
    }
    EXPECT_EQ(shell::splitCommandLine("prog -s " + basic::ShellWord("a")), (CommandWords{"prog", {"-s", "a"}}));
    // A quoted run that does not stand alone groups as before.
    EXPECT_EQ(shell::splitCommandLine("prog \"a\"\"b\"c"), (CommandWords{"prog", {"abc"}}));
}

}  // namespace
