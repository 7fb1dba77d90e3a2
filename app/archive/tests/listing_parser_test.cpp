// The listing parser against each layout kvmcom writes, the ratio rule and the 150-line table.
#include <gtest/gtest.h>

#include "archive/listing_layout.h"
#include "archive/listing_parser.h"

namespace kvml::archive {
namespace {

ListedMember member(std::string name, std::int64_t original, std::int64_t compressed) {
    ListedMember m;
    m.name = std::move(name);
    m.originalSize = original;
    m.compressedSize = compressed;
    m.year = 2027;
    m.month = 1;
    m.day = 4;
    m.hour = 9;
    m.minute = 5;
    m.second = 7;
    return m;
}

TEST(ListingLayout, LinesPutEachFieldAtTheColumnsTheParserReads) {
    // Characters counted from 1, as the parser counts them.
    const auto col = [](const std::string& line, std::size_t a, std::size_t b) { return line.substr(a - 1, b - a + 1); };
    const std::string arj = listingLine(member("README.TXT", 1200, 35), ListingKind::Arj);
    EXPECT_EQ(arj.size(), kArjLineWidth);
    EXPECT_EQ(col(arj, 1, 12), "README.TXT  ");
    EXPECT_EQ(col(arj, 16, 23), "    1200");
    EXPECT_EQ(col(arj, 27, 34), "      35");
    EXPECT_EQ(col(arj, 36, 40), "0.029");
    EXPECT_EQ(col(arj, 42, 55), "27-01-04 09:05");

    const std::string lha = listingLine(member("README.TXT", 1200, 552), ListingKind::Lha);
    EXPECT_EQ(lha.size(), kLhaLineWidth);
    EXPECT_EQ(col(lha, 3, 14), "README.TXT  ");
    EXPECT_EQ(col(lha, 17, 24), "    1200");
    EXPECT_EQ(col(lha, 27, 34), "     552");
    EXPECT_EQ(col(lha, 36, 41), " 46.0%");
    EXPECT_EQ(col(lha, 43, 56), "27-01-04 09:05");

    const std::string arc = listingLine(member("README.TXT", 123456789, 5), ListingKind::Arc);
    EXPECT_EQ(arc.size(), kArcLineWidth);
    EXPECT_EQ(col(arc, 20, 28), "123456789");
    EXPECT_EQ(col(arc, 30, 38), "04 Jan 27");

    const std::string zoo = listingLine(member("readme.txt", 1000, 460), ListingKind::Zoo);
    EXPECT_EQ(col(zoo, 1, 8), "    1000");
    EXPECT_EQ(col(zoo, 11, 13), "54%");
    EXPECT_EQ(col(zoo, 15, 22), "     460");
    EXPECT_EQ(col(zoo, 25, 28), "0104");
    EXPECT_EQ(col(zoo, 30, 39), "2027 09:05");
    EXPECT_EQ(zoo.substr(50), "readme.txt");
}

TEST(ListingParser, EachLayoutGivesItsRowsForOpeningAndViewing) {
    const std::vector<ListedMember> members = {member("A.TXT", 1200, 35), member("RND.BIN", 3000, 3000)};
    struct Case {
        ListingKind kind;
        ListingUse use;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {ListingKind::Arj, ListingUse::Opening,
         {"A.TXT       \t27-01-04 09:05\t    1200\t      35\t98%", "RND.BIN     \t27-01-04 09:05\t    3000\t    3000\t0%"}},
        {ListingKind::Arj, ListingUse::Viewing,
         {"A.TXT       \t27-01-04 09:05\t      35\t    1200\t98%", "RND.BIN     \t27-01-04 09:05\t    3000\t    3000\t0%"}},
        {ListingKind::Lha, ListingUse::Opening,
         {"A.TXT       \t27-01-04 09:05\t      35\t    1200\t98%", "RND.BIN     \t27-01-04 09:05\t    3000\t    3000\t0%"}},
        {ListingKind::Arc, ListingUse::Opening,
         {"A.TXT       \t    04 Jan 27\t\t     1200", "RND.BIN     \t    04 Jan 27\t\t     3000"}},
        // The size is shown whole when viewing too, not cut to its first seven characters.
        {ListingKind::Arc, ListingUse::Viewing,
         {"A.TXT       \t    04 Jan 27\t\t     1200", "RND.BIN     \t    04 Jan 27\t\t     3000"}},
        {ListingKind::Zoo, ListingUse::Opening,
         {"A.TXT    \t01042027 09:05\t      35\t    1200\t97%", "RND.BIN    \t01042027 09:05\t    3000\t    3000\t 0%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(parseListing(writeListing(members, c.kind, "T"), c.kind, c.use), c.rows);
    }
}

TEST(ListingParser, RatioRule) {
    // ARJ: 100 minus characters 38 and 39; a stored member (ratio 1.000) saves nothing, whether
    // opening or viewing. LHA: characters 37 and 38, a blank counts as 0, "100.0%" is stored.
    const std::string arjLine = "A.TXT              1200         35 0.029 27-01-04 09:05:07";
    EXPECT_EQ(listingRatio(arjLine, ListingKind::Arj), 98);
    EXPECT_EQ(listingRatio("B.BIN              3000       3000 1.000 27-01-04 09:05:07", ListingKind::Arj), 0);
    EXPECT_EQ(listingRatio("  A.TXT             1200        62   5.2% 27-01-04 09:05:07", ListingKind::Lha), 95);
    EXPECT_EQ(listingRatio("  A.TXT             1200      1200 100.0% 27-01-04 09:05:07", ListingKind::Lha), 0);
    EXPECT_EQ(listingRatio("  A.TXT             1200       552  46.0% 27-01-04 09:05:07", ListingKind::Lha), 54);
    // A line cut short reads its missing digits as 0.
    EXPECT_EQ(listingRatio("A.TXT", ListingKind::Arj), 100);
    // Empty members are written as stored, so they show no saving and no division happens.
    EXPECT_EQ(listingRatio(listingLine(member("E", 0, 0), ListingKind::Arj), ListingKind::Arj), 0);
    EXPECT_EQ(listingRatio(listingLine(member("E", 0, 0), ListingKind::Lha), ListingKind::Lha), 0);
}

TEST(ListingParser, LongNamesPassWholeAndMoveTheColumnsAfterThem) {
    const std::string longName = "a rather long member name.text";
    for (ListingKind kind : {ListingKind::Arj, ListingKind::Lha, ListingKind::Arc}) {
        const auto rows = parseListing(writeListing({member(longName, 1200, 35)}, kind, "T"), kind, ListingUse::Opening);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].substr(0, rows[0].find('\t')), longName);
        EXPECT_NE(rows[0].find("1200"), std::string::npos) << rows[0];
    }
}

TEST(ListingParser, BlockEdgesAndTheTable) {
    // Only the first block counts; text before and after it is not listed; a member whose name
    // holds "--" at characters 4 and 5 does not end the block.
    std::vector<ListedMember> members = {member("abc--def.txt", 10, 10), member("x", 1, 1)};
    auto rows = parseListing("junk\n" + writeListing(members, ListingKind::Arj, "T") + "------------\nAFTER\n",
                             ListingKind::Arj, ListingUse::Opening);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 12), "abc--def.txt");

    // No block, or an unclosed one.
    EXPECT_TRUE(parseListing("no listing here\r\n", ListingKind::Lha, ListingUse::Opening).empty());
    EXPECT_EQ(parseListing("------------\nA.TXT\nB.TXT", ListingKind::Arj, ListingUse::Opening).size(), 2u);

    // At most 150 members; the rest are dropped.
    members.clear();
    for (int i = 0; i < 200; ++i) members.push_back(member("F" + std::to_string(i), i, i));
    for (ListingKind kind : {ListingKind::Arc, ListingKind::Arj, ListingKind::Lha, ListingKind::Zoo}) {
        rows = parseListing(writeListing(members, kind, "T"), kind, ListingUse::Viewing);
        ASSERT_EQ(rows.size(), kListingTableLines);
        EXPECT_EQ(rows.back().substr(0, 4), "F149");
    }
}

TEST(ListingParser, HostileLinesStayOneRowEach) {
    // A name with a line break or a tab in it cannot make two rows or extra columns.
    const auto rows =
        parseListing(writeListing({member("a\r\nb\tc", 5, 5)}, ListingKind::Arj, "T"), ListingKind::Arj, ListingUse::Opening);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 6), "a  b c");
}

}  // namespace
}  // namespace kvml::archive
