// kvmcom's reading of the host archivers' listings, and the checks on stored names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host_listing.h"

namespace kvmcom {
namespace {

// Each object in lsarContents becomes one entry, in the order of the array. A kind can come from a
// flag or from the mode: XADIsLink marks a link by itself, and so does the file type in
// XADPosixPermissions. The modes are decimal here: 8612 is octal 020644, a character device, 16877
// is 040755, a directory, and 41471 is 0120777, a link.
TEST(HostListing, ReadsMembersWithTheirKinds) {
    const auto entries = parseLsarJson(R"({"lsarFormatVersion":2,"lsarContents":[
      {"XADFileName":"docs/a.txt","XADFileSize":1200,"XADCompressedSize":35,
       "XADLastModificationDate":"2027-01-04 00:26:29 +0000"},
      {"XADFileName":"lnk","XADIsLink":1,"XADFileSize":11},
      {"XADFileName":"dev","XADPosixPermissions":8612},
      {"XADFileName":"sub","XADPosixPermissions":16877},
      {"XADFileName":"x","XADPosixPermissions":41471},
      {"XADFileName":"big","XADFileSize":6000000000,"XADDataLength":7,"XADIsEncrypted":1},
      "not an object"]})");
    ASSERT_TRUE(entries);
    // The array has seven elements; the bare string is skipped without failing the listing, which
    // leaves six.
    ASSERT_EQ(entries->size(), 6u);
    const HostEntry& a = (*entries)[0];
    EXPECT_EQ(a.member.name, "docs/a.txt");
    EXPECT_EQ(a.member.originalSize, 1200);
    EXPECT_EQ(a.member.compressedSize, 35);
    EXPECT_EQ(a.member.year, 2027);
    EXPECT_EQ(a.member.second, 29);
    EXPECT_FALSE(a.link || a.special || a.directory);
    EXPECT_TRUE((*entries)[1].link);
    EXPECT_TRUE((*entries)[2].special);  // a character device
    EXPECT_TRUE((*entries)[3].directory);
    EXPECT_TRUE((*entries)[4].link);
    // 6000000000 does not fit in 32 bits, so sizes must stay 64 bits wide from the JSON to the
    // entry. This member has no XADCompressedSize, and its packed size of 7 comes from
    // XADDataLength.
    EXPECT_EQ((*entries)[5].member.originalSize, 6000000000);
    EXPECT_EQ((*entries)[5].member.compressedSize, 7);
    EXPECT_TRUE((*entries)[5].encrypted);

    // Text that is not JSON, or contents that are not an array, refuse the whole listing. A
    // negative size or an impossible date within one member does not.
    EXPECT_FALSE(parseLsarJson("garbage"));
    EXPECT_FALSE(parseLsarJson(R"({"lsarContents":3})"));
    EXPECT_TRUE(parseLsarJson(R"({"lsarContents":[{"XADFileSize":-5,"XADLastModificationDate":"9999-99-99"}]})"));
}

