#include "mailtools/breakup.h"

#include "basic/strings.h"
#include "mail_test_support.h"
#include "mailtools/merges.h"

namespace mailtools::testing {
namespace {

TEST(PieceNames, KeepTheStemAndNumberPastNinetyNine) {
    const struct {
        const char* source;
        std::int64_t number;
        const char* name;
    } cases[] = {
        {"REPORT.ZIP", 1, "REPORT.#01"}, {"REPORT.ZIP", 9, "REPORT.#09"},  {"REPORT.ZIP", 10, "REPORT.#10"},
        {"REPORT.ZIP", 99, "REPORT.#99"}, {"REPORT.ZIP", 100, "REPORT.#100"}, {"README", 2, "REA#02"},
        {"my long report.tar.gz", 3, "my long report.tar#03"}, {"AB", 1, "#01"},
    };
    for (const auto& c : cases) EXPECT_EQ(pieceName(c.source, c.number), c.name) << c.source << " " << c.number;
}

TEST(PieceNames, HeaderLinesNameTheSourceInCapitals) {
    EXPECT_EQ(pieceHeader("report.zip", 3),
              std::string("<>This file was partitioned using RUVERIzurev\r\n<>REPORT.ZIP Part 3\r\n") + '\0');
    // Header line 2 is one byte longer from piece 10 on.
    EXPECT_EQ(pieceHeader("report.zip", 10).size(), pieceHeader("report.zip", 9).size() + 1);
}

// The piece sizes as the breakup loop makes them, one block or byte at a time.
std::vector<std::int64_t> simulated(std::int64_t size, std::int64_t target, std::size_t length) {
    const std::int64_t enough = target - 58 - static_cast<std::int64_t>(length);
    std::vector<std::int64_t> sizes;
    std::int64_t read = 0, count = 0;
    while (read < size) {
        const std::int64_t unit = size - read > 500 ? 500 : 1;
        read += unit;
        count += unit;
        if (count >= enough) {
            sizes.push_back(count);
            count = 0;
        }
    }
    sizes.push_back(count);
    return sizes;
}

TEST(PieceSizes, FollowTheBlockRule) {
    // 100,000 bytes at 27000 with a 10-character name: three pieces of 54 blocks, then the rest.
    EXPECT_EQ(pieceSizes(100000, 27000, 10), (std::vector<std::int64_t>{27000, 27000, 27000, 19000}));
    // A target of 0 (an answer such as "abc"): every block and every single byte is a piece.
    const std::vector<std::int64_t> each = pieceSizes(1700, 0, 10);
    EXPECT_EQ(each.size(), 3u + 200u + 1u);  // three blocks, then 200 single bytes
    EXPECT_EQ(each.front(), 500);
    EXPECT_EQ(each[3], 1);
    EXPECT_EQ(each.back(), 0);  // the piece started after the last byte holds only the surplus byte
    const struct {
        std::int64_t size, target;
        std::size_t length;
    } cases[] = {{100000, 27000, 10}, {1, 1, 1},      {501, 560, 2},     {1000, 1558, 0},  {123457, 5000, 30},
                 {600000, 27000, 64}, {30001, 1068, 10}, {999, 700, 100}, {77777, 27000, 1}, {250000, 2400, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(pieceSizes(c.size, c.target, c.length), simulated(c.size, c.target, c.length))
            << c.size << " " << c.target << " " << c.length;
}

class BreakupTest : public ScratchTest {};

TEST_F(BreakupTest, MakesTheFourPiecesOfTheExample) {
    const std::string data = randomBytes(100000, 1);
    write(dir / "REPORT.ZIP", data);
    const BreakupResult result = breakup(dir, "REPORT.ZIP", 27000);
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.pieces, 4);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(fs::file_size(dir / pieceName("REPORT.ZIP", i)), 27000u + 69u);
    EXPECT_EQ(fs::file_size(dir / "REPORT.#04"), 19000u + 70u);
    EXPECT_FALSE(fs::exists(dir / "REPORT.#05"));
    const std::string second = read(dir / "REPORT.#02");
    EXPECT_EQ(second.substr(47, 21), "<>REPORT.ZIP Part 2\r\n");
    EXPECT_EQ(second.substr(69), data.substr(27000, 27000));
}

TEST_F(BreakupTest, LeavesASmallerFileAlone) {
    write(dir / "SMALL.TXT", "tiny");
    const BreakupResult result = breakup(dir, "SMALL.TXT", 27000);
    EXPECT_TRUE(result.tooSmall);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(BreakupTest, ReportsAMissingFileAndAPieceThatCannotBeWritten) {
    EXPECT_EQ(breakup(dir, "NONE.ZIP", 1000).errors, std::vector<std::string>{"File not found"});
    write(dir / "REPORT.ZIP", randomBytes(5000, 2));
    fs::create_directory(dir / "REPORT.#02");  // a directory where piece 2 goes
    // Pieces of 1,000 data bytes: five, and a sixth with only the surplus byte.
    const BreakupResult result = breakup(dir, "REPORT.ZIP", 1068);
    EXPECT_EQ(result.pieces, 5);
    EXPECT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "REPORT.#02"));
}

const std::string kLongName = std::string(230, 'n') + " long.data";

TEST_F(BreakupTest, BreakupThenMergeRebuildsTheFile) {
    // Pieces of 500 data bytes: the target is 500 + 58 + the name's length. A breakup always makes
    // at least two pieces (the one that fills is followed by one more), and the last may hold
    // nothing but its surplus byte.
    const struct {
        const char* name;
        std::int64_t pieces;
        std::int64_t rest;  // data bytes in the last piece
    } cases[] = {
        {"TWO.BIN", 2, 200},     {"THREE.BIN", 3, 0},   {"NINE.ZIP", 9, 1},
        {"TEN.ZIP", 10, 499},    {"TWELVE.ZIP", 12, 0}, {"report with blanks.doc", 99, 77},
        {"a rather long file name of the present day, with blanks.tar.gz", 150, 250},
        // 240 characters: the temporary names must fit wherever the pieces' names fit.
        {kLongName.c_str(), 3, 40},
    };
    unsigned seed = 10;
    for (const auto& c : cases) {
        const std::string name = c.name;
        const std::int64_t target = 500 + 58 + static_cast<std::int64_t>(name.size());
        const std::string data = randomBytes(static_cast<std::size_t>((c.pieces - 1) * 500 + c.rest), ++seed);
        const fs::path here = dir / std::to_string(seed);
        write(here / name, data);
        const BreakupResult result = breakup(here, name, target);
        ASSERT_TRUE(result.errors.empty()) << name;
        ASSERT_EQ(result.pieces, c.pieces) << name;
        Names pieces;
        for (std::int64_t i = 1; i <= result.pieces; ++i) pieces.push_back(pieceName(name, i));
        EXPECT_TRUE(pieceProblems(here, pieces).empty()) << name;
        fs::remove(here / name);
        const std::optional<std::string> source = pieceSource(here, pieces.front());
        ASSERT_EQ(source, basic::UCase(name));
        ASSERT_TRUE(mergePieces(here, pieces, *source)) << name;
        EXPECT_EQ(read(here / *source), data) << name << " from " << result.pieces << " pieces";
        // The pieces and the merged file, nothing left over.
        EXPECT_EQ(std::distance(fs::directory_iterator(here), fs::directory_iterator()), c.pieces + 1) << name;
    }
}

TEST_F(BreakupTest, OnePieceMergesToItsData) {
    write(dir / "ONE.#01", pieceHeader("one.bin", 1) + "the data" + "~");
    ASSERT_EQ(pieceSource(dir, "ONE.#01"), "ONE.BIN");
    ASSERT_TRUE(mergePieces(dir, {"ONE.#01"}, "ONE.BIN"));
    EXPECT_EQ(read(dir / "ONE.BIN"), "the data");
}

}  // namespace
}  // namespace mailtools::testing
