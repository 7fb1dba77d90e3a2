// The encode operation on real files: the text it writes, how it splits and names parts, what it
// tells the program, and every way it fails.
#include "codec_test_support.h"
#include "encoder.h"
#include "results.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace linepak {
namespace {

namespace fs = std::filesystem;
using test::RaisedMessage;
using test::readFile;
using test::writeFile;

class Encode : public test::ScratchDir {
protected:
    test::ScriptedInstance pak;
    std::int16_t run(const std::string& in) {
        pak.in = in;
        return encode(pak);
    }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

TEST_F(Encode, EmptyInputGivesTwoZeroLengthLines) {
    writeFile("EMPTY.DAT", "");
    EXPECT_EQ(run("EMPTY.DAT"), ResultDone);
    EXPECT_EQ(readFile("EMPTY.UUE"), "begin 644 EMPTY.DAT\r\n`\r\n`\r\nend\r\n");
    pak.codecType = 1;
    EXPECT_EQ(run("EMPTY.DAT"), ResultDone);
    EXPECT_EQ(readFile("EMPTY.XXE"), "begin 644 EMPTY.DAT\r\n+\r\n+\r\nend\r\n");
}

TEST_F(Encode, WholeLinesThenZeroLengthLineAndEnd) {
    writeFile("k.bin", test::randomBytes(45 * 3));
    EXPECT_EQ(run(fs::absolute("k.bin").string()), ResultDone);
    auto l = lines(readFile("k.UUE"));
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "begin 644 k.bin"); // name and extension only, no directory
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(l[i].size(), 61u);
        EXPECT_EQ(l[i][0], 'M');
    }
    EXPECT_EQ(l[4], "`");
    EXPECT_EQ(l[5], "end");
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgEncodeFile, fs::absolute("k.UUE").string()}}));
}

TEST_F(Encode, TypeTwoEncodesExactlyAsUu) {
    writeFile("same", test::randomBytes(1000));
    pak.codecType = 0;
    pak.out = "a.txt";
    ASSERT_EQ(run("same"), ResultDone);
    pak.codecType = 2;
    pak.out = "";
    ASSERT_EQ(run("same"), ResultDone);
    EXPECT_EQ(readFile("a.txt"), readFile("same.UUE"));
}

TEST_F(Encode, SplitsOnlyWhenMoreLinesThanLinesPerFile) {
    writeFile("REPORT.DOC", test::randomBytes(950 * 45));
    EXPECT_EQ(run("REPORT.DOC"), ResultDone);
    EXPECT_TRUE(fs::exists("REPORT.UUE"));
    EXPECT_FALSE(fs::exists("REPOR1.UUE"));
    EXPECT_EQ(lines(readFile("REPORT.UUE")).size(), 950u + 3);

    fs::remove("REPORT.UUE");
    pak.messages.clear();
    writeFile("REPORT.DOC", test::randomBytes(950 * 45 + 1));
    EXPECT_EQ(run("REPORT.DOC"), ResultDone);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgEncodeFile, "REPOR1.UUE"}, {MsgEncodeFile, "REPOR2.UUE"}}));
    auto first = lines(readFile("REPOR1.UUE"));
    ASSERT_EQ(first.size(), 1u + 950 + 1);
    EXPECT_EQ(first.front(), "begin 644 REPORT.DOC");
    EXPECT_EQ(first.back(), ""); // an empty line, no end line
    auto second = lines(readFile("REPOR2.UUE"));
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].substr(0, 1), "!");
    EXPECT_EQ(second[0].size(), 5u);
    EXPECT_EQ(second[1], "`");
    EXPECT_EQ(second[2], "end");
    EXPECT_FALSE(fs::exists("REPORT.UUE"));
}

TEST_F(Encode, LinesPerFileBelowOneNeverSplits) {
    writeFile("big.bin", test::randomBytes(45 * 2000));
    for (std::int16_t lpf : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
        pak.lines = lpf;
        pak.messages.clear();
        EXPECT_EQ(run("big.bin"), ResultDone);
        EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgEncodeFile, "big.UUE"}}));
        EXPECT_EQ(lines(readFile("big.UUE")).size(), 2000u + 3);
    }
}

TEST_F(Encode, PartNumbersCrossFromOneToTwoToThreeDigits) {
    writeFile("REPORT.DOC", test::randomBytes(45 * 101));
    pak.lines = 1;
    EXPECT_EQ(run("REPORT.DOC"), ResultDone);
    ASSERT_EQ(pak.messages.size(), 101u);
    EXPECT_EQ(pak.messages[8].text, "REPOR9.UUE");
    EXPECT_EQ(pak.messages[9].text, "REPO10.UUE");
    EXPECT_EQ(pak.messages[98].text, "REPO99.UUE");
    EXPECT_EQ(pak.messages[99].text, "REP100.UUE");
    EXPECT_EQ(pak.messages[100].text, "REP101.UUE");
    // Every part holds exactly one data line; only the last has the end.
    EXPECT_EQ(lines(readFile("REPO10.UUE")).size(), 2u);
    EXPECT_EQ(lines(readFile("REP101.UUE")).back(), "end");
}