// Binary mode keeps the line ends of the seed as the archiver printed them. A seed that cannot be
// opened gives an empty string.
std::string seed(const char* name) {
    std::ifstream in(std::string(KVMCOM_SEEDS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesOf(const std::vector<HostEntry>& entries) {
    std::vector<std::string> names;
    for (const HostEntry& e : entries) names.push_back(e.member.name);
    return names;
}

// The listings that arj 3.10, arc 5.21 and lhasa printed for small archives (the seeds were
// made by `arj a`, `arc a` and `jlha a` of a.txt, a 3000-byte file, an empty file and sub/b.txt).
TEST(HostListing, ReadsTheArchiversOwnListings) {
    const auto arj = parseArjListing(seed("arj-v.txt"));
    ASSERT_TRUE(arj);
    EXPECT_EQ(namesOf(*arj), (std::vector<std::string>{"a.txt", "long_name_file.txt", "empty.txt", "sub/b.txt"}));
    EXPECT_EQ((*arj)[1].member.originalSize, 3000);
    EXPECT_EQ((*arj)[1].member.compressedSize, 14);
    EXPECT_EQ((*arj)[1].member.year, 2027);
    EXPECT_EQ((*arj)[1].member.month, 1);
    EXPECT_EQ((*arj)[1].member.day, 4);
    EXPECT_EQ((*arj)[1].member.hour, 1);
    EXPECT_FALSE((*arj)[0].directory || (*arj)[0].link || (*arj)[0].encrypted);

    const auto arc = parseArcListing(seed("arc-v.txt"));
    ASSERT_TRUE(arc);
    // The arc listing has three members, without sub/b.txt, and the long name appears as
    // longf.txt.
    EXPECT_EQ(namesOf(*arc), (std::vector<std::string>{"a.txt", "empty.txt", "longf.txt"}));
    EXPECT_EQ((*arc)[2].member.originalSize, 3000);
    EXPECT_EQ((*arc)[2].member.compressedSize, 17);
    EXPECT_EQ((*arc)[2].member.hour, 1);
    EXPECT_EQ((*arc)[2].member.minute, 46);
    EXPECT_EQ((*arc)[2].member.year, 2027);

    // The last two arguments are the current year and month, from which a stamp that shows no year
    // gets one. Fixed values keep the result independent of the day the test runs.
    const auto lha = parseLhaListing(seed("lha-v.txt"), 2027, 1);
    ASSERT_TRUE(lha);
    EXPECT_EQ(namesOf(*lha), (std::vector<std::string>{"a.txt", "long_name_file.txt", "empty.txt", "sub/b.txt"}));
    EXPECT_EQ((*lha)[1].member.originalSize, 3000);
    EXPECT_EQ((*lha)[1].member.compressedSize, 14);
    EXPECT_EQ((*lha)[1].member.year, 2027);
}

// Kinds from the modes, recent lhasa stamps, and listings whose lines or counts do not add up.
TEST(HostListing, ArchiverListingsKindsAndRefusals) {
    const std::string lhaHead =
        " PERMSSN    UID  GID    PACKED    SIZE  RATIO METHOD CRC     STAMP          NAME\n"
        "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n";
    const std::string lhaFoot = "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n";
    // With January 2027 as the present, "Nov 30 13:05" must fall in 2026, while "Jan 02  1999"
    // carries its own year and is taken as it stands. The total of 3 files agrees with the three
    // lines, so nothing here gives cause to refuse.
    const auto lha = parseLhaListing(
        lhaHead +
            "lrwxrwxrwx  1000/1000       0       0 ****** -lh0- 0000 Nov 30 13:05 lk -> /etc/passwd\n"
            "drwxr-xr-x  1000/1000       0       0 ****** -lhd- 0000 Jan 02 09:00 dir/\n"
            "crw-r--r--  0/0             0       0 ****** -lh0- 0000 Jan 02  1999 a name with blanks\n" +
            lhaFoot + " Total         3 files       0       0 ******            Jan 04 01:46\n",
        2027, 1);
    ASSERT_TRUE(lha);
    // The link's name ends before " -> ", the directory keeps its final slash, and blanks within a
    // name do not cut it.
    EXPECT_EQ(namesOf(*lha), (std::vector<std::string>{"lk", "dir/", "a name with blanks"}));
    EXPECT_TRUE((*lha)[0].link);
    EXPECT_EQ((*lha)[0].member.year, 2026);  // November, shown without its year, was last year
    EXPECT_EQ((*lha)[0].member.hour, 13);
    EXPECT_TRUE((*lha)[1].directory);
    EXPECT_TRUE((*lha)[2].special);
    EXPECT_EQ((*lha)[2].member.year, 1999);

    // A member whose name carries a line end that forges a further member: the count on the
    // total line no longer agrees.
    EXPECT_FALSE(parseLhaListing(lhaHead + "[generic]   2   2 100.0% -lh0- 57a4 Jan 04  2027 x\n"
                                           "[generic]   2   2 100.0% -lh0- 57a4 Jan 04  2027 ../../y\n" +
                                 lhaFoot + " Total         1 file        2       2 100.0%            Jan 04 01:46\n"));
    // The total of 0 files agrees with the absence of members, so it is the unreadable line alone
    // that refuses this listing.
    EXPECT_FALSE(parseLhaListing(lhaHead + "stray line\n" + lhaFoot + " Total         0 files\n"));
    EXPECT_FALSE(parseLhaListing(lhaHead));  // cut short

    // A member's comment (arj c ... -jz) stands between its name and its detail line; one that
    // forges a member with its detail line leaves the real detail line where none may stand.
    const auto commented = parseArjListing(seed("arj-v-comment.txt"));
    ASSERT_TRUE(commented);
    EXPECT_EQ(namesOf(*commented), (std::vector<std::string>{"a.txt", "long_name_file.txt", "empty.txt", "sub/b.txt"}));
    // The 6 bytes are read from the detail line after the comment, so the comment has been passed
    // over and not taken for a detail line.
    EXPECT_EQ((*commented)[0].member.originalSize, 6);
    std::string arj = seed("arj-v-comment.txt");
    // 14 is the length of "a comment line", so only the comment changes. Were that text absent
    // from the seed, find would give npos and replace would throw, so the test cannot pass on an
    // unaltered listing.
    arj.replace(arj.find("a comment line"), 14,
                "\n 11 UNIX   6   6 1.000 27-01-04 01:41:35 -rw-r--r-- ---   0\n"
                "002) ../../evil\n 11 UNIX   6   6 1.000 27-01-04 01:41:35 -rw-r--r-- ---   0");
    EXPECT_FALSE(parseArjListing(arj));
    std::string arjCount = seed("arj-v.txt");
    // Both texts are 12 characters long and differ in one digit: the four members now stand
    // against a count of 5.
    arjCount.replace(arjCount.find("     4 files"), 12, "     5 files");
    EXPECT_FALSE(parseArjListing(arjCount));
    // The kind is read from either style of attributes: the leading l of a UNIX mode gives a link,
    // the D among MS-DOS flags a directory.
    const auto arjLink = parseArjListing(
        "------------ ---------- ---------- ----- ----------------- -------------- -----\n"
        "001) lk\n"
        " 11 UNIX              6          6 1.000 27-01-04 01:41:35 lrwxrwxrwx ---   0  \n"
        "002) ../../x\n"
        " 11 MS-DOS            6          6 1.000 95-07-14 10:00:00 ---D-- ---   0  \n"
        "------------ ---------- ---------- -----\n"
        "     2 files         12         12 1.000 \n");
    ASSERT_TRUE(arjLink);
    EXPECT_TRUE((*arjLink)[0].link);
    // The parser hands on a name that climbs out of the directory just as it is listed;
    // safeStoredName is the check that refuses such names.
    EXPECT_EQ((*arjLink)[1].member.name, "../../x");
    // Years have two digits in this listing: 95 is 1995, while 27 in the seed above is 2027.
    EXPECT_EQ((*arjLink)[1].member.year, 1995);
    EXPECT_TRUE((*arjLink)[1].directory);

    std::string arc = seed("arc-v.txt");
    // The same count check for arc: three members are listed and the total now says 2.
    arc.replace(arc.find("Total      3"), 12, "Total      2");
    EXPECT_FALSE(parseArcListing(arc));
    // A listing from another archiver is refused outright, not read as an archive without members.
    EXPECT_FALSE(parseArcListing(seed("arj-v.txt")));
    EXPECT_FALSE(parseArjListing(seed("lha-v.txt")));
    EXPECT_FALSE(parseLhaListing(seed("arc-v.txt")));
}

TEST(HostListing, StoredNames) {
    // Two dots are refused only as a whole path component, so "a..b" and "..." pass. A backslash
    // between components is allowed, as is a blank.
    for (const char* good : {"a.txt", "docs/a.txt", "a..b", "...", "docs\\a b.txt"}) EXPECT_TRUE(safeStoredName(good)) << good;
    // Both separators count, at the start of a name and around "..". "a/.." is refused although it
    // would not leave the directory: a ".." component is enough, wherever it stands.
    for (const char* bad : {"", "/etc/passwd", "\\x", "C:x", "../x", "docs/../../x", "..", "a/..", "a\nb", "..\\x"})
        EXPECT_FALSE(safeStoredName(bad)) << bad;
    EXPECT_EQ(leafName("docs/a.txt"), "a.txt");
    // A separator at the end is dropped first, so a directory gives its own name and not an empty
    // one.
    EXPECT_EQ(leafName("docs\\sub\\"), "sub");
    EXPECT_EQ(leafName("a"), "a");
}

}  // namespace
}  // namespace kvmcom
