// The linepak program's contract: its usage, what it prints, its exit statuses and result messages,
// the next-part question on a terminal and opening decoded files.
#include "process_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

using namespace linepak::test;

// Adjacent literals join, so the synopsis is a single line up to the first line end and the hint
// is the second. The usage error test compares stderr with this text exactly, so a change to the
// program's wording has to be made here too.
const char kUsageLine[] =
    "usage: linepak encode [--xx] [--lines N] [-o OUTFILE] INFILE | "
    "linepak decode [--uu|--xx|--auto] [--open] [--beside] [--notify] INFILE\n"
    "try 'linepak --help' for more\n";

// Fixture for tests that run the built program as a child process and judge it by exit status,
// stdout, stderr and the files it leaves. The helpers build on one another: encode() runs
// linepak() and returns the printed paths, and twoBodies() joins the output of two encode() calls.
class Cli : public TempDirTest {
protected:
    // `args` is taken by value because the program's path is put in front of it. `cwd` matters as
    // much as the arguments: relative names resolve against it, and a plain decode writes its
    // files there.
    RunResult linepak(std::vector<std::string> args, const fs::path& cwd, std::vector<std::string> env = {}) {
        args.insert(args.begin(), LINEPAK_PROGRAM);
        return run({args, cwd, env});
    }
    // Missing parents are created and an existing directory is accepted, so a loop may ask for the
    // same path again. Returning the path lets a call stand inside a declaration.
    fs::path makeDir(const fs::path& path) {
        fs::create_directories(path);
        return path;
    }
    // Encodes `data` as `name` in `dir` with the given options and returns the parts' paths.
    std::vector<std::string> encode(const fs::path& dir, const std::string& name, const std::string& data,
                                    std::vector<std::string> options = {}) {
        // The input is written into the directory the program then runs in, and is passed by its
        // bare name. That keeps the printed paths relative, so tests can compare them with plain
        // names such as "REPORT.UUE".
        writeFile(dir / name, data);
        options.insert(options.begin(), "encode");
        options.push_back(name);
        RunResult r = linepak(options, dir);
        // An ASSERT would not compile in a function that returns a value. After a failure the
        // caller goes on with whatever was printed, so callers that need a certain number of parts
        // check the size themselves.
        EXPECT_EQ(r.status, 0) << r.err;
        return lines(r.out);
    }
    // One text holding the bodies of a.bin and b.bin, with a line of prose between them.
    fs::path twoBodies(const std::string& a, const std::string& b) {
        // The originals a.bin and b.bin stay in this directory beside the texts. Tests must decode
        // somewhere else, or they would find the originals and not the decoded files.
        fs::path src = makeDir(dir_ / "src");
        encode(src, "a.bin", a);
        encode(src, "b.bin", b);
        fs::path text = src / "both.txt";
        writeFile(text, readFile(src / "a.UUE") + "Here comes the second one.\r\n" + readFile(src / "b.UUE"));
        return text;
    }
};

// The help is the synopsis, a list of every option, then the prose.
TEST_F(Cli, HelpListsTheOptionsBeforeTheProse) {
    // Help wins over the rest of the command line: the last case names a REPORT.UUE that was never
    // created, and must still print the help with status 0.
    const std::vector<std::vector<std::string>> asks = {
        {"--help"}, {"-h"}, {"help"}, {"encode", "--help"}, {"decode", "REPORT.UUE", "-h"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.back());
        RunResult r = linepak(args, dir_);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(r.out.starts_with("Usage:\n  linepak encode [--xx] [--lines N] [-o OUTFILE] INFILE\n")) << r.out;
        // The leading line ends tie both matches to the start of a line, so the same words inside
        // a sentence do not count.
        const std::size_t options = r.out.find("\nOptions:\n"), prose = r.out.find("\nencode  writes INFILE");
        // Both positions must be known to be valid before the loop below uses them, because
        // substr() throws when it is given npos as its start.
        ASSERT_NE(options, std::string::npos);
        ASSERT_NE(prose, std::string::npos);
        EXPECT_LT(options, prose);
        // Each option is looked for only between the two positions, at the start of an indented
        // line and with a space after it. A mention in the synopsis or the prose does not count,
        // nor does a longer option that merely begins the same way.
        for (const char* option : {"--xx", "--lines N", "-o OUTFILE", "--uu", "--auto", "--open", "--beside",
                                   "--notify", "-h, --help", "--version"})
            EXPECT_NE(r.out.substr(options, prose - options).find(std::string("\n  ") + option + " "), std::string::npos)
                << option;
        EXPECT_NE(r.out.find("LINEPAK_OPENER"), std::string::npos);
    }
}

