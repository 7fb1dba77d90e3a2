/*
 * Holds the compiled EntryPattern to the verdicts of dos::matchesPatternList, which serves as the
 * reference, for each pairing of a pattern list with a name list. A second test covers patterns of
 * 64 characters and more, with the expected answers written out.
 */
#include "browser/entry_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/entry_table.h"
#include "browser/show_files.h"
#include "dos/wildcard.h"

namespace kvml::browser {
namespace {

// The compiled patterns must decide every name as dos::matchesPatternList does.
TEST(EntryPatternTest, DecidesAsTheFileListPatterns) {
    std::vector<std::string> patterns = {
        std::string(kInitialPattern), "*.*", "*.", "*", "", " ; ", "*.ex?", "*zip", "?", "??", "a?c", "a?.c",
        "*.?", "a*b*c", "*.tx?;*.do?", "readme.*", "READ*.?E", "*.#??", "*.lz$", "*..", ".*", "a.b.c", "*a*",
        "?.*", "??.??", "*.?if", "x*.*.*", "*.d*", " *.txt ; *.doc ", "abc", "ABC.TXT", "*.\xC3\xA9", "?*?",
    };
    // The file groups' own patterns join the list, so a new group is compared without a change
    // here.
    for (const FileGroup& g : kFileGroups) patterns.emplace_back(g.patterns);
    const std::vector<std::string> names = {
        "a", "ab", "abc", "ABC", "abc.txt", "ABC.TXT", "a.c", "ab.c", "abbc", "a.b.c", "readme", "README.ME",
        "read.me", "x.ex", "x.exe", "x.exc", "x.ex1", "x.exec", "file.zip", "bzip", "zip", "x.z", "x.", "..x",
        ".x", "x..", "NAME.#01", "name.#1", "arc.lz$", "pic.gif", "pic.tif", "pic.tiff", "data.dbf", "d.d",
        "a.tx", "\xC3\xA9t\xC3\xA9", "x.\xC3\xA9", "x.\xC3\x89", "aXbYc", "x.y.z", "long.name.with.periods.txt",
    };
    for (const std::string& p : patterns) {
        // One compiled pattern judges all the names in turn, so a match must leave nothing behind
        // that alters the next.
        const EntryPattern compiled(p);
        for (const std::string& n : names)
            EXPECT_EQ(compiled.matches(n), dos::matchesPatternList(p, n)) << "pattern '" << p << "' name '" << n << "'";
    }
}

TEST(EntryPatternTest, LongPatternsStillDecide) {
    const std::string long64(64, '?');
    // A ? past the end of the name matches nothing, so 64 of them accept three characters.
    EXPECT_TRUE(EntryPattern(long64).matches("abc"));
    // Seventy letters match regardless of case, and the star takes the other five of the 75.
    EXPECT_TRUE(EntryPattern(std::string(70, 'a') + "*").matches(std::string(75, 'A')));
    // One letter short: the 70th has nothing to match, so a pattern cut off at some shorter length
    // would wrongly accept this.
    EXPECT_FALSE(EntryPattern(std::string(70, 'a')).matches(std::string(69, 'a')));
}

}  // namespace
}  // namespace kvml::browser
