/*
 * Checks the joining of split mail files: numbered pieces of one file, UUE parts, plain texts and
 * MIME messages. The tests write small inputs into the scratch directory `dir`, call the merge
 * there and compare the returned value or the bytes of the output. For pieces the path has
 * separate stages: read the headers, list the problems, put the names in number order, merge. UUE,
 * text and MIME parts go in as listed, and their results land in merged.uue, merged.txt and
 * merged.mme.
 */
#include "mailtools/merges.h"

#include "mail_test_support.h"
#include "mailtools/breakup.h"

namespace mailtools::testing {
namespace {

class PieceMergeTest : public ScratchTest {
protected:
    // Pieces of `source` with the given numbers, each holding "<n>" as its data, written as piece
    // files named FILE1, FILE2, ... in list order.
    Names pieces(const std::string& source, std::vector<int> numbers) {
        Names names;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::string name = "FILE" + std::to_string(i + 1);
            // The piece listed last gets a "~", the surplus byte that a merge drops from the end.
            // For {2, 1} the files hold "<2>" and "<1>~" after their headers.
            write(dir / name, pieceHeader(source, numbers[i]) + "<" + std::to_string(numbers[i]) + ">" +
                                  (i + 1 == numbers.size() ? "~" : ""));
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(PieceMergeTest, ReadsTheWholeNameFromHeaderLineTwo) {
    // The name has blanks, a comma and a "Part 2 Of" of its own, so a reader that stops at a blank
    // or takes the first number fails here: the number must be 12, not 2.
    write(dir / "P", pieceHeader("My Report, Final Part 2 Of It.zip", 12) + "data");
    const auto header = readPieceHeader(dir / "P");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->source, "MY REPORT, FINAL PART 2 OF IT.ZIP");
    EXPECT_EQ(header->number, 12);
    EXPECT_EQ(read(dir / "P").substr(static_cast<std::size_t>(header->dataOffset)), "data");
    EXPECT_TRUE(startsAsPieces(dir / "P"));
    write(dir / "Q", "begin 644 x\r\n");
    EXPECT_FALSE(startsAsPieces(dir / "Q"));
    EXPECT_FALSE(readPieceHeader(dir / "Q").has_value());
    EXPECT_FALSE(startsAsPieces(dir / "missing"));
}

TEST_F(PieceMergeTest, ASourceNameNeverLeavesTheDirectory) {
    // Both kinds of slash separate directories, and just the last component is kept, in capitals.
    // A name of ".." leaves nothing usable and gives no source.
    write(dir / "A", pieceHeader("..\\..\\etc/passwd", 1) + "x~");
    EXPECT_EQ(pieceSource(dir, "A"), "PASSWD");
    write(dir / "B", pieceHeader("..", 1) + "x~");
    EXPECT_EQ(pieceSource(dir, "B"), std::nullopt);
    // An existing file of another case is the one that is meant.
    write(dir / "C", pieceHeader("report.zip", 1) + "x~");
    write(dir / "report.zip", "old");
    EXPECT_EQ(pieceSource(dir, "C"), "report.zip");
}

TEST_F(PieceMergeTest, ASetInOrderHasNoProblems) {
    EXPECT_TRUE(pieceProblems(dir, pieces("R.ZIP", {1, 2, 3})).empty());
}

TEST_F(PieceMergeTest, NamesWhatIsWrongWithASet) {
    const struct {
        std::vector<int> numbers;
        std::vector<std::string> problems;
        std::string inNumberOrder;  // the merge of the pieces in number order
    } cases[] = {
        {{2, 1, 3}, {"not listed in number order"}, "<1><2><3>"},
        {{1, 3}, {"missing: piece 2"}, "<1><3>"},
        {{1, 2, 2, 3}, {"listed more than once: piece 2"}, "<1><2><3>"},
        {{3, 2, 2}, {"missing: piece 1", "listed more than once: piece 2", "not listed in number order"}, "<2><3>"},
    };
    for (const auto& c : cases) {
        // Equal neighbours do not count as out of order, so {1, 2, 2, 3} reports the duplicate
        // alone. Gaps are counted from piece 1, which is why {3, 2, 2} misses piece 1. Neither
        // problem stops the merge below.
        const Names names = pieces("R.ZIP", c.numbers);
        EXPECT_EQ(pieceProblems(dir, names), c.problems);
        const Names ordered = inNumberOrder(dir, names);
        ASSERT_TRUE(mergePieces(dir, ordered, "OUT"));
        // The surplus byte is the last byte of the last piece in the new order, which need not hold one.
        std::string merged = read(dir / "OUT");
        // For {3, 2, 2} the "~" sits in the second copy of piece 2, which is left out, so the
        // merge ends with piece 3 and loses its ">". The last character is therefore not compared.
        EXPECT_EQ(merged.substr(0, c.inNumberOrder.size() - 1), c.inNumberOrder.substr(0, c.inNumberOrder.size() - 1));
        // The next case reuses the names FILE1, FILE2 and so on, and may have fewer of them.
        for (const std::string& name : names) fs::remove(dir / name);
    }
}

TEST_F(PieceMergeTest, PiecesOfTwoSourcesAndFilesThatAreNoPiece) {
    Names names = pieces("R.ZIP", {1});
    write(dir / "OTHER", pieceHeader("S.ZIP", 2) + "x~");
    write(dir / "TEXT", "hello");
    names.push_back("OTHER");
    names.push_back("TEXT");
    // Numbers are checked across both sources: 1 of R.ZIP and 2 of S.ZIP leave no gap, so nothing
    // is reported missing.
    EXPECT_EQ(pieceProblems(dir, names),
              (std::vector<std::string>{"not a piece: TEXT", "from more than one file: R.ZIP, S.ZIP"}));
}

TEST_F(PieceMergeTest, ListOrderIsMergedAsListed) {
    const Names names = pieces("R.ZIP", {2, 1});
    ASSERT_TRUE(mergePieces(dir, names, "R.ZIP"));
    EXPECT_EQ(read(dir / "R.ZIP"), "<2><1>");
}

TEST_F(PieceMergeTest, AFileThatIsNoPieceListedLastLeavesTheSurplusByteOut) {
    // The number order puts it last, and the list may too: the last piece is still the last.
    const Names names = pieces("R.ZIP", {1, 2});
    write(dir / "TEXT", "hello");
    const Names ordered = inNumberOrder(dir, {"TEXT", names[1], names[0]});
    ASSERT_EQ(ordered, (Names{names[0], names[1], "TEXT"}));
    ASSERT_TRUE(mergePieces(dir, ordered, "R.ZIP"));
    // TEXT adds nothing, and the "~" still comes off piece 2, the last real piece.
    EXPECT_EQ(read(dir / "R.ZIP"), "<1><2>");
}

class UuePartsTest : public ScratchTest {};

TEST_F(UuePartsTest, WithoutABeginLineLeavesAnEmptyOutput) {
    // Text with no begin line still creates merged.uue, with no bytes in it, and an empty list of
    // parts is accepted too.
    write(dir / "a.txt", "no encoded text\r\nMore of it\r\n");
    EXPECT_FALSE(mergeUueParts(dir, {"a.txt"}).beginLine.has_value());
    EXPECT_TRUE(fs::exists(dir / "merged.uue"));
    EXPECT_EQ(fs::file_size(dir / "merged.uue"), 0u);
    EXPECT_FALSE(mergeUueParts(dir, {}).beginLine.has_value());
}

TEST_F(UuePartsTest, SkipsMailHeadersAndEntersEachPartAtItsData) {
    const std::string full1(60, 'A'), full2(60, 'B'), full3(60, 'C');
    // The begin line starts in the middle of a text line, and the words before it must go. "Me..."
    // is as long as a full data line, M and 60 characters, yet it is expected to be dropped.
    write(dir / "p1", "Subject: file (1/2)\nHere it comes: begin 644 file.bin\nM" + full1 + "\nMe" + full1.substr(1) + "\n");
    // "Mary had a lamb" starts with M but is too short for a full line, while "Ma..." has the full
    // 61 characters and stays. Text after "end" is left out.
    write(dir / "p2", "Message-ID: <1@x>\nMary had a lamb\nM" + full2 + "\nMa" + full3.substr(1) +
                          "\n#86)C\n`\nend\nsignature\n");
    const UueMerge merged = mergeUueParts(dir, {"p1", "p2"});
    EXPECT_EQ(merged.beginLine, "begin 644 file.bin");
    EXPECT_EQ(lines(dir / "merged.uue"),
              (std::vector<std::string>{"begin 644 file.bin", "M" + full1, "M" + full2, "Ma" + full3.substr(1),
                                        "#86)C", "`", "end"}));
    // The parts have bare LF, the merge writes CR LF: 18 characters of begin line and 2 of line
    // end make 20.
    EXPECT_EQ(read(dir / "merged.uue").substr(0, 20), "begin 644 file.bin\r\n");
}

class TextAndMimeTest : public ScratchTest {};

TEST_F(TextAndMimeTest, TextFilesJoinLineByLineWithCrLf) {
    write(dir / "a.txt", "one\ntwo");
    write(dir / "b.txt", "three\r\n\r\nfour\n");
    write(dir / "empty.txt", "");
    mergeText(dir, {"a.txt", "empty.txt", "b.txt", "missing.txt"});
    // "two" gains the line end it lacked, the CR LF of b.txt is not doubled and its blank line
    // stays. The empty file adds no line, and the missing one is passed over.
    EXPECT_EQ(read(dir / "merged.txt"), "one\r\ntwo\r\nthree\r\n\r\nfour\r\n");
}

TEST_F(TextAndMimeTest, AMessageNeverSplitKeepsItsHeadersAndDropsThoseOfLaterParts) {
    const std::string b64a(72, 'a'), b64b(72, 'b'), b64c(72, 'c');
    write(dir / "1.mme", "From: me\nSubject: x\nContent-Type: application/octet-stream\n\n" + b64a + "\n" + b64b + "\n");
    // The headers of the second part go together with the blank line that ends them, so its data
    // follows the first part's without a gap. The short line "QUJD" and the closing boundary must
    // survive.
    write(dir / "2.mme", "From: me\nSubject: x (2)\n\n" + b64c + "\nQUJD\n\n--end--\n");
    mergeMime(dir, {"1.mme", "2.mme"});
    EXPECT_EQ(lines(dir / "merged.mme"),
              (std::vector<std::string>{"From: me", "Subject: x", "Content-Type: application/octet-stream", "", b64a, b64b,
                                        b64c, "QUJD", "", "--end--"}));
}

TEST_F(TextAndMimeTest, ThePartialEnvelopeOfASplitMessageGoes) {
    const std::string b64(72, 'a');
    // The outer headers end at the first blank line, and the folded "id" line goes with them; the
    // message inside supplies the headers that stay. Its boundary is "-", so the separator is
    // "---" and the closing line "-----", lines of dashes that must not be lost.
    write(dir / "1.mme", "Message-ID: <1>\nContent-Type: message/partial; number=1; total=2;\n\t id=\"x\"\n\n"
                         "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"-\"\n\n---\n\n" + b64 + "\n");
    write(dir / "2.mme", "Content-Type: message/partial; number=2; total=2;\n\n" + b64 + "\nQQ==\n\n-----\n");
    mergeMime(dir, {"1.mme", "2.mme"});
    EXPECT_EQ(lines(dir / "merged.mme"),
              (std::vector<std::string>{"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"-\"", "", "---",
                                        "", b64, b64, "QQ==", "", "-----"}));
}

}  // namespace
}  // namespace mailtools::testing
