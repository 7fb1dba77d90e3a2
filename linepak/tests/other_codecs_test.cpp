// What a decoding under AutoDetect reads besides UU and XX: yEnc files (single and in parts, the
// parts in any order, each checked), base64 bodies of MIME messages; and the texts that carry UU
// in other shapes: lines ending in a lone CR, separator lines between parts, parts numbered as
// other encoders number them.
#include "codec_test_support.h"
#include "decoder.h"
#include "encoder.h"
#include "naming.h"
#include "results.h"
#include "text_reader.h"
#include "yenc.h"
#include "yenc_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace linepak {
namespace {

namespace fs = std::filesystem;
using test::RaisedMessage;
using test::readFile;
using test::writeFile;

// Every byte value, so every escape and a raw Ctrl-Z (240 + 42) are in the text, then random bytes.
std::string sample(std::size_t randomBytes, unsigned seed) {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes + test::randomBytes(randomBytes, seed);
}

class OtherCodecs : public test::ScratchDir {
protected:
    test::ScriptedInstance pak;
    test::RecordingOpener opener;
    std::int16_t run(const std::string& in, std::uint8_t type = TypeAutoDetect) {
        pak.in = in;
        pak.codecType = type;
        pak.messages.clear();
        return decode(pak, opener);
    }
    std::vector<RaisedMessage> messagesOf(std::int16_t number) const {
        std::vector<RaisedMessage> found;
        for (const RaisedMessage& m : pak.messages)
            if (m.number == number) found.push_back(m);
        return found;
    }
};

TEST_F(OtherCodecs, YencSingleFileDecodesByteForByte) {
    const std::string bytes = sample(50000, 1);
    ASSERT_NE(test::yencLines(bytes).find('\x1A'), std::string::npos); // a raw Ctrl-Z is data
    ASSERT_NE(test::yencLines(bytes).find("=}"), std::string::npos);   // an escaped "="
    for (std::size_t line : {std::size_t{128}, std::size_t{40}, std::size_t{997}}) {
        writeFile("news.txt", "Path: news\r\nSubject: a file\r\n\r\n" + test::yencSingle("single.bin", bytes, line) +
                                  "-- \r\nsignature\r\n");
        EXPECT_EQ(run("news.txt"), ResultDone) << line;
        EXPECT_EQ(readFile("single.bin"), bytes) << line;
        EXPECT_EQ(pak.messages, (std::vector<RaisedMessage>{{MsgDecodeFile, "single.bin"}}));
    }
    // An empty file has an empty body.
    writeFile("empty.txt", test::yencSingle("empty.bin", ""));
    EXPECT_EQ(run("empty.txt"), ResultDone);
    EXPECT_TRUE(fs::exists("empty.bin"));
    EXPECT_EQ(fs::file_size("empty.bin"), 0u);
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(OtherCodecs, YencPartsInAnyOrderMakeTheWholeFile) {
    const std::string a = sample(120000, 2), b = sample(30000, 3);
    const std::size_t third = a.size() / 3;
    // Two files' parts interleaved, out of order, with text between them; a repost of a part
    // changes nothing.
    writeFile("log.txt", "header\r\n" + test::yencPart("a.bin", a, 3, 3, 2 * third, a.size()) + "between\r\n" +
                             test::yencPart("b.bin", b, 2, 2, b.size() / 2, b.size()) +
                             test::yencPart("a.bin", a, 1, 3, 0, third) +
                             test::yencPart("a.bin", a, 1, 3, 0, third) + "\r\n\r\n" +
                             test::yencPart("b.bin", b, 1, 2, 0, b.size() / 2) +
                             test::yencPart("a.bin", a, 2, 3, third, 2 * third));
    EXPECT_EQ(run("log.txt"), ResultDone);
    EXPECT_EQ(readFile("a.bin"), a);
    EXPECT_EQ(readFile("b.bin"), b);
    EXPECT_EQ(messagesOf(MsgDecodeFile), (std::vector<RaisedMessage>{{MsgDecodeFile, "a.bin"}, {MsgDecodeFile, "b.bin"}}));
    EXPECT_TRUE(test::temporaryFiles().empty());

    // Parts spread over numbered files are followed like a split UU posting.
    writeFile("post1.txt", test::yencPart("c.bin", a, 2, 2, third, a.size()));
    writeFile("post2.txt", "Subject: part 1\r\n\r\n" + test::yencPart("c.bin", a, 1, 2, 0, third));
    EXPECT_EQ(run("post1.txt"), ResultDone);
    EXPECT_EQ(readFile("c.bin"), a);
    EXPECT_EQ(messagesOf(MsgNextPart), (std::vector<RaisedMessage>{{MsgNextPart, "post2.txt"}}));

    // Parts of megabytes out of order: what the output's own writer still holds when the next
    // part seeks lands where it was decoded.
    const std::string big = sample(6 * 1024 * 1024, 5);
    const std::size_t cut = big.size() / 3;
    writeFile("big.txt", test::yencPart("big.bin", big, 2, 3, cut, 2 * cut) +
                             test::yencPart("big.bin", big, 3, 3, 2 * cut, big.size()) +
                             test::yencPart("big.bin", big, 1, 3, 0, cut));
    EXPECT_EQ(run("big.txt"), ResultDone);
    EXPECT_TRUE(readFile("big.bin") == big);
}

TEST_F(OtherCodecs, DamageIsReportedAndTheNamedFileKept) {
    const std::string bytes = sample(60000, 4);
    const std::size_t half = bytes.size() / 2;
    std::string second = test::yencPart("x.bin", bytes, 2, 2, half, bytes.size());
    second[second.find("=ypart") + 300] ^= 0x01; // one data character of part 2
    struct Case {
        const char* what;
        std::string text;
    };
    std::string wrongWhole = test::yencPart("x.bin", bytes, 1, 2, 0, half) +
                             test::yencPart("x.bin", bytes, 2, 2, half, bytes.size());
    for (std::size_t at = wrongWhole.find(" crc32="); at != std::string::npos; at = wrongWhole.find(" crc32=", at + 1))
        wrongWhole.replace(at + 7, 8, "00000000");
    std::string single = test::yencSingle("x.bin", bytes);
    single[single.size() / 2] ^= 0x01;
    std::string shortPart = test::yencSingle("x.bin", bytes);
    shortPart.erase(shortPart.find("\r\n", 200) + 2, 130); // a line lost
    const std::vector<Case> cases = {
        {"a damaged part", test::yencPart("x.bin", bytes, 1, 2, 0, half) + second},
        {"the whole file's CRC", wrongWhole},
        {"a damaged single file", single},
        {"a line missing", shortPart},
    };
    for (const Case& c : cases) {
        writeFile("x.bin", "the old file");
        fs::remove("x.bin.damaged");
        writeFile("in.txt", c.text + test::yencSingle("fine.bin", "fine"));
        EXPECT_EQ(run("in.txt"), ResultOpenFailed) << c.what;
        EXPECT_EQ(readFile("x.bin"), "the old file") << c.what;
        EXPECT_EQ(messagesOf(MsgDamaged), (std::vector<RaisedMessage>{{MsgDamaged, "x.bin.damaged"}})) << c.what;
        if (c.text != shortPart) {
            EXPECT_EQ(fs::file_size("x.bin.damaged"), bytes.size()) << c.what;
        }
        // The rest of the text is decoded all the same.
        EXPECT_EQ(readFile("fine.bin"), "fine") << c.what;
        EXPECT_TRUE(test::temporaryFiles().empty()) << c.what;
    }
    // A sound repost of the damaged part heals the file.
    writeFile("in.txt", cases[0].text + test::yencPart("x.bin", bytes, 2, 2, half, bytes.size()));
    EXPECT_EQ(run("in.txt"), ResultDone);
    EXPECT_EQ(readFile("x.bin"), bytes);
}

TEST_F(OtherCodecs, MissingPartFailsAndKeepsWhatCame) {
    const std::string bytes = sample(20000, 5);
    writeFile("in.txt", test::yencPart("y.bin", bytes, 1, 2, 0, 10000));
    EXPECT_EQ(run("in.txt"), ResultNotFound);
    EXPECT_EQ(messagesOf(MsgPartMissing), (std::vector<RaisedMessage>{{MsgPartMissing, "in.txt"}}));
    EXPECT_EQ(messagesOf(MsgPartialKept), (std::vector<RaisedMessage>{{MsgPartialKept, "y.bin.partial"}}));
    EXPECT_FALSE(fs::exists("y.bin"));
    EXPECT_TRUE(test::temporaryFiles().empty());
}

TEST_F(OtherCodecs, OnlyAutoDetectReadsTheNewCodecs) {
    writeFile("in.txt", test::yencSingle("y.bin", "yEnc") +
                            "Content-Type: text/plain; name=\"z.txt\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                            "YmFzZTY0\r\n\r\n");
    EXPECT_EQ(run("in.txt", TypeUU), ResultNoBegin);
    EXPECT_EQ(run("in.txt", TypeXX), ResultNoBegin);
    EXPECT_TRUE(test::filesIn(".") == std::vector<std::string>{"in.txt"});
    EXPECT_EQ(run("in.txt"), ResultDone);
    EXPECT_EQ(readFile("y.bin"), "yEnc");
    EXPECT_EQ(readFile("z.txt"), "base64");
}

TEST_F(OtherCodecs, NamesAreMadeSafeAsBeginLinesAre) {
    fs::create_directories("sub");
    fs::create_symlink("../outside", "link.bin");
    writeFile("in.txt", test::yencSingle("../../etc/passwd", "one") + test::yencSingle("C:\\DOS\\two.bin", "two") +
                            test::yencSingle("my file.bin  ", "three") + test::yencSingle("link.bin", "four") +
                            test::yencSingle("..", "dropped"));
    EXPECT_EQ(run("in.txt"), ResultDone);
    EXPECT_EQ(readFile("passwd"), "one");
    EXPECT_EQ(readFile("two.bin"), "two");
    EXPECT_EQ(readFile("my file.bin"), "three"); // blanks inside a yEnc name are the name's
    EXPECT_FALSE(fs::is_symlink("link.bin"));    // the link is replaced, never written through
    EXPECT_EQ(readFile("link.bin"), "four");
    EXPECT_FALSE(fs::exists("../outside"));

    // A body that names the text being read is refused.
    writeFile("self.txt", test::yencSingle("self.txt", "overwrite"));
    EXPECT_EQ(run("self.txt"), ResultOpenFailed);
    EXPECT_EQ(messagesOf(MsgSameFile), (std::vector<RaisedMessage>{{MsgSameFile, "self.txt"}}));
    EXPECT_EQ(readFile("self.txt"), test::yencSingle("self.txt", "overwrite"));
}

TEST_F(OtherCodecs, MimeBase64Attachments) {
    const std::string bytes = sample(10000, 6);
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto base64 = [](const std::string& in) {
        std::string out;
        for (std::size_t i = 0; i < in.size(); i += 3) {
            std::uint32_t v = static_cast<unsigned char>(in[i]) << 16;
            if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
            if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
            out += kAlphabet[v >> 18 & 63];
            out += kAlphabet[v >> 12 & 63];
            out += i + 1 < in.size() ? kAlphabet[v >> 6 & 63] : '=';
            out += i + 2 < in.size() ? kAlphabet[v & 63] : '=';
            if (out.size() % 78 == 76) out += "\r\n";
        }
        return out + "\r\n";
    };
    writeFile("mail.txt",
              "From: someone\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
              "--b1\r\nContent-Type: text/plain\r\n\r\nHello.\r\n"
              "--b1\r\nContent-Type: application/octet-stream;\r\n\tname=\"ignored.bin\"\r\n"
              "Content-Transfer-Encoding: BASE64\r\nContent-Disposition: attachment;\r\n filename=\"report 1.bin\"\r\n\r\n" +
                  base64(bytes) +
                  "--b1\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename*=UTF-8''%C3%A9t%C3%A9.png\r\n\r\n" +
                  base64("ete") + "\r\n--b1--\r\n");
    EXPECT_EQ(run("mail.txt"), ResultDone);
    EXPECT_EQ(readFile("report 1.bin"), bytes);
    EXPECT_EQ(readFile("\xC3\xA9t\xC3\xA9.png"), "ete");

    // A body cut in the middle of a group is damage; a name with a path writes here only.
    writeFile("cut.txt", "Content-Type: application/zip; name=\"/tmp/../cut.zip\"\r\nContent-Transfer-Encoding: base64\r\n"
                         "\r\nQUJD\r\nR\r\n\r\n");
    EXPECT_EQ(run("cut.txt"), ResultOpenFailed);
    EXPECT_EQ(messagesOf(MsgDamaged), (std::vector<RaisedMessage>{{MsgDamaged, "cut.zip.damaged"}}));
    EXPECT_FALSE(fs::exists("cut.zip"));
}

// Our own UU text of `bytes`, its lines in a list without their line ends.
std::vector<std::string> uuLines(const std::string& bytes) {
    writeFile("data.bin", bytes);
    test::ScriptedInstance enc;
    enc.in = "data.bin";
    enc.codecType = TypeUU;
    enc.lines = 0;
    enc.out = "data.uue";
    EXPECT_EQ(encode(enc), ResultDone);
    fs::remove("data.bin");
    std::string text = readFile("data.uue");
    fs::remove("data.uue");
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at < text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        lines.push_back(text.substr(at, next - at));
        if (next == std::string::npos) break;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to, const std::string& eol) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + eol;
    return text;
}

TEST_F(OtherCodecs, LinesEndingInALoneCrDecodeAsOthers) {
    const std::string bytes = test::randomBytes(45 * 30 + 11, 8);
    const std::vector<std::string> lines = uuLines(bytes);
    for (const char* eol : {"\r", "\n", "\r\n", "\r\r\n"}) {
        for (std::uint8_t type : {std::uint8_t{TypeUU}, std::uint8_t{TypeAutoDetect}}) {
            writeFile("mac.uue", "Old mail\r\r" + joined(lines, 0, lines.size(), eol));
            EXPECT_EQ(run("mac.uue", type), ResultDone) << static_cast<int>(type);
            EXPECT_EQ(readFile("data.bin"), bytes) << static_cast<int>(type);
            fs::remove("data.bin");
        }
    }
    // The reader's own view: a CR alone ends a line, CR CR too (an empty line between), and a CR
    // LF or CR CR LF is one line end.
    writeFile("t.txt", "a\rb\r\rc\r\nd\r\r\ne\r");
    TextReader reader;
    ASSERT_TRUE(reader.open("t.txt"));
    std::vector<std::string> seen;
    for (TextPiece piece; reader.next(piece);) seen.emplace_back(piece.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "", "c", "d", "e"}));
}

