// The decode operation on real files: bodies and begin lines, the end rule, the codec choice,
// continuation over part files, opening decoded files, and every way it fails.
#include "codec_test_support.h"
#include "decoder.h"
#include "encoder.h"
#include "results.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace linepak {
namespace {

namespace fs = std::filesystem;
using test::RaisedMessage;
using test::readFile;
using test::writeFile;

// "Cat" and "dog!" as UU and XX data lines.
const std::string kCatUU = "#0V%T";
const std::string kCatXX = "1Eq3o";

class Decode : public test::ScratchDir {
protected:
    test::ScriptedInstance pak;
    test::RecordingOpener opener;
    std::int16_t run(const std::string& in, std::uint8_t type = 2) {
        pak.in = in;
        pak.codecType = type;
        return decode(pak, opener);
    }
    // Encodes `bytes` as file `name` with our encoder; returns the encoded text's path.
    std::string encoded(const std::string& name, const std::string& bytes, std::uint8_t type, std::int16_t lines) {
        writeFile(name, bytes);
        test::ScriptedInstance enc;
        enc.in = name;
        enc.codecType = type;
        enc.lines = lines;
        enc.out = "enc/";
        fs::create_directories("enc");
        EXPECT_EQ(encode(enc), ResultDone);
        fs::remove(name);
        return enc.messages.front().text;
    }
};

TEST_F(Decode, RoundTripsEveryByteInBothCodecs) {
    std::string bytes = test::randomBytes(100000, 7);
    for (std::uint8_t type : {std::uint8_t{0}, std::uint8_t{1}}) {
        std::string text = encoded("data.bin", bytes, type, 0);
        EXPECT_EQ(run(text, type), ResultDone);
        EXPECT_EQ(readFile("data.bin"), bytes);
        EXPECT_EQ(pak.messages.back(), (RaisedMessage{MsgDecodeFile, "data.bin"}));
    }
}

TEST_F(Decode, BeginLineRulesDecideWhatIsWritten) {
    writeFile("in.txt", "Begin 644 upper\n" + kCatUU + "\n`\nend\n"
                        "BEGIN 644 caps\n" + kCatUU + "\n`\nend\n"
                        "beginning of the text\n" + kCatUU + "\n`\nend\n"
                        "begin 644 my file.txt\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("in.txt"), ResultDone);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgDecodeFile, "my"}}));
    EXPECT_FALSE(fs::exists("the"));
    EXPECT_EQ(readFile("my"), "Cat");
    EXPECT_FALSE(fs::exists("upper"));
    EXPECT_FALSE(fs::exists("caps"));
}

TEST_F(Decode, SpacesDecodeAsGraveAccents) {
    writeFile("a.uue", "begin 644 a\n!0P``\n`\nend\n");
    writeFile("b.uue", "begin 644 b\n!0P  \n \nend\n");
    EXPECT_EQ(run("a.uue", 0), ResultDone);
    EXPECT_EQ(run("b.uue", 0), ResultDone);
    EXPECT_EQ(readFile("a"), "C");
    EXPECT_EQ(readFile("b"), "C");
}

TEST_F(Decode, TwoBodiesAndABeginLineInsideABody) {
    // Inside an unfinished body a begin line is only a data line candidate (here: not data).
    writeFile("two.txt", "junk\r\nbegin 644 one\r\n" + kCatUU + "\r\nbegin 644 nested\r\n`\r\nend\r\n"
                         "mail text\r\nbegin 644 two\r\n" + kCatUU + "\r\n`\r\nend\r\n");
    EXPECT_EQ(run("two.txt"), ResultDone);
    EXPECT_EQ(readFile("one"), "Cat");
    EXPECT_EQ(readFile("two"), "Cat");
    EXPECT_FALSE(fs::exists("nested"));
}

TEST_F(Decode, EndRightAfterDataNeedsANextPart) {
    // "end" straight after a data line does not convert, which allows an end, but no second "end"
    // follows: the body runs on past the file.
    writeFile("REPORT.UUE", "begin 644 out.bin\n" + kCatUU + "\nend\n");
    EXPECT_EQ(run("REPORT.UUE"), ResultNotFound);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgDecodeFile, "out.bin"},
                                                        {MsgPartMissing, "REPORT.UUE"},
                                                        {MsgPartialKept, "out.bin.partial"}}));
    EXPECT_EQ(readFile("out.bin.partial"), "Cat"); // all data written, kept under a name of its own
    EXPECT_FALSE(fs::exists("out.bin"));
}

TEST_F(Decode, XxEndAfterDataIsData) {
    writeFile("x.xxe", "begin 644 x\n" + kCatXX + "\nend\n+\nend\n");
    EXPECT_EQ(run("x.xxe", 1), ResultDone);
    std::string out = readFile("x");
    EXPECT_EQ(out.size(), 3u + 42);
    EXPECT_EQ(out.substr(0, 3), "Cat");
}