TEST_F(Cli, VersionPrintsTheProgramAndItsVersion) {
    RunResult r = linepak({"--version"}, dir_);
    EXPECT_EQ(r.status, 0);
    // KVML_VERSION has to be a macro that expands to a string literal, since it is joined to the
    // literals on both sides of it at compile time.
    EXPECT_EQ(r.out, "linepak " KVML_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, UsageErrorsExitTwoWithTheProblemOnStderr) {
    // The input exists, so the cases that name it cannot fail for want of a file, and the listing
    // at the end of each case has a known content.
    writeFile(dir_ / "REPORT.DOC", testData(100, 1));
    // The bounds are those of a signed 16-bit integer, the type linesPerFile() returns. The cases
    // try 32768 and -32769, one step outside at each end, as well as text, a number with a letter
    // after it, and an empty value.
    const std::string range = "--lines takes a whole number from -32768 to 32767";
    // An empty argument still counts as an INFILE, which is why "" followed by REPORT.DOC is
    // reported as two files. An option that belongs to the other command is as unknown as a
    // made-up one.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "no command given"},
        {{"frob", "REPORT.DOC"}, "unknown command: frob"},
        {{"encode", "--bogus", "REPORT.DOC"}, "unknown option: --bogus"},
        {{"encode", "--uu", "REPORT.DOC"}, "unknown option: --uu"},
        {{"encode", "--open", "REPORT.DOC"}, "unknown option: --open"},
        {{"decode", "--lines", "5", "REPORT.UUE"}, "unknown option: --lines"},
        {{"decode", "-o", "x", "REPORT.UUE"}, "unknown option: -o"},
        {{"encode"}, "no INFILE given"},
        {{"decode", "--xx"}, "no INFILE given"},
        {{"encode", "", "REPORT.DOC"}, "only one INFILE may be given"},
        {{"encode", "--lines", "abc", "REPORT.DOC"}, range},
        {{"encode", "--lines", "12x", "REPORT.DOC"}, range},
        {{"encode", "--lines", "", "REPORT.DOC"}, range},
        {{"encode", "--lines", "32768", "REPORT.DOC"}, range},
        {{"encode", "--lines", "-32769", "REPORT.DOC"}, range},
        {{"encode", "REPORT.DOC", "--lines"}, "--lines needs a number"},
        {{"encode", "REPORT.DOC", "-o"}, "-o needs a file name"},
        {{"encode", "REPORT.DOC", "OTHER.DOC"}, "only one INFILE may be given"},
        {{"decode", "A.UUE", "B.UUE"}, "only one INFILE may be given"},
        {{"encode", "--beside", "REPORT.DOC"}, "unknown option: --beside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        RunResult r = linepak(c.args, dir_);
        EXPECT_EQ(r.status, 2);
        // The whole of stderr is compared: the problem comes first, the usage follows directly,
        // and nothing else may be printed.
        EXPECT_EQ(r.err, "linepak: " + c.problem + "\n" + kUsageLine);
        EXPECT_EQ(r.out, "");
        // Arguments are judged before any output is created, so the input must remain the only
        // file.
        EXPECT_EQ(filesBelow(dir_), std::set<std::string>{"REPORT.DOC"});
    }
}

// Each case encodes REPORT.DOC and then decodes the first file printed, in another directory: a
// split text is read from its first part alone.
TEST_F(Cli, EncodePrintsEachPathAndTheFirstDecodesBack) {
    const struct {
        std::vector<std::string> options;
        std::size_t size;
        std::vector<std::string> printed;
    } cases[] = {
        {{}, 100, {"REPORT.UUE"}},
        {{}, 45 * 950, {"REPORT.UUE"}},
        {{}, 45 * 950 + 1, {"REPOR1.UUE", "REPOR2.UUE"}},
        {{"--lines", "5"}, 45 * 5, {"REPORT.UUE"}},
        {{"--lines", "0"}, 45 * 2000, {"REPORT.UUE"}},
        {{"--lines", "-32768"}, 45 * 3, {"REPORT.UUE"}},
        {{"--lines", "1"}, 45 * 10 + 1,
         {"REPOR1.UUE", "REPOR2.UUE", "REPOR3.UUE", "REPOR4.UUE", "REPOR5.UUE", "REPOR6.UUE", "REPOR7.UUE",
          "REPOR8.UUE", "REPOR9.UUE", "REPO10.UUE", "REPO11.UUE"}},
        {{"-o", "out/"}, 100, {"out/REPORT.UUE"}},
        {{"-o", "mail.txt"}, 100, {"mail.txt"}},
        {{"-o", "out/MAIL"}, 100, {"out/MAIL.UUE"}},
        {{"-o", "out/MAIL.TXT", "--lines", "1"}, 91, {"out/MAI1.TXT", "out/MAI2.TXT", "out/MAI3.TXT"}},
        {{"--xx"}, 100, {"REPORT.XXE"}},
        {{"--xx", "--lines", "2"}, 45 * 4 + 1, {"REPOR1.XXE", "REPOR2.XXE", "REPOR3.XXE"}},
        {{"--xx", "-o", "out/"}, 100, {"out/REPORT.XXE"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A numbered directory for each case keeps the files of one from being taken for those of
        // another, as nearly all cases write the same names.
        fs::path work = makeDir(dir_ / std::to_string(++n) / "work");
        SCOPED_TRACE(c.printed.front() + " from " + std::to_string(c.size) + " bytes, case " + std::to_string(n));
        // Some cases write below out/, and the program does not create a missing output directory,
        // so it has to exist beforehand.
        makeDir(work / "out");
        const std::string data = testData(c.size, static_cast<unsigned>(n));
        std::vector<std::string> printed = encode(work, "REPORT.DOC", data, c.options);
        EXPECT_EQ(printed, c.printed);

        // The printed paths and the input together must be exactly the files present: an output
        // that was not printed fails here just as a printed one that is missing does.
        std::set<std::string> expected(c.printed.begin(), c.printed.end());
        expected.insert("REPORT.DOC");
        EXPECT_EQ(filesBelow(work), expected);
        const bool xx = std::find(c.options.begin(), c.options.end(), "--xx") != c.options.end();
        const std::string first = readFile(work / c.printed.front());
        // The first character of a data line gives its byte count. Every input here has at least
        // 91 bytes, so the first line is full, and 45 is written as "M" in UU (32 + 45 = 77) and
        // as "h" in XX.
        EXPECT_TRUE(first.starts_with(std::string("begin 644 REPORT.DOC\r\n") + (xx ? "h" : "M"))) << first.substr(0, 40);
        // The closing lines belong to the last part: a data line of length zero, written as "`" in
        // UU and "+" in XX, then "end". When the text was not split, first and last are the same
        // file.
        EXPECT_TRUE(readFile(work / c.printed.back()).ends_with(xx ? "\r\n+\r\nend\r\n" : "\r\n`\r\nend\r\n"));

        // XX text is decoded with its codec fixed: deciding it from the first data line takes
        // XX for UU when that line ends in a character both alphabets share.
        fs::path back = makeDir(work.parent_path() / "back");
        RunResult dec = linepak({"decode", xx ? "--xx" : "--auto", (work / c.printed.front()).string()}, back);
        EXPECT_EQ(dec.status, 0) << dec.err;
        EXPECT_EQ(dec.out, "REPORT.DOC\n");
        EXPECT_EQ(readFile(back / "REPORT.DOC"), data);
    }
}

// Decoding does not stop at the first "end" line: it passes over the prose and takes up the next
// begin line, and the names are printed in the order of the bodies.
TEST_F(Cli, DecodePrintsEachDecodedFileName) {
    const std::string a = testData(1000, 1), b = testData(77, 2);
    fs::path text = twoBodies(a, b);
    fs::path out = makeDir(dir_ / "out");
    RunResult r = linepak({"decode", text.string()}, out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a.bin\nb.bin\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(out / "a.bin"), a);
    EXPECT_EQ(readFile(out / "b.bin"), b);
}

TEST_F(Cli, InputWithoutPeriodIsLookedForWithTheCodecsExtensions) {
    // REPORT.UUE holds uu.bin, REPORT.XXE holds xx.bin. The XX data line ends in a lowercase
    // letter (21 bytes, the last "z"), so that it is taken for XX when the codec is not fixed.
    const struct {
        // Which of the two texts exist in the working directory. Without a fixed codec only the
        // .XXE name is tried, so a lone REPORT.UUE is not found by the first case, and the --auto
        // case picks xx.bin although both texts are there.
        bool uue, xxe;
        std::vector<std::string> options;
        std::string decoded; // empty: not found
    } cases[] = {
        {true, false, {}, ""},         {true, false, {"--uu"}, "uu.bin"}, {false, true, {}, "xx.bin"},
        {true, true, {"--uu"}, "uu.bin"}, {true, true, {"--xx"}, "xx.bin"}, {true, true, {"--auto"}, "xx.bin"},
        {false, false, {"--uu"}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(++n));
        fs::path src = makeDir(dir_ / std::to_string(n) / "src");
        // Only the texts are copied here from src, so a uu.bin or xx.bin that turns up can only
        // have been decoded, and the original in src remains for comparison.
        fs::path work = makeDir(dir_ / std::to_string(n) / "work");
        std::set<std::string> texts;
        if (c.uue) texts.insert(encode(src, "uu.bin", "from the UU text", {"-o", "REPORT.UUE"}).at(0));
        if (c.xxe) texts.insert(encode(src, "xx.bin", "from the XX text, xyz", {"--xx", "-o", "REPORT.XXE"}).at(0));
        for (const std::string& t : texts) fs::copy_file(src / t, work / t);
        std::vector<std::string> args = {"decode"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("REPORT"); // relative: a period anywhere in the path counts as an extension
        RunResult r = linepak(args, work);
        if (c.decoded.empty()) {
            EXPECT_EQ(r.status, 1);
            // The message names the one file that was tried: the .UUE name when UU is fixed,
            // otherwise the .XXE name.
            const std::string tried = c.options == std::vector<std::string>{"--uu"} ? "REPORT.UUE" : "REPORT.XXE";
            EXPECT_EQ(r.err, resultLine("REPORT: no such file, nor " + tried, linepak::ResultNotFound));
            EXPECT_EQ(filesBelow(work), texts);
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, c.decoded + "\n");
            // A success may add the decoded file and nothing else.
            texts.insert(c.decoded);
            EXPECT_EQ(filesBelow(work), texts);
            EXPECT_EQ(readFile(work / c.decoded), readFile(src / c.decoded));
        }
    }
}

TEST_F(Cli, FailedOperationsExitOneWithTheirResult) {
    fs::path work = makeDir(dir_ / "work");
    writeFile(work / "notes.txt", "Dear all,\r\nthe file follows tomorrow.\r\n");
    // Apart from its capitals this is a complete text, so the case shows that the "begin" keyword
    // is matched by case.
    writeFile(work / "shout.txt", "BEGIN 644 X.BIN\r\n#86)C\r\n`\r\nend\r\n");
    makeDir(work / "a.dir");
    // The same cause can give different results: a missing input is ResultNotFound for decode but
    // ResultOpenFailed for encode. An empty INFILE is a failed operation with status 1, while
    // leaving INFILE out is a usage error with status 2. Extensions are tried only for a name
    // without a period, so "missing" reports a second name and "missing.uue" does not.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"decode", "notes.txt"}, resultLine("notes.txt: holds no begin line, so there is nothing to decode",
                                             linepak::ResultNoBegin)},
        {{"decode", "shout.txt"}, resultLine("shout.txt: holds no begin line, so there is nothing to decode",
                                             linepak::ResultNoBegin)},
        {{"decode", "missing.uue"}, resultLine("missing.uue: no such file", linepak::ResultNotFound)},
        {{"decode", "missing"}, resultLine("missing: no such file, nor missing.XXE", linepak::ResultNotFound)},
        {{"decode", "a.dir"}, resultLine("a.dir: is a directory, not a file", linepak::ResultOpenFailed)},
        {{"encode", "missing.doc"}, resultLine("missing.doc: no such file", linepak::ResultOpenFailed)},
        {{"encode", "a.dir"}, resultLine("a.dir: is a directory, not a file", linepak::ResultOpenFailed)},
        // Nothing is printed for an output that could not be created; the message names it.
        {{"encode", "-o", "nodir/", "notes.txt"}, resultLine("nodir/notes.UUE: could not be created",
                                                             linepak::ResultOpenFailed)},
        {{"encode", ""}, resultLine("no input file was named", linepak::ResultNoInFile)},
        {{"decode", ""}, resultLine("no input file was named", linepak::ResultNoInFile)},
    };
    // Taken once before the loop: since each case must leave this set as it was, the cases do not
    // depend on their order.
    const std::set<std::string> before = filesBelow(work);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        RunResult r = linepak(c.args, work);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(filesBelow(work), before);
    }
}

