/*
 * Pins down the exact texts that the chart, the printed output and the window title are made of.
 * The tallies are built by hand, so no directory is read. They are shown by Measure::Apparent,
 * which takes the bytes fields; the disk fields stay at 0. A change of wording, rounding or row
 * order shows up here as a failed comparison.
 */
#include "chart_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvgraph {
namespace {

// The cases sit on the edges: the singular at 1, the first separator at 1,000, a value beyond 32
// bits and the largest 64-bit one.
TEST(ChartText, SizesHaveThousandsSeparatorsAndAllSixtyFourBits) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1,000 bytes"},
        {1234567, "1,234,567 bytes"},
        {5'000'000'123, "5,000,000,123 bytes"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615 bytes"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeText(bytes), text);
}

// 2 of 3 is 66.67 and rounds up to 66.7, while 1 of 100,000 rounds down to 0.0. A whole of 0 must
// give 0.0% and not divide by zero. The huge pair catches arithmetic that multiplies the part in
// 64 bits before dividing, which would overflow.
TEST(ChartText, SharesAreRoundedToOneDecimal) {
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    const std::tuple<std::uint64_t, std::uint64_t, const char*> cases[] = {
        {1, 3, "33.3%"}, {2, 3, "66.7%"}, {3, 3, "100.0%"}, {0, 5, "0.0%"}, {0, 0, "0.0%"},
        {1, 1000, "0.1%"}, {1, 100000, "0.0%"}, {huge / 2, huge, "50.0%"},
    };
    for (const auto& [part, whole, text] : cases) EXPECT_EQ(shareText(part, whole), text) << part << "/" << whole;
}

TEST(ChartText, RowsGoLargestFirstWithTheirTextsAndNotes) {
    Tally tally;
    tally.entries = {
        {.name = "small", .kind = Entry::Kind::Directory, .bytes = 100},
        {.name = {}, .kind = Entry::Kind::FilesHere, .bytes = 300},
        {.name = "locked", .kind = Entry::Kind::Directory, .bytes = 0, .unreadable = true},
        {.name = "big", .kind = Entry::Kind::Directory, .bytes = 1500, .unreadableBelow = 2},
        {.name = "also-small", .kind = Entry::Kind::Directory, .bytes = 100},
        {.name = "half", .kind = Entry::Kind::Directory, .bytes = 0, .unreadable = true},
    };
    // The shares are taken of this total: 1500 of 2000 is 75.0% and 300 of 2000 is 15.0%.
    tally.counts.bytes = 2000;
    const auto rows = chartRows(tally, "C:\\DOCS", Measure::Apparent);
    ASSERT_EQ(rows.size(), 6u);
    // Equal sizes go by name: "also-small" comes before "small" at 100 bytes, and "half" before
    // "locked" at 0, though both pairs are listed the other way round above.
    const char* names[] = {"big", "(files in this directory)", "also-small", "small", "half", "locked"};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].name, names[i]);
    EXPECT_EQ(rows[0].size, "1,500 bytes");
    EXPECT_EQ(rows[0].share, "75.0%");
    EXPECT_EQ(rows[0].note, "2 directories below could not be read");
    EXPECT_EQ(rows[1].share, "15.0%");
    EXPECT_EQ(rows[1].note, "");
    EXPECT_EQ(rows[5].note, "could not be read");
    EXPECT_EQ(rows[5].size, "0 bytes");

    // Carries the same unreadable flag as "locked" above, but with 10 bytes counted, so the note
    // says "completely". With the flag off and one directory below, the note uses the singular.
    Tally partly;
    partly.entries = {{.name = "torn", .kind = Entry::Kind::Directory, .bytes = 10, .unreadable = true,
                       .unreadableBelow = 0}};
    partly.counts.bytes = 10;
    EXPECT_EQ(chartRows(partly, "C:\\", Measure::Apparent)[0].note, "could not be read completely");
    partly.entries[0].unreadable = false;
    partly.entries[0].unreadableBelow = 1;
    EXPECT_EQ(chartRows(partly, "C:\\", Measure::Apparent)[0].note, "1 directory below could not be read");
}

// There are no entries at all here, so the one row must come from rootUnreadable and take the name
// passed in.
TEST(ChartText, AnUnreadableDirectoryIsOneRowUnderItsName) {
    Tally tally;
    tally.rootUnreadable = true;
    tally.counts.unreadable = 1;
    const auto rows = chartRows(tally, "C:\\SECRET", Measure::Apparent);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "C:\\SECRET");
    EXPECT_EQ(rows[0].note, "could not be read");
    EXPECT_EQ(totalLine(tally, Mode::Files, Measure::Apparent), "Total: 0 bytes in 0 files; 1 directory could not be read");
}

TEST(ChartText, TotalAndProgressLinesAndTitles) {
    Tally tally;
    tally.counts = {.files = 1234, .directories = 1, .bytes = 12345678, .unreadable = 0};
    EXPECT_EQ(totalLine(tally, Mode::Directories, Measure::Apparent), "Total: 12,345,678 bytes in 1,234 files and 1 directory");
    // The same tally in Files mode leaves the directories out, although one is counted.
    EXPECT_EQ(totalLine(tally, Mode::Files, Measure::Apparent), "Total: 12,345,678 bytes in 1,234 files");
    tally.counts.unreadable = 3;
    tally.counts.files = 1;
    tally.cancelled = true;
    // Both additions appear together, the unreadable directories first and the cancellation last.
    EXPECT_EQ(totalLine(tally, Mode::Directories, Measure::Apparent),
              "Total: 12,345,678 bytes in 1 file and 1 directory; 3 directories could not be read"
              " (cancelled: partial result)");
    EXPECT_EQ(progressLine({.files = 2, .directories = 5, .bytes = 1, .unreadable = 0}, Mode::Directories, Measure::Apparent),
              "Counting... 2 files, 5 directories, 1 byte");
    EXPECT_EQ(progressLine({.files = 1, .directories = 0, .bytes = 4096, .unreadable = 0}, Mode::Files, Measure::Apparent),
              "Counting... 1 file, 4,096 bytes");
    EXPECT_EQ(windowTitle("C:\\DOCS", Mode::Files), "Graph files - C:\\DOCS");
    EXPECT_EQ(windowTitle("C:\\", Mode::Directories), "Graph directory - C:\\");
}

}  // namespace
}  // namespace kvgraph