TEST_F(OtherCodecs, SeparatorLinesBetweenPartsAreSkipped) {
    const std::string bytes = test::randomBytes(45 * 40, 9);
    const std::vector<std::string> lines = uuLines(bytes);
    auto separator = [](int part) {
        return "_=_ \r\n_=_ Part 00" + std::to_string(part) + " of 003 of file data.bin\r\n_=_ \r\n";
    };
    // One text: the parts one after the other with the separators between them.
    writeFile("set.uue", separator(1) + joined(lines, 0, 15, "\r\n") + separator(2) + joined(lines, 15, 30, "\r\n") +
                             "_=_ a separator longer than one piece of a line, which the reader cuts in two\r\n" +
                             separator(3) + joined(lines, 30, lines.size(), "\r\n"));
    EXPECT_EQ(run("set.uue", TypeUU), ResultDone);
    EXPECT_EQ(readFile("data.bin"), bytes);

    // The same set in files of their own, numbered as its encoder numbers them: past part 9 the
    // name grows (set10.uue), where our own numbering would cut it (se10.uue).
    const std::size_t per = (lines.size() + 10) / 11;
    for (int part = 1; part <= 11; ++part)
        writeFile("set" + std::to_string(part) + ".uue",
                  separator(part) + joined(lines, (part - 1) * per, part * per, "\r\n"));
    fs::remove("data.bin");
    EXPECT_EQ(run("set1.uue"), ResultDone);
    EXPECT_EQ(readFile("data.bin"), bytes);
    EXPECT_EQ(messagesOf(MsgNextPart).size(), 10u);
    EXPECT_EQ(messagesOf(MsgNextPart).back(), (RaisedMessage{MsgNextPart, "set11.uue"}));

    EXPECT_EQ(foreignNextPartName("a/PIC09.UUE"), "a/PIC10.UUE");
    EXPECT_EQ(foreignNextPartName("FILE.ZIP.009"), "FILE.ZIP.010");
    EXPECT_EQ(foreignNextPartName("REPORT.UUE"), "REPOR1.UUE");
}