TEST_F(Cli, NamesAreShownWithControlCharactersVisible) {
    const struct {
        // The literal in the fourth case is split before "2J" because a hex escape takes every hex
        // digit that follows, and "\x9B2" would be read as one character.
        std::string name, shown;
    } cases[] = {
        {"\x1B[31mred\x07", "\\x1B[31mred\\x07"},
        {"tab\there\x7F", "tab\\x09here\\x7F"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},     // UTF-8 stays
        {"c1\xC2\x9B" "2J", "c1\\xC2\\x9B2J"}, // a C1 control does not
        {"bad\xFF", "bad\\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        fs::path work = makeDir(dir_ / "work");
        // "#" is the length character for 3 bytes (35 - 32). The next four, less 32, are 16, 54, 5
        // and 52, whose 24 bits read as 0x43 0x61 0x74, "Cat".
        writeFile(work / "in.uue", "begin 644 " + c.name + "\r\n#0V%T\r\n`\r\nend\r\n");
        RunResult r = linepak({"decode", "in.uue"}, work);
        EXPECT_EQ(r.status, 0) << r.err;
        // Escaping applies to what is printed only; the check after this one opens the file by its
        // raw bytes.
        EXPECT_EQ(r.out, c.shown + "\n");
        EXPECT_EQ(readFile(work / c.name), "Cat") << "the file keeps its name";
        // An encoding prints its output's path the same way.
        r = linepak({"encode", "-o", c.name + ".uue", c.name}, work);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.shown + ".uue\n");
        fs::remove_all(work);
    }
}