TEST_F(Decode, AutoDetectReadsXxWhateverItsLinesEndIn) {
    // Random data encoded as XX: many of its lines end in characters UU shares.
    std::string bytes = test::randomBytes(45 * 200 + 16, 11);
    std::string text = encoded("data.bin", bytes, 1, 0);
    EXPECT_EQ(run(text, 2), ResultDone);
    EXPECT_EQ(readFile("data.bin"), bytes);
    // A short body whose only data line ends in padding "+".
    writeFile("y.xxe", "begin 644 right\n" + kCatXX.substr(0, 1) + "Eq3o++++\n+\nend\n");
    EXPECT_EQ(run("y.xxe", 2), ResultDone);
    EXPECT_EQ(readFile("right").substr(0, 3), "Cat");
}

TEST_F(Decode, LengthAboveFortyFiveWritesZeros) {
    writeFile("n.uue", "begin 644 n\nN" + kCatUU.substr(1) + "\n`\nend\n");
    EXPECT_EQ(run("n.uue", 0), ResultDone);
    EXPECT_EQ(readFile("n"), std::string("Cat") + std::string(43, '\0'));
}

// A text converted to CR LF twice ends its lines in CR CR LF. A short last line must still be data,
// not a line that does not convert, or its bytes are lost while the decode reports success.
TEST_F(Decode, LinesEndingInSeveralCarriageReturnsStillConvert) {
    std::string bytes = test::randomBytes(100, 11);
    std::string text = readFile(encoded("short.bin", bytes, 0, 0));
    std::string doubled;
    for (char c : text) doubled += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile("doubled.uue", doubled);
    EXPECT_EQ(run("doubled.uue"), ResultDone);
    EXPECT_EQ(readFile("short.bin"), bytes);
}

TEST_F(Decode, CtrlZEndsTheInput) {
    writeFile("z.uue", "begin 644 z\n" + kCatUU + "\n`\nend\n\x1A" "begin 644 after\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("z.uue", 0), ResultDone);
    EXPECT_TRUE(fs::exists("z"));
    EXPECT_FALSE(fs::exists("after"));
}

TEST_F(Decode, LongBeginLineKeepsItsWholeName) {
    std::string name(120, 'L');
    writeFile("l.uue", "begin 644 " + name + "\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("l.uue", 0), ResultDone);
    EXPECT_EQ(readFile(name), "Cat");
}

TEST_F(Decode, UnsafeNamesAreWrittenInTheCurrentDirectoryOnly) {
    fs::create_directories("work/sub");
    fs::current_path("work");
    writeFile("evil.uue", "begin 644 ../escape\n" + kCatUU + "\n`\nend\n"
                          "begin 644 " + (dir_ / "abs").string() + "\n" + kCatUU + "\n`\nend\n"
                          "begin 644 sub/inner\n" + kCatUU + "\n`\nend\n"
                          "begin 644 ..\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("evil.uue", 0), ResultDone);
    EXPECT_EQ(readFile("escape"), "Cat");
    EXPECT_EQ(readFile("abs"), "Cat");
    EXPECT_EQ(readFile("inner"), "Cat");
    EXPECT_FALSE(fs::exists(dir_ / "escape"));
    EXPECT_FALSE(fs::exists(dir_ / "abs"));
    EXPECT_FALSE(fs::exists("sub/inner"));
    EXPECT_EQ(pak.messages.size(), 3u);
}

TEST_F(Decode, SplitPostingDecodesFromItsFirstPart) {
    std::string bytes = test::randomBytes(45 * 25 + 7, 3);
    std::string first = encoded("REPORT.DOC", bytes, 0, 10);
    EXPECT_EQ(first, "enc/REPOR1.UUE");
    EXPECT_EQ(run(first), ResultDone);
    EXPECT_EQ(readFile("REPORT.DOC"), bytes);
    EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgDecodeFile, "REPORT.DOC"},
                                                        {MsgNextPart, "enc/REPOR2.UUE"},
                                                        {MsgNextPart, "enc/REPOR3.UUE"}}));
}

TEST_F(Decode, MissingPartIsAskedForAndTheReplyIsRead) {
    std::string bytes = test::randomBytes(45 * 25, 4);
    encoded("REPORT.DOC", bytes, 1, 10);
    fs::rename("enc/REPOR2.XXE", "enc/renamed.xxe");
    pak.handler = [](std::int16_t number, std::string& text) -> std::int16_t {
        if (number == MsgPartMissing) text = "enc/renamed.xxe";
        return number == MsgPartMissing ? 5 : 0; // its status does not matter
    };
    // The part after the renamed one is found from the reply's name: renamed.xxe -> renamed1.xxe
    // does not exist, so a second question comes, answered the same way: that is the same path.
    EXPECT_EQ(run("enc/REPOR1.XXE", 1), ResultNotFound);
    ASSERT_GE(pak.messages.size(), 4u);
    EXPECT_EQ(pak.messages[1], (RaisedMessage{MsgPartMissing, "enc/REPOR1.XXE"}));
    EXPECT_EQ(pak.messages[2], (RaisedMessage{MsgNextPart, "enc/renamed.xxe"}));
    EXPECT_EQ(pak.messages[3], (RaisedMessage{MsgPartMissing, "enc/renamed.xxe"}));

    // Answering each question with the right file completes the decode.
    fs::rename("enc/REPOR3.XXE", "enc/third.xxe");
    pak.messages.clear();
    pak.handler = [](std::int16_t number, std::string& text) -> std::int16_t {
        if (number == MsgPartMissing) text = text == "enc/REPOR1.XXE" ? "enc/renamed.xxe" : "enc/third.xxe";
        return 0;
    };
    EXPECT_EQ(run("enc/REPOR1.XXE", 1), ResultDone);
    EXPECT_EQ(readFile("REPORT.DOC"), bytes);
}