TEST(YencLines, KeywordLinesAndChecks) {
    auto begin = yenc::parseBegin("=ybegin part=2 total=3 line=128 size=300 name= a b.bin ");
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->part, 2);
    EXPECT_EQ(begin->total, 3);
    EXPECT_EQ(begin->size, 300);
    EXPECT_EQ(begin->name, " a b.bin");
    EXPECT_FALSE(yenc::parseBegin("=ybegin line=128 name=x"));         // no size
    EXPECT_FALSE(yenc::parseBegin("=ybegin size=-1 name=x"));          // not a size
    EXPECT_FALSE(yenc::parseBegin("=ybeginning size=1 name=x"));       // another word
    EXPECT_FALSE(yenc::parsePart("=ypart begin=5 end=4"));
    EXPECT_FALSE(yenc::parseEnd("=yend size=10 crc32=xyz"));           // a check that cannot be read
    auto end = yenc::parseEnd("=yend size=10 part=1 pcrc32=0000ABCD crc32=1");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->partCrc, 0xABCDu);
    EXPECT_EQ(end->crc, 1u);
    // An escape cut between two pieces of a line.
    unsigned char out[8];
    bool escaped = false;
    EXPECT_EQ(yenc::decodeData("k=", out, escaped), 1u);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(yenc::decodeData("}", out + 1, escaped), 1u);
    EXPECT_EQ(out[0], 'k' - 42);
    EXPECT_EQ(out[1], static_cast<unsigned char>('}' - 106));
    EXPECT_EQ(yenc::crc32(0, reinterpret_cast<const unsigned char*>("123456789"), 9), 0xCBF43926u);
}

} // namespace
} // namespace linepak