TEST_F(Cli, RefusalsNameTheFileBeingRead) {
    fs::path work = makeDir(dir_ / "work");
    // Encoding NOTE.UUE swaps its extension for .UUE and so arrives at its own name. The "./" case
    // spells the same file differently, so comparing the names as text would miss it. The decode
    // case meets its own name in the begin line.
    const std::string note = "begin 644 x\r\n#0V%T\r\n`\r\nend\r\n";
    writeFile(work / "NOTE.UUE", note);
    writeFile(work / "in.uue", "begin 644 in.uue\r\n#0V%T\r\n`\r\nend\r\n");
    const struct {
        std::vector<std::string> args;
        std::string refused;
    } cases[] = {
        {{"encode", "NOTE.UUE"}, "NOTE.UUE"},
        {{"encode", "-o", "./NOTE.UUE", "NOTE.UUE"}, "./NOTE.UUE"},
        {{"decode", "in.uue"}, "in.uue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        RunResult r = linepak(c.args, work);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, resultLine("refused to write " + c.refused + ": it is the file being read",
                                    linepak::ResultOpenFailed));
        EXPECT_EQ(r.out, "");
        // The listing alone would not notice an input that was opened for writing and emptied, so
        // its content is checked as well.
        EXPECT_EQ(readFile(work / "NOTE.UUE"), note);
        EXPECT_EQ(filesBelow(work), (std::set<std::string>{"NOTE.UUE", "in.uue"}));
    }
}