TEST_F(Encode, OutFileDirectoryOrNameAndExtension) {
    fs::create_directory("out");
    writeFile("in.dat", "hello");
    pak.out = "out/";
    EXPECT_EQ(run("in.dat"), ResultDone);
    EXPECT_TRUE(fs::exists("out/in.UUE"));
    pak.codecType = 1;
    EXPECT_EQ(run("in.dat"), ResultDone);
    EXPECT_TRUE(fs::exists("out/in.XXE"));
    pak.out = "out/mail.txt";
    EXPECT_EQ(run("in.dat"), ResultDone);
    EXPECT_TRUE(fs::exists("out/mail.txt"));
    pak.out = "out/bare";
    EXPECT_EQ(run("in.dat"), ResultDone);
    EXPECT_TRUE(fs::exists("out/bare.XXE"));
}

TEST_F(Encode, HandlerReplacesTheFirstNameAndLaterPartsFollowIt) {
    fs::create_directory("elsewhere");
    writeFile("REPORT.DOC", test::randomBytes(45 * 3));
    pak.lines = 1;
    pak.handler = [](std::int16_t number, std::string& text) -> std::int16_t {
        if (number == MsgEncodeFile && text == "REPOR1.UUE") text = "elsewhere/POST1.TXT";
        else text = "ignored-later";
        return 0;
    };
    EXPECT_EQ(run("REPORT.DOC"), ResultDone);
    EXPECT_TRUE(fs::exists("elsewhere/POST1.TXT"));
    EXPECT_TRUE(fs::exists("elsewhere/POST2.TXT"));
    EXPECT_TRUE(fs::exists("elsewhere/POST3.TXT"));
    EXPECT_FALSE(fs::exists("ignored-later"));
    EXPECT_FALSE(fs::exists("REPOR1.UUE"));
}

TEST_F(Encode, FailureRows) {
    writeFile("REPORT.DOC", test::randomBytes(45 * 3));
    // InFile empty: nothing opened or created.
    EXPECT_EQ(run(""), ResultNoInFile);
    EXPECT_TRUE(pak.messages.empty());
    // The input cannot be opened (missing, or a directory).
    EXPECT_EQ(run("MISSING.DOC"), ResultOpenFailed);
    fs::create_directory("ADIR");
    EXPECT_EQ(run("ADIR"), ResultOpenFailed);
    EXPECT_TRUE(pak.messages.empty());
    EXPECT_FALSE(fs::exists("ADIR.UUE"));

    // A failing handler on the first output: that status, no output created.
    pak.handler = [](std::int16_t, std::string&) -> std::int16_t { return 7; };
    EXPECT_EQ(run("REPORT.DOC"), 7);
    EXPECT_FALSE(fs::exists("REPORT.UUE"));

    // An output that cannot be created.
    pak.handler = nullptr;
    pak.out = "no/such/dir/";
    EXPECT_EQ(run("REPORT.DOC"), ResultOpenFailed);

    // A later part that cannot be created: earlier parts stay.
    pak.out = "";
    pak.lines = 1;
    fs::create_directory("REPOR2.UUE");
    EXPECT_EQ(run("REPORT.DOC"), ResultOpenFailed);
    EXPECT_EQ(lines(readFile("REPOR1.UUE")).size(), 3u);
    fs::remove("REPOR2.UUE");

    // A failing handler on a later part: that status; the earlier part stays complete and the new
    // part is not left behind (an old file of its name would be kept as it was).
    fs::remove("REPOR1.UUE");
    writeFile("REPOR2.UUE", "old");
    int calls = 0;
    pak.handler = [&](std::int16_t, std::string&) -> std::int16_t { return ++calls == 2 ? 99 : 0; };
    EXPECT_EQ(run("REPORT.DOC"), 99);
    EXPECT_EQ(lines(readFile("REPOR1.UUE")).size(), 3u);
    EXPECT_EQ(readFile("REPOR2.UUE"), "old");
    EXPECT_FALSE(fs::exists("REPOR3.UUE"));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(Encode, ReadErrorIsAFailureNotAShortEncoding) {
    // Reading this file fails with an I/O error at its first byte.
    std::ifstream probe("/proc/self/mem");
    if (!probe) GTEST_SKIP() << "/proc/self/mem is not readable here";
    pak.out = "mem.UUE";
    EXPECT_EQ(run("/proc/self/mem"), ResultOpenFailed);
}

TEST_F(Encode, FullDiskIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    writeFile("REPORT.DOC", test::randomBytes(45 * 3));
    pak.handler = [](std::int16_t, std::string& text) -> std::int16_t {
        text = "/dev/full";
        return 0;
    };
    EXPECT_EQ(run("REPORT.DOC"), ResultOpenFailed);
    // A device is written, never replaced.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

} // namespace
} // namespace linepak
