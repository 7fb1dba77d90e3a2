#include "dos/wildcard.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct Case {
    const char* patterns;
    const char* name;
    bool listed;
};

// What a DOS user expects the file list to show for a pattern (list).
const Case cases[] = {
    {"*.*", "README", true},
    {"*.*", "FOO.TXT", true},
    {"*.*", "archive.tar.gz", true},
    {"*", "FOO.TXT", true},
    {"*.ex?", "FOO.EXE", true},
    {"*.ex?", "foo.exc", true},
    {"*.ex?", "FOO.EX", true},  // a trailing "?" may match nothing
    {"*.ex?", "FOO.EXEC", false},
    {"*.ex?", "FOO.EXE.BAK", false},
    {"*.ex?", "FOOEXE", false},
    {"*.ex?", "README", false},
    {"*.", "README", true},
    {"*.", "FOO.TXT", false},
    {"*.", "a.b.c", false},
    {"*zip", "FOO.ZIP", true},
    {"*zip", "gzip", true},
    {"*zip", "zip.txt", false},
    {"*.zip", "FOO.ZIP", true},
    {"*.zip", "FOO.ZIPX", false},
    {"?.txt", "a.txt", true},
    {"?.txt", "ab.txt", false},
    {"??.txt", "a.txt", true},  // "?" before the period may match nothing
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"a?c", "a.c", false},  // "?" is never the period
    {"FOO.*", "FOO", true},
    {"FOO.*", "foo.bar", true},
    {"FOO.*", "FOOD", false},
    {"*.me", "READ.ME", true},
    {"*.tx?", "READ.ME", false},
    {"*.d*", "x.dat", true},
    {"*.d*", "x.txt", false},
    {"*.lz$", "a.lz$", true},
    {"*a*b*c", "xaybzc", true},
    {"*a*b*c", "xaybzcd", false},
    {"report.doc", "REPORT.DOC", true},
    {"report.doc", "report.docx", false},
    {"*.TXT", "\xC3\xA4rger.txt", true},                   // ärger.txt
    {"\xC3\x84*", "\xC3\xA4rger.txt", true},               // Ä* lists ärger.txt
    {"*.txt", "bad\xFF.TXT", true},                        // a byte that is not UTF-8 is kept
    {"bad\xFE*", "bad\xFF.txt", false},
    {"*.txt;*.doc", "a.doc", true},
    {"*.txt;*.doc", "a.TXT", true},
    {"*.txt;*.doc", "a.wri", false},
    {"*.txt; *.doc", "a.doc", true},  // blanks around a pattern
    {"*.ex?;*zip;*.tx?", "setup.exe", true},
    {"*.ex?;*zip;*.tx?", "pkg.zip", true},
    {"*.ex?;*zip;*.tx?", "notes.txt", true},
    {"*.ex?;*zip;*.tx?", "photo.bmp", false},
    {"*.tx?;*.do?;*.me;*.;*.wri;", "README", true},
    {"*.tx?;*.do?;*.me;*.;*.wri;", "a.bmp", false},
    {"", "anything.at.all", true},  // no pattern at all lists everything
    {";", "x", true},
};

TEST(Wildcard, PatternListsAsTheFileListShowsThem) {
    for (const auto& c : cases)
        EXPECT_EQ(matchesPatternList(c.patterns, c.name), c.listed) << '"' << c.patterns << "\" / " << c.name;
}

// A list taken apart once matches as the list read each time does, its shortcut for "*" and a
// literal end included, for ASCII and other names.
TEST(Wildcard, PatternListMatchesAsTheListDoes) {
    const char* lists[] = {"*.exe", "*.EXE;*.co?", "*.", "*..", "*.a.b", "*zip", "*.tar.gz", "x*.txt", "*.ex?;*.co?;*.avi",
                           "", "*.é", "*.txt;README"};
    const char* names[] = {"a.exe", "A.EXE", "a.b.exe", ".exe", "exe", "a.ex", "a.com", "README", "a.zip", "azip",
                           "f.tar.gz", "x.txt", "xa.TXT", "a.b", "a.", "NAME.É", "a.é", "aexe", "a..", "q.a.b"};
    for (const char* list : lists) {
        PatternList compiled(list);
        for (const char* name : names)
            EXPECT_EQ(compiled.matches(name), matchesPatternList(list, name)) << '"' << list << "\" / " << name;
    }
}

TEST(Wildcard, HasWildcards) {
    EXPECT_TRUE(hasWildcards("*.txt"));
    EXPECT_TRUE(hasWildcards("a?"));
    EXPECT_FALSE(hasWildcards("C:\\DOCS\\REPORT.DOC"));
}

}  // namespace
}  // namespace dos