TEST_F(Cli, MissingPartWithoutATerminalIsNotFound) {
    fs::path parts = makeDir(dir_ / "parts");
    const std::string data = testData(45 * 3, 3);
    ASSERT_EQ(encode(parts, "REPORT.DOC", data, {"--lines", "1"}).size(), 3u);
    // With the middle part gone the decoder has read part one and fails on the next, although the
    // third part is still there.
    fs::remove(parts / "REPOR2.UUE");
    fs::path out = makeDir(dir_ / "out");
    RunResult r = linepak({"decode", "../parts/REPOR1.UUE"}, out); // standard input is /dev/null
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "linepak: the incomplete output is kept as REPORT.DOC.partial\n" +
                         resultLine("the part after ../parts/REPOR1.UUE was not found", linepak::ResultNotFound));
    // The name from the begin line is printed even though only REPORT.DOC.partial is left; the
    // line on stderr tells where the data went.
    EXPECT_EQ(r.out, "REPORT.DOC\n");
    EXPECT_EQ(readFile(out / "REPORT.DOC.partial"), data.substr(0, 45)) << "the first part's data is kept";
    EXPECT_FALSE(fs::exists(out / "REPORT.DOC"));
}

TEST_F(Cli, LibraryThatCannotBeLoadedExitsThree) {
    writeFile(dir_ / "REPORT.DOC", testData(100, 4));
    writeFile(dir_ / "notes.txt", "not a library\n");
    // Three ways to fail: a file that is no library, a path that does not exist, and the program
    // itself, which is a real executable but still not accepted as the library.
    for (std::string library : {(dir_ / "notes.txt").string(), (dir_ / "missing.so").string(),
                                std::string(LINEPAK_PROGRAM)}) {
        SCOPED_TRACE(library);
        RunResult r = linepak({"encode", "REPORT.DOC"}, dir_, {"LINEPAK_LIBRARY=" + library});
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.err.starts_with("linepak: ")) << r.err;
        // Only the path is required of the message, and anywhere in it, so the rest of the wording
        // is free to differ between the three causes.
        EXPECT_NE(r.err.find(library), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(filesBelow(dir_), (std::set<std::string>{"REPORT.DOC", "notes.txt"}));
    }
}

