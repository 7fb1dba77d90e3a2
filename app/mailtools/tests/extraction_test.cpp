/*
 * Checks how UU texts are taken out of a log, how the mail tools name their outputs and build
 * their command lines, and how texts with lone CR line ends are read. The extraction cases write a
 * small log into the scratch directory, run extractFromLog on it and compare the files it made.
 * Where real coding matters, the text comes from the system's uuencode and goes back through
 * uudecode, so both programs must be installed. LoneCrTest builds on ExtractionTest for its
 * encoded() helper and runs the merges on the same kind of text.
 */
#include <algorithm>

#include "mailtools/extraction.h"

#include "mail_test_support.h"
#include "mailtools/mail_commands.h"
#include "mailtools/merges.h"

namespace mailtools::testing {
namespace {

TEST(ExtractedNames, RunThroughTheLettersAndThenPairsOfThem) {
    // The count has no zero digit: 26 is Z and 27 is AA. 702 = 26 + 26 * 26 is thus the last pair,
    // ZZ, and 703 the first name of three letters.
    const std::pair<std::int64_t, const char*> cases[] = {{1, "A.uue"},  {2, "B.uue"},  {26, "Z.uue"},  {27, "AA.uue"},
                                                          {52, "AZ.uue"}, {53, "BA.uue"}, {702, "ZZ.uue"}, {703, "AAA.uue"}};
    for (const auto& [n, name] : cases) EXPECT_EQ(extractedName(n), name) << n;
}

TEST(MailCommands, CommandLinesAndTexts) {
    EXPECT_EQ(selectedPath("C:\\", "NAME.EXT"), "C:\\NAME.EXT");
    EXPECT_EQ(selectedPath("C:\\MAIL", "NAME.EXT"), "C:\\MAIL\\NAME.EXT");
    EXPECT_EQ(uueEncodeCommand("C:\\Kvprog\\System", "C:\\NAME.EXT"), "C:\\Kvprog\\System\\ziridev \"$%C:\\NAME.EXT\"");
    EXPECT_EQ(uueDecodeCommand("C:\\Kvprog\\System", "C:\\A.UUE"), "C:\\Kvprog\\System\\ziridev \"C:\\A.UUE\"");
    EXPECT_EQ(mimeEncodeCommand("REPORT.DOC"), "mpack -s \"REPORT.DOC\" -o \"REPORT.mme\" \"REPORT.DOC\"");
    // The last three characters give way to mme whether or not they are an extension: README loses
    // its DME and becomes REAmme.
    EXPECT_EQ(mimeEncodeOutput("README"), "REAmme");
    // Each name is one word of the command line, a double quote in it doubled.
    EXPECT_EQ(mimeEncodeCommand("my notes.txt"), "mpack -s \"my notes.txt\" -o \"my notes.mme\" \"my notes.txt\"");
    EXPECT_EQ(mimeDecodeCommand("Q\"w e.mme"), "munpack.exe \"Q\"\"w e.mme\"");
    EXPECT_EQ(mimeCreatedText("REPORT.mme"), "    REPORT.mme has been created.");
    EXPECT_EQ(beginLineShown("begin 644 REPORT.DOC"), " REPORT.DOC");
    EXPECT_EQ(beginLineShown(""), "");
    EXPECT_EQ(extractedText(3), "   Done. 3 files extracted.");
}

class ExtractionTest : public ScratchTest {
protected:
    // A UU text of `data` as GNU uuencode writes it, CR LF line ends.
    std::string encoded(const std::string& name, const std::string& data) {
        write(dir / "enc" / name, data);
        const fs::path out = dir / "enc" / (name + ".uu");
        // The name stands in single quotes for the shell, so it must not hold one itself.
        const int status = run(dir / "enc", {"sh", "-c", "uuencode '" + name + "' < '" + name + "' > '" + name + ".uu'"});
        EXPECT_EQ(status, 0);
        return crlf(read(out));
    }
};

TEST_F(ExtractionTest, ThreeFilesAmongChatterEachDecode) {
    // A full UU line carries 45 bytes: a makes 66 full lines and one of 30 bytes, b exactly 20
    // full lines, c a single short one.
    const std::string a = randomBytes(3000, 1), b = randomBytes(45 * 20, 2), c = randomBytes(10, 3);
    std::string log = "Welcome to the board\r\nMore chatter, with a comma\r\n";
    log += encoded("a.bin", a) + "Sum -r/size 123/456\r\nSum -r/size 123/456 again\r\nthird line\r\nNext message\r\n";
    // The three items after the end line still go to the file, an empty one included. "Mode of the
    // day" is the fourth and is dropped, although it starts with M like a data line.
    log += encoded("b.bin", b) + "Bye now\r\n\r\nsee you\r\nMode of the day\r\n";
    // A comma splits a line into two items, so the three items after this end line are "after c",
    // "one" and "two".
    log += encoded("c.bin", c) + "after c, one\r\ntwo\r\n";
    write(dir / "online.log", log);
    EXPECT_EQ(extractFromLog(dir / "online.log", dir), 3);
    for (const auto& [name, data] : {std::pair{"A.uue", a}, {"B.uue", b}, {"C.uue", c}}) {
        const fs::path decodeIn = dir / (std::string("out-") + name);
        fs::create_directories(decodeIn);
        fs::copy_file(dir / name, decodeIn / name);
        ASSERT_EQ(run(decodeIn, {"uudecode", name}), 0) << name;
    }
    EXPECT_EQ(read(dir / "out-A.uue" / "a.bin"), a);
    EXPECT_EQ(read(dir / "out-B.uue" / "b.bin"), b);
    EXPECT_EQ(read(dir / "out-C.uue" / "c.bin"), c);
    // A: its end line, only the second of the two "Sum" items (the third item is read and
    // dropped), then the second end line written when B begins.
    const std::vector<std::string> aLines = lines(dir / "A.uue");
    ASSERT_GE(aLines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(aLines.end() - 3, aLines.end()),
              (std::vector<std::string>{"end", "Sum -r/size 123/456 again", "end"}));
    const std::vector<std::string> bLines = lines(dir / "B.uue");
    EXPECT_EQ(std::vector<std::string>(bLines.end() - 5, bLines.end()),
              (std::vector<std::string>{"end", "Bye now", "", "see you", "end"}));
    const std::vector<std::string> cLines = lines(dir / "C.uue");
    EXPECT_EQ(std::vector<std::string>(cLines.end() - 4, cLines.end()),
              (std::vector<std::string>{"end", "after c", "one", "two"}));
}

TEST_F(ExtractionTest, LinesOfTheLogThatTheRulesSkipOrJoin) {
    const std::string full(60, 'A');
    write(dir / "A.uue", "kept from before\r\n");
    // The first three M lines are all 61 characters long, but those that go on with o or e are
    // skipped. The begin line after end counts as the first of the three items that follow, so it
    // opens no second file; the last M line comes after those items and is dropped.
    write(dir / "log", "beginning of the day\r\nM" + full + "\r\nMo" + full.substr(1) + "\r\nMe" + full.substr(1) +
                           "\r\n`\r\nend\r\nbegin 644 late\r\nx\r\ny\r\nM" + full + "\r\n");
    EXPECT_EQ(extractFromLog(dir / "log", dir), 1);
    EXPECT_EQ(lines(dir / "A.uue"),
              (std::vector<std::string>{"kept from before", "beginning of the day", "M" + full, "`", "end",
                                        "begin 644 late", "x", "y"}));
}

TEST_F(ExtractionTest, ALogThatEndsRightAfterAnEndLine) {
    // Only one item follows the end line, and it has no line end; the extraction must stop at the
    // end of the log with that item kept.
    write(dir / "log", "begin 644 f\n#86)C\n`\nend\nlast");
    EXPECT_EQ(extractFromLog(dir / "log", dir), 1);
    EXPECT_EQ(lines(dir / "A.uue"), (std::vector<std::string>{"begin 644 f", "#86)C", "`", "end", "last"}));
    write(dir / "log2", "begin 644 g\n`\nend");
    EXPECT_EQ(extractFromLog(dir / "log2", dir), 1);
    // The count starts at A in every log, and A.uue is appended to.
    EXPECT_FALSE(fs::exists(dir / "B.uue"));
    EXPECT_EQ(lines(dir / "A.uue"), (std::vector<std::string>{"begin 644 f", "#86)C", "`", "end", "last", "begin 644 g",
                                                              "begin 644 g", "`", "end"}));
}

TEST_F(ExtractionTest, OutputsOfTheSameDosNameInAnotherCaseAreTheOnesWritten) {
    write(dir / "a.uue", "kept from before\r\n");
    write(dir / "MERGED.TXT", "old");
    write(dir / "Merged.uue", "old");
    write(dir / "log", "begin 644 f\r\n`\r\nend\r\n");
    EXPECT_EQ(extractFromLog(dir / "log", dir), 1);
    EXPECT_EQ(lines(dir / "a.uue").front(), "kept from before");
    EXPECT_EQ(lines(dir / "a.uue").back(), "end");
    mergeText(dir, {"log"});
    EXPECT_EQ(read(dir / "MERGED.TXT"), "begin 644 f\r\n`\r\nend\r\n");
    mergeUueParts(dir, {"log"});
    EXPECT_EQ(read(dir / "Merged.uue"), "begin 644 f\r\n`\r\nend\r\n");
    mergeMime(dir, {"log"});
    EXPECT_TRUE(fs::exists(dir / "merged.mme"));
    // On a file system that tells case apart, a second file under the usual spelling would show
    // that the existing one was passed by.
    for (const char* second : {"A.uue", "merged.txt", "merged.uue"}) EXPECT_FALSE(fs::exists(dir / second)) << second;
}

TEST_F(ExtractionTest, MoreThanTwentySixFilesStayLetters) {
    std::string log;
    // The three dots use up the items read after each end line. Without them the next begin line
    // would be taken as one of those items and would start no new file.
    for (int i = 0; i < 28; ++i) log += "begin 644 f" + std::to_string(i) + "\n`\nend\n.\n.\n.\n";
    write(dir / "log", log);
    EXPECT_EQ(extractFromLog(dir / "log", dir), 28);
    EXPECT_TRUE(fs::exists(dir / "Z.uue"));
    EXPECT_TRUE(fs::exists(dir / "AA.uue"));
    EXPECT_TRUE(fs::exists(dir / "AB.uue"));
    EXPECT_EQ(lines(dir / "AB.uue").front(), "begin 644 f27");
}

TEST_F(ExtractionTest, TheBeginItemOfAFile) {
    write(dir / "x.uue", "Subject: hello, world\r\nbegin 644 REPORT.DOC\r\nM...\r\n");
    EXPECT_EQ(firstBeginItem(dir / "x.uue"), "begin 644 REPORT.DOC");
    write(dir / "y.txt", "nothing here\r\n");
    EXPECT_EQ(firstBeginItem(dir / "y.txt"), "");
    EXPECT_EQ(firstBeginItem(dir / "missing"), "");
    // A large file is looked through in blocks: a begin line across two of them is found.
    const std::size_t block = 1 << 20;
    // The line feed is at offset block - 3, so "be" are the last two bytes of the first block and
    // "gin" opens the next.
    write(dir / "large", std::string(block - 3, 'x') + "\nbegin 644 R.DOC\r\n");
    EXPECT_EQ(firstBeginItem(dir / "large"), "begin 644 R.DOC");
    // The comma within the quotes splits nothing, and neither begin here counts as a begin item.
    write(dir / "large", std::string(3 * block, 'x') + "\n\"quoted, begin\" begin");
    EXPECT_EQ(firstBeginItem(dir / "large"), "");
}

}  // namespace
}  // namespace mailtools::testing