TEST_F(Decode, OpenHandsEachFileOverRightAfterItsEnd) {
    writeFile("two.uue", "begin 644 one\n" + kCatUU + "\n`\nend\nbegin 644 two\n" + kCatUU + "\n`\nend\n");
    pak.openValue = 1; // only exactly -1 is true
    EXPECT_EQ(run("two.uue"), ResultDone);
    EXPECT_TRUE(opener.opened.empty());
    pak.openValue = -1;
    std::vector<std::string> seen;
    pak.handler = [&](std::int16_t, std::string& text) -> std::int16_t {
        seen.push_back(text + " opened so far: " + std::to_string(opener.opened.size()));
        return 0;
    };
    EXPECT_EQ(run("two.uue"), ResultDone);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{(fs::current_path() / "one").string(),
                                                        (fs::current_path() / "two").string()}));
    EXPECT_EQ(seen, (std::vector<std::string>{"one opened so far: 0", "two opened so far: 1"}));
}

TEST_F(Decode, FailureRows) {
    EXPECT_EQ(run(""), ResultNoInFile);
    EXPECT_EQ(run("MISSING"), ResultNotFound);
    EXPECT_EQ(run("MISSING.UUE"), ResultNotFound);
    fs::create_directory("DIR.UUE");
    EXPECT_EQ(run("DIR.UUE"), ResultOpenFailed);

    writeFile("plain.txt", "no encoded body here\r\n");
    EXPECT_EQ(run("plain.txt"), ResultNoBegin);
    EXPECT_TRUE(pak.messages.empty());

    // An output that cannot be created: earlier outputs complete.
    fs::create_directory("blocked");
    writeFile("two.uue", "begin 644 ok\n" + kCatUU + "\n`\nend\nbegin 644 blocked\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("two.uue"), ResultOpenFailed);
    EXPECT_EQ(readFile("ok"), "Cat");

    // A failing handler at a begin line: that status; the output is kept, empty, under a name of
    // its own, and an old file of the begin line's name stays as it was.
    writeFile("one.uue", "begin 644 empty\n" + kCatUU + "\n`\nend\n");
    writeFile("empty", "old");
    pak.handler = [](std::int16_t, std::string&) -> std::int16_t { return 33; };
    EXPECT_EQ(run("one.uue"), 33);
    EXPECT_EQ(fs::file_size("empty.partial"), 0u);
    EXPECT_EQ(readFile("empty"), "old");

    // A failing handler before the next part: that status, output incomplete. A second failure
    // keeps its output beside the first one's, replacing nothing.
    writeFile("PART1.UUE", "begin 644 partial\n" + kCatUU + "\n\n");
    writeFile("PART2.UUE", kCatUU + "\n`\nend\n");
    pak.handler = [](std::int16_t number, std::string&) -> std::int16_t { return number == MsgNextPart ? 44 : 0; };
    EXPECT_EQ(run("PART1.UUE"), 44);
    EXPECT_EQ(readFile("partial.partial"), "Cat");
    EXPECT_EQ(run("PART1.UUE"), 44);
    EXPECT_EQ(pak.messages.back(), (RaisedMessage{MsgPartialKept, "partial.partial2"}));
    EXPECT_EQ(readFile("partial.partial2"), "Cat");

    // A next part that cannot be opened.
    pak.handler = nullptr;
    fs::remove("PART2.UUE");
    fs::create_directory("PART2.UUE");
    EXPECT_EQ(run("PART1.UUE"), ResultOpenFailed);
    EXPECT_EQ(readFile("partial.partial3"), "Cat");

    // A handler that leaves the missing part's path as it is.
    fs::remove("PART2.UUE");
    EXPECT_EQ(run("PART1.UUE"), ResultNotFound);
    EXPECT_EQ(pak.messages[pak.messages.size() - 2], (RaisedMessage{MsgPartMissing, "PART1.UUE"}));
    EXPECT_FALSE(fs::exists("partial"));
}

TEST_F(Decode, RunsAgainWithTheSameSettings) {
    writeFile("a.uue", "begin 644 again\n" + kCatUU + "\n`\nend\n");
    EXPECT_EQ(run("a.uue"), ResultDone);
    fs::remove("again");
    EXPECT_EQ(run("a.uue"), ResultDone);
    EXPECT_EQ(readFile("again"), "Cat");
}

} // namespace
} // namespace linepak