// Three parts whose second has been renamed: on a terminal linepak asks for it, and then for the
// part after it, whose name no longer follows from the renamed one.
TEST_F(Cli, TerminalIsAskedForEachMissingPart) {
    fs::path parts = makeDir(dir_ / "parts");
    const std::string data = testData(45 * 3, 6);
    ASSERT_EQ(encode(parts, "REPORT.DOC", data, {"--lines", "1"}).size(), 3u);
    fs::rename(parts / "REPOR2.UUE", parts / "second.txt");

    // Both rounds read the same parts directory. Decoding leaves the parts alone, so the second
    // round finds them as the first did, and each round has an output directory of its own.
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "answering" : "giving up");
        fs::path out = makeDir(dir_ / (answer ? "answered" : "stopped"));
        TerminalSession session({{LINEPAK_PROGRAM, "decode", "../parts/REPOR1.UUE"}, out});
        ASSERT_TRUE(session.waitFor("the part after ../parts/REPOR1.UUE is missing.")) << session.transcript();
        ASSERT_TRUE(session.waitFor("Path of the next part (empty to stop): ")) << session.transcript();
        if (!answer) {
            session.send("\n");
            EXPECT_EQ(session.finish(), 1);
            // The transcript holds the questions along with the messages, so the result line is
            // searched for and not compared with the whole.
            EXPECT_NE(session.transcript().find(resultLine("the part after ../parts/REPOR1.UUE was not found",
                                                                  linepak::ResultNotFound, "")), std::string::npos);
            EXPECT_EQ(readFile(out / "REPORT.DOC.partial"), data.substr(0, 45));
            continue;
        }
        session.send("../parts/second.txt\n");
        ASSERT_TRUE(session.waitFor("the part after ../parts/second.txt is missing.")) << session.transcript();
        ASSERT_TRUE(session.waitFor("Path of the next part (empty to stop): ")) << session.transcript();
        session.send("../parts/REPOR3.UUE\n");
        EXPECT_EQ(session.finish(), 0) << session.transcript();
        // A success prints no result line, even after questions had to be answered.
        EXPECT_EQ(session.transcript().find("linepak: Result"), std::string::npos) << session.transcript();
        EXPECT_EQ(readFile(out / "REPORT.DOC"), data);
    }
}

