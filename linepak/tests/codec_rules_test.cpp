// The codec's rules one by one: alphabets and groups, line reading, the naming and numbering rules in
// both directions, the input search, begin lines and the conversion of a line.
#include "alphabet.h"
#include "codec_test_support.h"
#include "decoder.h"
#include "encoder.h"
#include "full_line_simd.h"
#include "naming.h"
#include "path_parts.h"
#include "text_reader.h"

#include <gtest/gtest.h>

#include <map>

#include <filesystem>

namespace linepak {
namespace {

using test::ScratchDir;

TEST(Alphabet, UuAndXxCharacters) {
    const Alphabet& uu = Alphabet::uu();
    EXPECT_EQ(uu.at(0), '`');
    EXPECT_EQ(uu.at(1), '!');
    EXPECT_EQ(uu.at(45), 'M');
    EXPECT_EQ(uu.at(63), '_');
    for (unsigned k = 1; k < 64; ++k) EXPECT_EQ(static_cast<unsigned char>(uu.at(k)), 0x20 + k);
    const Alphabet& xx = Alphabet::xx();
    std::string all;
    for (unsigned k = 0; k < 64; ++k) all += xx.at(k);
    EXPECT_EQ(all, "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(xx.at(45), 'h');
    // A space decodes as 0 in both; characters outside an alphabet do not decode.
    EXPECT_EQ(uu.decode(' '), 0);
    EXPECT_EQ(xx.decode(' '), 0);
    EXPECT_EQ(uu.decode('a'), Alphabet::kInvalid);
    EXPECT_EQ(xx.decode('`'), Alphabet::kInvalid);
    // Only type 1 encodes with XX; AutoDetect encodes as UU.
    EXPECT_EQ(&Alphabet::forEncoding(1), &xx);
    EXPECT_EQ(&Alphabet::forEncoding(0), &uu);
    EXPECT_EQ(&Alphabet::forEncoding(2), &uu);
}

TEST(EncodeLine, GroupsAndLengthCharacter) {
    char line[64];
    const unsigned char cat[] = {'C', 'a', 't'};
    // "Cat" is the classic example: 0x43 0x61 0x74 -> 16 54 5 52.
    std::size_t n = encodeLine(cat, 3, Alphabet::uu(), line);
    EXPECT_EQ(std::string(line, n), "#0V%T");
    n = encodeLine(cat, 3, Alphabet::xx(), line);
    EXPECT_EQ(std::string(line, n), "1Eq3o");
    // A short last group is still four characters, its missing bytes written as zero.
    n = encodeLine(cat, 1, Alphabet::uu(), line);
    EXPECT_EQ(std::string(line, n), "!0P``");
    n = encodeLine(cat, 2, Alphabet::uu(), line);
    EXPECT_EQ(std::string(line, n), "\"0V$`");
    n = encodeLine(cat, 0, Alphabet::uu(), line);
    EXPECT_EQ(std::string(line, n), "`");
    std::string full(45, '\xFF');
    n = encodeLine(reinterpret_cast<const unsigned char*>(full.data()), 45, Alphabet::uu(), line);
    EXPECT_EQ(std::string(line, n), "M" + std::string(60, '_'));
}

TEST(EncodeLine, FastFullLinesMatchThePlainLoop) {
    std::string bytes = test::randomBytes(45 * 200 + 16, 5);
    for (const Alphabet* alphabet : {&Alphabet::uu(), &Alphabet::xx()}) {
        for (std::size_t line = 0; line < 200; ++line) {
            const auto* in = reinterpret_cast<const unsigned char*>(bytes.data()) + 45 * line;
            char plain[64], fast[80];
            std::size_t n = encodeLine(in, 45, *alphabet, plain);
            if (!encodeFullLineSimd(in, *alphabet, fast)) GTEST_SKIP() << "no SSSE3 here";
            ASSERT_EQ(std::string(plain + 1, n - 1), std::string(fast, 60)) << "line " << line;
        }
    }
}

TEST(LineDecoding, FastFullLinesMatchThePlainLoop) {
    std::string bytes = test::randomBytes(45 * 100, 6);
    for (const Alphabet* alphabet : {&Alphabet::uu(), &Alphabet::xx()}) {
        const bool xx = alphabet == &Alphabet::xx();
        for (std::size_t line = 0; line < 100; ++line) {
            char text[80] = {};
            encodeLine(reinterpret_cast<const unsigned char*>(bytes.data()) + 45 * line, 45, *alphabet, text);
            unsigned char fast[64];
            if (!decodeFullLineSimd(text + 1, xx, fast)) GTEST_SKIP() << "no SSSE3 here";
            ASSERT_EQ(std::string(reinterpret_cast<char*>(fast), 45), bytes.substr(45 * line, 45));
            // Spaces stand for zero values; any character outside the alphabet refuses the line.
            text[7] = ' ';
            EXPECT_TRUE(decodeFullLineSimd(text + 1, xx, fast)) << (xx ? "xx" : "uu") << " line " << line;
            for (char bad : {'a', '{', '\x80', '\t'}) {
                if (alphabet->contains(static_cast<unsigned char>(bad))) continue;
                text[1 + static_cast<std::size_t>(line) % 60] = bad;
                EXPECT_FALSE(decodeFullLineSimd(text + 1, xx, fast)) << int(bad) << " at " << line % 60;
                encodeLine(reinterpret_cast<const unsigned char*>(bytes.data()) + 45 * line, 45, *alphabet, text);
            }
        }
    }
}

TEST(PathParts, SplitsDosAndHostPaths) {
    struct Case {
        const char* path;
        const char *drive, *directory, *name, *extension;
    } cases[] = {
        {"C:\\DOCS\\REPORT.DOC", "C:", "\\DOCS\\", "REPORT", ".DOC"},
        {"/home/me/report.tar.gz", "", "/home/me/", "report.tar", ".gz"},
        {"REPORT", "", "", "REPORT", ""},
        {"a:x.y", "a:", "", "x", ".y"},
        {"C:\\OUT\\", "C:", "\\OUT\\", "", ""},
        {"/home/me/.profile", "", "/home/me/", ".profile", ""},
        {"dir.d/file", "", "dir.d/", "file", ""},
        {"C:/mixed\\seps/F.TXT", "C:", "/mixed\\seps/", "F", ".TXT"},
    };
    for (const Case& c : cases) {
        PathParts p = PathParts::split(c.path);
        EXPECT_EQ(p.drive, c.drive) << c.path;
        EXPECT_EQ(p.directory, c.directory) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.extension, c.extension) << c.path;
        EXPECT_EQ(p.join(), c.path);
    }
}

TEST(Naming, OutputNameTakesMissingPartsFromTheInput) {
    struct Case {
        const char *current, *input;
        int part;
        std::uint8_t type;
        const char* expected;
    } cases[] = {
        {"", "C:\\DOCS\\REPORT.DOC", 0, 0, "C:\\DOCS\\REPORT.UUE"},
        {"", "C:\\DOCS\\REPORT.DOC", 0, 1, "C:\\DOCS\\REPORT.XXE"},
        {"", "C:\\DOCS\\REPORT.DOC", 0, 2, "C:\\DOCS\\REPORT.UUE"},
        {"D:\\OUT\\", "C:\\DOCS\\REPORT.DOC", 0, 0, "D:\\OUT\\REPORT.UUE"},
        {"MAIL.TXT", "C:\\DOCS\\REPORT.DOC", 0, 0, "C:\\DOCS\\MAIL.TXT"},
        {"", "C:\\DOCS\\REPORT.DOC", 1, 0, "C:\\DOCS\\REPOR1.UUE"},
        {"", "/home/me/notes", 1, 1, "/home/me/note1.XXE"},
        {"/tmp/out/", "/home/me/.profile", 0, 0, "/tmp/out/.profile.UUE"},
        {"C:\\DOCS\\REPOR9.UUE", "C:\\DOCS\\REPORT.DOC", 10, 0, "C:\\DOCS\\REPO10.UUE"},
        {"C:\\DOCS\\REPO99.UUE", "C:\\DOCS\\REPORT.DOC", 100, 0, "C:\\DOCS\\REP100.UUE"},
        {"AB", "X.DOC", 10, 0, "10.UUE"},
        {"ABC", "X.DOC", 100, 0, "100.UUE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeOutputName(c.current, c.input, c.part, c.type), c.expected) << c.current << " | " << c.input;
}

TEST(Naming, PartsNumberInPlaceAndReadBackTheSameWay) {
    // Encoding numbers each part from the previous one's name; decoding finds the next part from
    // the one just read. Both must walk the same sequence.
    std::string name = makeOutputName("", "C:\\DOCS\\REPORT.DOC", 1, 0);
    std::vector<std::string> names{name};
    for (int part = 2; part <= 101; ++part) {
        std::string encoded = makeOutputName(name, "C:\\DOCS\\REPORT.DOC", part, 0);
        EXPECT_EQ(nextPartName(name), encoded) << "after " << name;
        name = encoded;
        names.push_back(name);
    }
    EXPECT_EQ(names[0], "C:\\DOCS\\REPOR1.UUE");
    EXPECT_EQ(names[8], "C:\\DOCS\\REPOR9.UUE");
    EXPECT_EQ(names[9], "C:\\DOCS\\REPO10.UUE");
    EXPECT_EQ(names[98], "C:\\DOCS\\REPO99.UUE");
    EXPECT_EQ(names[99], "C:\\DOCS\\REP100.UUE");
    EXPECT_EQ(names[100], "C:\\DOCS\\REP101.UUE");
    // A first file without a number is followed by part 1.
    EXPECT_EQ(nextPartName("C:\\DOCS\\REPORT.UUE"), "C:\\DOCS\\REPOR1.UUE");
    EXPECT_EQ(nextPartName("/tmp/x/Report.uue"), "/tmp/x/Repor1.uue");
    EXPECT_EQ(nextPartName("A1234.UUE"), "A1235.UUE");
    EXPECT_EQ(nextPartName("R999.UUE"), "1000.UUE");
}

TEST(Naming, PartsPast999KeepTheirLengthAndReadBack) {
    std::string name = makeOutputName("", "REPORT.DOC", 1, 0);
    std::map<int, std::string> seen;
    for (int part = 2; part <= 10001; ++part) {
        std::string encoded = makeOutputName(name, "REPORT.DOC", part, 0);
        ASSERT_EQ(nextPartName(name), encoded) << "after " << name;
        name = encoded;
        seen[part] = name;
    }
    EXPECT_EQ(seen[999], "REP999.UUE");
    EXPECT_EQ(seen[1000], "RE1000.UUE");
    EXPECT_EQ(seen[1001], "RE1001.UUE");
    EXPECT_EQ(seen[1300], "RE1300.UUE");
    EXPECT_EQ(seen[1999], "RE1999.UUE");
    EXPECT_EQ(seen[2000], "RE2000.UUE");
    EXPECT_EQ(seen[9999], "RE9999.UUE");
    EXPECT_EQ(seen[10000], "R10000.UUE");
    EXPECT_EQ(seen[10001], "R10001.UUE");
    // Leading zeros of a longer run of digits stay.
    EXPECT_EQ(nextPartName("X0999.UUE"), "X1000.UUE");
}

class FindInput : public ScratchDir {};

TEST_F(FindInput, AppendsExtensionsOnlyToPathsWithoutAPeriod) {
    auto touch = [](const char* name) { test::writeFile(name, "x"); };
    std::filesystem::create_directory("MY.DIR");
    touch("REPORT.UUE");
    touch("REPORT.XXE");
    touch("MY.DIR/REPORT");
    touch("ONLYXX.XXE");

    EXPECT_EQ(findInputFile("REPORT", 0), "REPORT.UUE");
    EXPECT_EQ(findInputFile("REPORT", 1), "REPORT.XXE");
    EXPECT_EQ(findInputFile("REPORT", 2), "REPORT.XXE");
    EXPECT_EQ(findInputFile("ONLYXX", 0), "ONLYXX.XXE");
    std::filesystem::remove("REPORT.XXE");
    // Type 1 and 2 never try .UUE.
    EXPECT_EQ(findInputFile("REPORT", 2), std::nullopt);
    EXPECT_EQ(findInputFile("REPORT", 1), std::nullopt);
    // A period anywhere, a directory's included, means the path is used unchanged.
    EXPECT_EQ(findInputFile("MY.DIR/REPORT", 0), "MY.DIR/REPORT");
    EXPECT_EQ(findInputFile("REPORT.UUE", 1), "REPORT.UUE");
    EXPECT_EQ(findInputFile("MISSING.UUE", 0), std::nullopt);
}

class TextReading : public ScratchDir {
protected:
    std::vector<TextPiece> pieces;
    std::vector<std::string> texts;
    void read(const std::string& content) {
        test::writeFile("t.txt", content);
        ASSERT_TRUE(reader.open("t.txt"));
        TextPiece p;
        while (reader.next(p)) {
            pieces.push_back(p);
            texts.emplace_back(p.text);
        }
    }
    TextReader reader;
};

TEST_F(TextReading, CrLfIsOneLineEndALoneCrAnotherAndCtrlZEndsTheFile) {
    read("one\r\ntwo\nthree\rfour\r\n\r\ntwice\r\r\nlast\x1A" "after\r\n");
    ASSERT_EQ(texts, (std::vector<std::string>{"one", "two", "three", "four", "", "twice", "last"}));
    EXPECT_TRUE(pieces[0].lineEnd);
    EXPECT_TRUE(pieces[2].lineEnd);
    EXPECT_TRUE(pieces[3].lineEnd);
    EXPECT_FALSE(pieces[6].lineEnd); // the text ends without a line end
    EXPECT_FALSE(pieces[6].cut);
}

TEST_F(TextReading, LongLinesArriveInPiecesOf62Characters) {
    std::string full = "M" + std::string(60, 'A');         // 61 characters + line end = 62
    std::string longer = std::string(62, 'B') + "\r\n";    // 62 characters + line end
    std::string veryLong = std::string(130, 'C') + "\n";
    read(full + "\r\n" + longer + veryLong);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], full);
    EXPECT_TRUE(pieces[0].lineEnd);
    EXPECT_EQ(texts[1], std::string(62, 'B'));
    EXPECT_TRUE(pieces[1].cut);
    EXPECT_EQ(texts[2], ""); // the line end that did not fit is a line of its own
    EXPECT_TRUE(pieces[2].lineEnd);
    EXPECT_EQ(texts[3], std::string(62, 'C'));
    EXPECT_EQ(texts[4], std::string(62, 'C'));
    EXPECT_EQ(texts[5], "CCCCCC");
    EXPECT_TRUE(pieces[5].lineEnd);
}

TEST_F(TextReading, RestOfALongBeginLineIsJoined) {
    std::string name(80, 'n');
    test::writeFile("t.txt", "begin 644 " + name + "\r\nnext\r\n");
    ASSERT_TRUE(reader.open("t.txt"));
    TextPiece p;
    ASSERT_TRUE(reader.next(p));
    ASSERT_TRUE(p.cut);
    std::string line(p.text);
    EXPECT_TRUE(reader.appendRestOfLine(line, 4096));
    EXPECT_EQ(line, "begin 644 " + name);
    ASSERT_TRUE(reader.next(p));
    EXPECT_EQ(p.text, "next");
}

TEST_F(TextReading, LineOverTheLimitIsReadAndDroppedNotKept) {
    test::writeFile("t.txt", "begin 644 " + std::string(100000, 'n') + "\r\nnext\r\n");
    ASSERT_TRUE(reader.open("t.txt"));
    TextPiece p;
    ASSERT_TRUE(reader.next(p));
    std::string line(p.text);
    EXPECT_FALSE(reader.appendRestOfLine(line, 4096));
    EXPECT_LE(line.size(), 4096u);
    ASSERT_TRUE(reader.next(p));
    EXPECT_EQ(p.text, "next");
}

TEST(BeginLine, NamesTheThirdWordAndOnlyAPlainName) {
    struct Case {
        const char* line;
        std::optional<std::string> name;
    } cases[] = {
        {"begin 644 REPORT.DOC", "REPORT.DOC"},
        {"begin   644    spaced", "spaced"},
        // Only "begin", blanks, an octal mode and blanks introduce a name; prose is text.
        {"beginning of the text", std::nullopt},
        {"beginners are welcome here", std::nullopt},
        {"begin at 9 welcome", std::nullopt},
        {"begin 8 welcome", std::nullopt},
        {"begin 64x welcome", std::nullopt},
        {"begin644 welcome", std::nullopt},
        {"begin 644welcome", std::nullopt},
        {"begin\t644 welcome", std::nullopt},
        {"begin 0 zero", "zero"},
        {"begin 0644 four", "four"},
        {"begin 644 my file.txt", "my"},
        {"begin 644 tab\there", "tab\there"},
        {"begin 644 name\r", "name"},
        {"Begin 644 X", std::nullopt},
        {"BEGIN 644 X", std::nullopt},
        {"begin 644", std::nullopt},
        {"begin", std::nullopt},
        // Whatever path a line names, only its last component is written, in the current directory.
        {"begin 644 ../escape.bin", "escape.bin"},
        {"begin 644 /etc/passwd", "passwd"},
        {"begin 644 C:\\WINDOWS\\WIN.INI", "WIN.INI"},
        {"begin 644 C:AUTOEXEC.BAT", "AUTOEXEC.BAT"},
        {"begin 644 sub/dir/x.bin", "x.bin"},
        {"begin 644 ..", std::nullopt},
        {"begin 644 dir/..", std::nullopt},
        {"begin 644 .", std::nullopt},
        {"begin 644 dir/", std::nullopt},
        {"begin 644 C:", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(beginLineName(c.line), c.name) << c.line;
}

int decodeText(LineDecoder& d, std::string_view text, std::string* bytes = nullptr) {
    unsigned char out[LineDecoder::kMaxBytes];
    int n = d.decode({text, true, false}, out);
    if (bytes && n > 0) bytes->assign(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
    return n;
}

TEST(LineDecoding, ConvertsDataLinesAndRejectsOthers) {
    LineDecoder uu(TypeUU);
    std::string bytes;
    EXPECT_EQ(decodeText(uu, "#0V%T", &bytes), 3);
    EXPECT_EQ(bytes, "Cat");
    // Spaces stand for the grave accent.
    EXPECT_EQ(decodeText(uu, "!0P  ", &bytes), 1);
    EXPECT_EQ(bytes, "C");
    EXPECT_EQ(decodeText(uu, "!0P``", &bytes), 1);
    EXPECT_EQ(bytes, "C");
    EXPECT_EQ(decodeText(uu, "`"), 0);
    EXPECT_EQ(decodeText(uu, " "), 0);
    EXPECT_EQ(decodeText(uu, ""), LineDecoder::kNonData); // nothing but a line end
    EXPECT_EQ(decodeText(uu, "end"), LineDecoder::kNonData);
    EXPECT_EQ(decodeText(uu, "#0V%Tx"), LineDecoder::kNonData); // every character must convert
    // A length above 45 writes that many bytes; those past the line's characters are zero.
    EXPECT_EQ(decodeText(uu, "N0V%T", &bytes), 46);
    EXPECT_EQ(bytes, std::string("Cat") + std::string(43, '\0'));
    EXPECT_EQ(decodeText(uu, "_", &bytes), 63);
    EXPECT_EQ(bytes, std::string(63, '\0'));

    LineDecoder xx(TypeXX);
    EXPECT_EQ(decodeText(xx, "1Eq3o", &bytes), 3);
    EXPECT_EQ(bytes, "Cat");
    EXPECT_EQ(decodeText(xx, "+"), 0);
    // In XX "end" is data: "e" is a length character (42).
    EXPECT_EQ(decodeText(xx, "end"), 42);
    EXPECT_EQ(decodeText(xx, "#0V%T"), LineDecoder::kNonData);
}

TEST(LineDecoding, CutPieceLosesItsLastCharacterAndAnUnendedLastLineKeepsIt) {
    LineDecoder uu(TypeUU);
    unsigned char out[LineDecoder::kMaxBytes];
    // The last character of a cut piece counts as a space: here it would not convert otherwise.
    EXPECT_EQ(uu.decode({"#0V%Tx", false, true}, out), 3);
    // A last line without a line end keeps all its characters.
    ASSERT_EQ(uu.decode({"#0V%T", false, false}, out), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "Cat");
}

TEST(LineDecoding, AutoDetectDecidesOnTheFirstLineThatTells) {
    const std::string uuFull = "-" + std::string("0123456789ABCDEFGHIJ"); // 13 bytes in UU: 21 characters
    const struct Case {
        std::string line;
        bool held;
        std::uint8_t codec;
    } cases[] = {
        {"end{", false, TypeAutoDetect},  // "{" is in neither alphabet
        {"1Eq3`", false, TypeAutoDetect}, // "q" is only XX, "`" only UU
        {"   ", false, TypeAutoDetect},   // only spaces
        {"1Eq3o", false, TypeXX},         // a lowercase letter
        {"1Eq3o+", false, TypeXX},        // whatever its last character
        {"#0V%T", false, TypeUU},         // "#" and "%" only UU
        // Shared characters only: the length character that matches the line's length decides.
        {"+", false, TypeXX},     // XX's zero-length line; in UU "+" would be 11 bytes
        {"0EE++", false, TypeXX}, // 2 bytes in XX: five characters
        {"0EE++-", false, TypeXX}, // one character more is allowed
        {uuFull, false, TypeUU},
        {"2AB", true, TypeAutoDetect}, // fits neither: held for a later line
    };
    for (const Case& c : cases) {
        LineDecoder d(TypeAutoDetect);
        EXPECT_EQ(d.holdUndecided({c.line, true, false}, false), c.held) << c.line;
        EXPECT_EQ(d.codec(), c.codec) << c.line;
    }

    // Held lines wait for the line that tells, and come back in order.
    LineDecoder d(TypeAutoDetect);
    EXPECT_TRUE(d.holdUndecided({"2AB", true, false}, false));
    EXPECT_TRUE(d.holdUndecided({"3CD", true, false}, false));
    EXPECT_FALSE(d.holdUndecided({"+", true, false}, false));
    EXPECT_EQ(d.codec(), TypeXX);
    EXPECT_EQ(d.takeHeld(), (std::vector<std::string>{"2AB", "3CD"}));
    std::string bytes;
    EXPECT_EQ(decodeText(d, "#0V%T"), LineDecoder::kNonData); // decided once for good

    // Where nothing tells, the name decides; so it does when the held lines reach their bound.
    for (bool xxName : {false, true}) {
        LineDecoder byName(TypeAutoDetect);
        EXPECT_TRUE(byName.holdUndecided({"2AB", true, false}, xxName));
        byName.settle(xxName);
        EXPECT_EQ(byName.codec(), xxName ? TypeXX : TypeUU);
        LineDecoder bounded(TypeAutoDetect);
        for (std::size_t i = 0; i < LineDecoder::kMaxHeld; ++i) ASSERT_TRUE(bounded.holdUndecided({"2AB", true, false}, xxName));
        EXPECT_FALSE(bounded.holdUndecided({"2AB", true, false}, xxName));
        EXPECT_EQ(bounded.codec(), xxName ? TypeXX : TypeUU);
        EXPECT_EQ(bounded.takeHeld().size(), LineDecoder::kMaxHeld);
    }
}

} // namespace
} // namespace linepak
