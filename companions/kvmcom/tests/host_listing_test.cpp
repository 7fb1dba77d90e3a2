// kvmcom's reading of lsar's listings, and the checks on stored names.
#include <gtest/gtest.h>

#include "host_listing.h"

namespace kvmcom {
namespace {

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
    EXPECT_EQ((*entries)[5].member.originalSize, 6000000000);
    EXPECT_EQ((*entries)[5].member.compressedSize, 7);
    EXPECT_TRUE((*entries)[5].encrypted);

    EXPECT_FALSE(parseLsarJson("garbage"));
    EXPECT_FALSE(parseLsarJson(R"({"lsarContents":3})"));
    EXPECT_TRUE(parseLsarJson(R"({"lsarContents":[{"XADFileSize":-5,"XADLastModificationDate":"9999-99-99"}]})"));
}

TEST(HostListing, StoredNames) {
    for (const char* good : {"a.txt", "docs/a.txt", "a..b", "...", "docs\\a b.txt"}) EXPECT_TRUE(safeStoredName(good)) << good;
    for (const char* bad : {"", "/etc/passwd", "\\x", "C:x", "../x", "docs/../../x", "..", "a/..", "a\nb", "..\\x"})
        EXPECT_FALSE(safeStoredName(bad)) << bad;
    EXPECT_EQ(leafName("docs/a.txt"), "a.txt");
    EXPECT_EQ(leafName("docs\\sub\\"), "sub");
    EXPECT_EQ(leafName("a"), "a");
}

}  // namespace
}  // namespace kvmcom