TEST_F(Cli, OpenHandsEachDecodedFileToTheOpener) {
    const fs::path log = dir_ / "opened.txt";
    const fs::path opener = dir_ / "opener.sh";
    // The script appends, because it is started once for each decoded file and the second call
    // must not wipe out the first one's line.
    writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    const std::vector<std::string> env = {"LINEPAK_OPENER=" + opener.string()};
    fs::path text = twoBodies(testData(500, 7), testData(5, 8));

    // Without --open nothing is opened; the opener's log only ever names files of the second run.
    fs::path closed = makeDir(dir_ / "closed");
    RunResult plain = linepak({"decode", text.string()}, closed, env);
    EXPECT_EQ(plain.status, 0) << plain.err;

    fs::path opened = makeDir(dir_ / "opened");
    RunResult r = linepak({"decode", "--open", text.string()}, opened, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a.bin\nb.bin\n");

    // The opener runs detached from linepak: wait for it to have written both lines.
    std::vector<std::string> logged;
    // Waits at most 100 times 100 ms, about ten seconds. If the two lines never come, `logged`
    // stays empty and the comparison below fails.
    for (int i = 0; i < 100; ++i) {
        std::string content = readFile(log);
        if (content.starts_with("<missing") || std::count(content.begin(), content.end(), '\n') < 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        logged = lines(content);
        break;
    }
    // The openers run on their own, so their lines may arrive in either order.
    std::sort(logged.begin(), logged.end());
    // The opener is given a resolved absolute path. Where the temporary directory is reached
    // through a symbolic link, the unresolved path would not match.
    const fs::path real = fs::canonical(opened);
    EXPECT_EQ(logged, (std::vector<std::string>{(real / "a.bin").string(), (real / "b.bin").string()}));
}

// The decoder's desktop entry, run as the desktop runs it: from the home directory, with the
// opened file's full path. It decodes beside that file, and a failure reaches the desktop through
// notify-send, or through a message window when no notification service answers.
TEST_F(Cli, DesktopEntryDecodesBesideTheFileAndShowsFailures) {
    std::string exec;
    for (const std::string& line : lines(readFile(LINEPAK_DESKTOP_ENTRY)))
        if (line.starts_with("Exec=")) exec = line.substr(5);
    // The prefix is checked because the lambda below skips exactly its 8 characters; linepak()
    // puts the path of the program under test in its place.
    ASSERT_TRUE(exec.starts_with("linepak ")) << exec;
    // Turns the Exec line into arguments by splitting it at white space. The file's path replaces
    // the %f word after the split, so a path with spaces stays one argument.
    auto command = [&](const fs::path& file) {
        std::vector<std::string> words;
        std::istringstream in(exec.substr(8));
        for (std::string w; in >> w;) words.push_back(w == "%f" ? file.string() : w);
        return words;
    };
    // Stand-ins for the desktop's programs, each logging its arguments one to a line.
    fs::path bin = makeDir(dir_ / "bin");
    // Calling this again with the same name replaces the script but not its log, which the scripts
    // append to. The exit status lets a test play a service that works or one that fails.
    auto fake = [&](const std::string& name, int status) {
        writeFile(bin / name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                                  (dir_ / (name + ".log")).string() + "'\nexit " + std::to_string(status) + "\n");
        fs::permissions(bin / name, fs::perms::owner_all);
    };
    fake("opener", 0);
    fake("notify-send", 0);
    const std::vector<std::string> env = {"LINEPAK_OPENER=" + (bin / "opener").string(),
                                          "PATH=" + bin.string() + ":" + std::getenv("PATH")};
    fs::path home = makeDir(dir_ / "home");
    fs::path mail = makeDir(dir_ / "mail");
    encode(mail, "report.doc", "the report");
    // With the original gone, the report.doc read back below can only be the decoded one.
    fs::remove(mail / "report.doc");

    RunResult r = linepak(command(mail / "report.UUE"), home, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(mail / "report.doc"), "the report");
    // The home directory was the working directory, so its being empty shows that the output went
    // beside the opened file and not where the program ran.
    EXPECT_EQ(filesBelow(home), std::set<std::string>{});
    for (int i = 0; i < 100 && !fs::exists(dir_ / "opener.log"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(dir_ / "opener.log"), (fs::canonical(mail) / "report.doc").string() + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "notify-send.log")) << "a success is not announced";

    writeFile(mail / "letter.txt", "Dear all,\r\nno attachment today.\r\n");
    const std::string failure = (mail / "letter.txt").string() + ": holds no begin line, so there is nothing to decode";
    r = linepak(command(mail / "letter.txt"), home, env);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, resultLine(failure, linepak::ResultNoBegin));
    const std::vector<std::string> notified = lines(readFile(dir_ / "notify-send.log"));
    ASSERT_EQ(notified.size(), 4u);
    EXPECT_EQ(notified[2], "LINEPAK could not decode");
    // The last argument is the message body: the line from stderr without its first 9 characters,
    // "linepak: ".
    EXPECT_EQ(notified.back(), resultLine(failure, linepak::ResultNoBegin, "").substr(9));

    // No notification service: notify-send fails, and the message is shown in a window instead.
    fake("notify-send", 1);
    fake("zenity", 0);
    r = linepak(command(mail / "missing.uue"), home, env);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> window = lines(readFile(dir_ / "zenity.log"));
    // Only the argument carrying the message is looked for, so the window's other options may
    // change freely. The result appears with both its name and its number.
    EXPECT_NE(std::find(window.begin(), window.end(),
                        "--text=" + (mail / "missing.uue").string() + ": no such file: ResultNotFound (20004)"),
              window.end())
        << readFile(dir_ / "zenity.log");
}

} // namespace