namespace mailtools::testing {
namespace {

// Old Macintosh mail ends its lines in a CR alone. Every tool reads such a text line by line as
// it reads LF and CR LF texts.
class LoneCrTest : public ExtractionTest {
protected:
    // CR LF line ends without their LFs.
    static std::string crOnly(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }
    // copy_file fails when the target exists, so a file name can be given only once in a test. The
    // ASSERT leaves this helper alone; the calling test goes on.
    void expectDecodes(const std::string& file, const std::string& name, const std::string& data) {
        const fs::path in = dir / ("out-" + file);
        fs::create_directories(in);
        fs::copy_file(dir / file, in / file);
        ASSERT_EQ(run(in, {"uudecode", file}), 0) << file;
        EXPECT_TRUE(read(in / name) == data) << file;
    }
};

TEST_F(LoneCrTest, EndsALineForEveryTool) {
    const std::string a = randomBytes(3000, 11), b = randomBytes(700, 12);
    const std::string aText = crOnly(encoded("a.bin", a)), bText = crOnly(encoded("b.bin", b));
    write(dir / "mac.log", "Welcome, caller\rMessage 1\r" + aText + "x\ry\rz\rMore mail\r" + bText + "bye\r");
    EXPECT_EQ(extractFromLog(dir / "mac.log", dir), 2);
    expectDecodes("A.uue", "a.bin", a);
    expectDecodes("B.uue", "b.bin", b);
    EXPECT_EQ(lines(dir / "B.uue").back(), "bye");
    EXPECT_EQ(firstBeginItem(dir / "mac.log"), "begin 644 a.bin");

    // The text split in two parts joins into merged.uue.
    const std::size_t cut = aText.find('\r', aText.size() / 2) + 1;
    // The cut lies just after a CR near the middle, so the text is split between two lines. Two
    // CRs in a row make the empty line that ends each part's headers.
    write(dir / "p1", "Subject: a.bin (1/2)\r\r" + aText.substr(0, cut));
    write(dir / "p2", "Subject: a.bin (2/2)\r\r" + aText.substr(cut));
    EXPECT_EQ(mergeUueParts(dir, {"p1", "p2"}).beginLine, "begin 644 a.bin");
    fs::rename(dir / "merged.uue", dir / "merged-a.uue");
    expectDecodes("merged-a.uue", "a.bin", a);

    // Text: CR alone, CR LF with its CR and LF in different blocks of the reader, LF.
    const std::string longLine(65535, 'l');
    write(dir / "t1", "one\rtwo\r\rthree");
    // The 65,535 letters and the CR fill 64 KiB, so the LF is the first byte of the next block.
    // Taken as a line end of its own it would put an empty line before "four".
    write(dir / "t2", longLine + "\r\nfour\nfive\r");
    mergeText(dir, {"t1", "t2"});
    EXPECT_EQ(read(dir / "merged.txt"), "one\r\ntwo\r\n\r\nthree\r\n" + longLine + "\r\nfour\r\nfive\r\n");
}

}  // namespace
}  // namespace mailtools::testing
