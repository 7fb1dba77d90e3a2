// The linepak program against the programs its text must work with: GNU uudecode and uuencode,
// and uudeview, on random binary files of the sizes where line and part boundaries fall; and how
// it and GNU uudecode treat begin lines that name paths outside the current directory.
#include "process_support.h"
#include "yenc_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace linepak::test;

// Around the 45-byte line and the default 950-line part, and one larger file.
const std::size_t kSizes[] = {0, 1, 44, 45, 46, 45 * 950, 45 * 950 + 1, 300 * 1024 + 7};

class Peers : public TempDirTest {
protected:
    RunResult linepak(std::vector<std::string> args, const fs::path& cwd) {
        args.insert(args.begin(), LINEPAK_PROGRAM);
        return run({args, cwd});
    }
    // GNU uuencode's text for `source`, with `name` on its begin line.
    std::string gnuText(const fs::path& source, const std::string& name) {
        RunResult r = run({{UUENCODE_PROGRAM, source.string(), name}, dir_});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    fs::path makeDir(const fs::path& path) {
        fs::create_directories(path);
        return path;
    }
};

TEST_F(Peers, GnuUudecodeReadsOurText) {
    for (std::size_t size : kSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        fs::path work = makeDir(dir_ / std::to_string(size));
        const std::string data = testData(size, static_cast<unsigned>(size));
        writeFile(work / "data.bin", data);
        RunResult enc = linepak({"encode", "--lines", "0", "data.bin"}, work);
        ASSERT_EQ(enc.status, 0) << enc.err;
        ASSERT_EQ(enc.out, "data.UUE\n");

        fs::path peer = makeDir(work / "peer");
        RunResult dec = run({{UUDECODE_PROGRAM, "../data.UUE"}, peer});
        EXPECT_EQ(readFile(peer / "data.bin"), data);
        if (size == 0) {
            // The empty file's text holds two zero-length lines before "end"; GNU uudecode stops at
            // the second, after creating the (empty) file.
            EXPECT_NE(dec.status, 0);
            EXPECT_NE(dec.err.find("No `end' line"), std::string::npos) << dec.err;
        } else {
            EXPECT_EQ(dec.status, 0) << dec.err;
        }
    }
}

TEST_F(Peers, OurDecoderReadsGnuUuencodeText) {
    fs::path src = makeDir(dir_ / "src");
    for (std::size_t size : kSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::string data = testData(size, static_cast<unsigned>(size) + 1);
        writeFile(src / "data-01.bin", data);

        // `uuencode FILE NAME`, and `uuencode NAME` reading standard input.
        RunResult fromFile = run({{UUENCODE_PROGRAM, "src/data-01.bin", "data-01.bin"}, dir_});
        RunResult fromPipe = run({{UUENCODE_PROGRAM, "piped.bin"}, dir_, {}, (src / "data-01.bin").string()});
        ASSERT_EQ(fromFile.status, 0) << fromFile.err;
        ASSERT_EQ(fromPipe.status, 0) << fromPipe.err;
        EXPECT_EQ(fromFile.out.find('\r'), std::string::npos) << "GNU text is expected with LF line ends";

        struct Case {
            const RunResult& text;
            std::vector<std::string> options;
            std::string name;
        } cases[] = {{fromFile, {}, "data-01.bin"}, {fromPipe, {"--uu"}, "piped.bin"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            fs::path out = makeDir(dir_ / ("out-" + std::to_string(size) + "-" + c.name));
            writeFile(out / "gnu.uu", c.text.out);
            std::vector<std::string> args = {"decode"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.push_back("gnu.uu");
            RunResult dec = linepak(args, out);
            EXPECT_EQ(dec.status, 0) << dec.err;
            EXPECT_EQ(dec.out, c.name + "\n");
            EXPECT_EQ(readFile(out / c.name), data);
        }
    }
}

// uudeview finds no data in a body of fewer than 8 lines (GNU uuencode's text included), so the
// sizes here start at 8 full lines.
TEST_F(Peers, UudeviewReadsOurUuAndXxTextWholeAndInParts) {
    const std::size_t sizes[] = {45 * 8, 45 * 950, 45 * 950 + 1, 300 * 1024 + 7};
    for (std::size_t size : sizes) {
        const std::string data = testData(size, static_cast<unsigned>(size) + 2);
        for (const char* codec : {"--uu", "--xx"}) {
            for (const char* lines : {"0", "100"}) {
                SCOPED_TRACE("size " + std::to_string(size) + " " + codec + " --lines " + lines);
                fs::path work =
                    makeDir(dir_ / (std::to_string(size) + codec + lines));
                writeFile(work / "data.bin", data);
                std::vector<std::string> args = {"encode", "--lines", lines, "-o", "parts/", "data.bin"};
                if (std::string(codec) == "--xx") args.insert(args.begin() + 1, "--xx");
                makeDir(work / "parts");
                RunResult enc = linepak(args, work);
                ASSERT_EQ(enc.status, 0) << enc.err;
                std::vector<std::string> parts = linepak::test::lines(enc.out);
                const std::size_t dataLines = (size + 44) / 45;
                EXPECT_EQ(parts.size(), std::string(lines) == "0" ? 1 : (dataLines + 99) / 100);

                // The parts in order on the command line; no prompts, overwrite, write to out/.
                makeDir(work / "out");
                std::vector<std::string> view = {UUDEVIEW_PROGRAM, "-i", "-o", "-q", "-n", "-p", "out/"};
                view.insert(view.end(), parts.begin(), parts.end());
                RunResult dec = run({view, work});
                EXPECT_EQ(dec.status, 0) << dec.out << dec.err;
                EXPECT_EQ(filesBelow(work / "out"), std::set<std::string>{"data.bin"});
                EXPECT_EQ(readFile(work / "out" / "data.bin"), data);
            }
        }
    }
}

// A begin line that names another directory: GNU uudecode writes where the name points, which a
// scratch tree shows; linepak writes the name's last component in the current directory only.
// The tests' yEnc writer writes what uudeview reads, single and in parts out of order, and
// linepak decodes the same text to the same bytes.
TEST_F(Peers, UudeviewAndLinepakReadTheTestsYencText) {
    const std::string data = testData(200000, 11);
    const std::string single = yencSingle("single.bin", data);
    const std::string parts = yencPart("parts.bin", data, 2, 2, 90000, data.size()) +
                              yencPart("parts.bin", data, 1, 2, 0, 90000);
    writeFile(dir_ / "news.txt", single + "\r\n" + parts);
    fs::path peer = makeDir(dir_ / "peer"), ours = makeDir(dir_ / "ours");
    RunResult view = run({{UUDEVIEW_PROGRAM, "-i", "-o", "-q", "-n", "-p", "./", "../news.txt"}, peer});
    EXPECT_EQ(view.status, 0) << view.err;
    EXPECT_EQ(readFile(peer / "single.bin"), data);
    EXPECT_EQ(readFile(peer / "parts.bin"), data);
    RunResult dec = linepak({"decode", "../news.txt"}, ours);
    EXPECT_EQ(dec.status, 0) << dec.err;
    EXPECT_EQ(dec.out, "single.bin\nparts.bin\n");
    EXPECT_EQ(readFile(ours / "single.bin"), data);
    EXPECT_EQ(readFile(ours / "parts.bin"), data);
}

TEST_F(Peers, BeginLinePathsLeaveTheCurrentDirectoryOnlyForGnuUudecode) {
    const std::string payload = testData(300, 99);
    writeFile(dir_ / "payload.bin", payload);

    struct Tree {
        fs::path root, work;
    };
    auto makeTree = [&](const char* name) {
        Tree t{dir_ / name, dir_ / name / "work"};
        makeDir(t.work / "sub" / "dir");
        makeDir(t.root / "abs");
        return t;
    };
    Tree gnu = makeTree("gnu"), ours = makeTree("ours");

    struct Case {
        std::string beginName;   // relative to the work directory, or absolute into the tree
        std::string gnuWrites;   // relative to the tree's root
        std::string oursWrites;  // likewise
    };
    auto cases = [](const Tree& t) {
        return std::vector<Case>{
            {"../escape.bin", "escape.bin", "work/escape.bin"},
            {(t.root / "abs" / "abs.bin").string(), "abs/abs.bin", "work/abs.bin"},
            {"sub/dir/x.bin", "work/sub/dir/x.bin", "work/x.bin"},
        };
    };

    std::set<std::string> gnuFiles;
    int n = 0;
    for (const Case& c : cases(gnu)) {
        SCOPED_TRACE("GNU uudecode, begin 644 " + c.beginName);
        fs::path text = dir_ / ("gnu" + std::to_string(++n) + ".uu");
        writeFile(text, gnuText(dir_ / "payload.bin", c.beginName));
        RunResult r = run({{UUDECODE_PROGRAM, text.string()}, gnu.work});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(gnu.root / c.gnuWrites), payload);
        gnuFiles.insert(c.gnuWrites);
    }
    EXPECT_EQ(filesBelow(gnu.root), gnuFiles);

    std::set<std::string> ourFiles;
    for (const Case& c : cases(ours)) {
        SCOPED_TRACE("linepak, begin 644 " + c.beginName);
        fs::path text = dir_ / ("ours" + std::to_string(++n) + ".uu");
        writeFile(text, gnuText(dir_ / "payload.bin", c.beginName));
        RunResult r = linepak({"decode", text.string()}, ours.work);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, fs::path(c.oursWrites).filename().string() + "\n");
        EXPECT_EQ(readFile(ours.root / c.oursWrites), payload);
        ourFiles.insert(c.oursWrites);
    }
    EXPECT_EQ(filesBelow(ours.root), ourFiles);
}

TEST_F(Peers, BeginLineWithoutAFileNameIsNoBeginLine) {
    writeFile(dir_ / "payload.bin", testData(100, 5));
    fs::path work = makeDir(dir_ / "a" / "work");
    for (const char* name : {"..", ".", "sub/", "../.."}) {
        SCOPED_TRACE(std::string("begin 644 ") + name);
        fs::path text = dir_ / "named.uu";
        writeFile(text, gnuText(dir_ / "payload.bin", name));
        RunResult r = linepak({"decode", text.string()}, work);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, resultLine(text.string() + ": holds no begin line, so there is nothing to decode",
                                    linepak::ResultNoBegin));
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(filesBelow(dir_ / "a"), std::set<std::string>{});
    }
}

} // namespace
