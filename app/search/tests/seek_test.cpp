// The hyperlink search: its patterns, its order over a tree, Cancel, the full list, unreadable
// directories and links, and the links made for what it found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "search/seek.h"
#include "temp_drives.h"

namespace kvml::search {
namespace {

using Entries = std::vector<std::string>;

class SeekTest : public dos::testing::TempDrives {
protected:
    // Runs a search; `directories` stops it after that many directories were begun.
    SearchOutcome run(const std::string& from, const std::string& pattern, int directories = -1, std::size_t limit = 1000) {
        found.clear();
        int begun = 0;
        SearchHooks hooks;
        hooks.keepGoing = [&] { return directories < 0 || begun++ < directories; };
        hooks.found = [&](std::string entry) {
            if (found.size() >= limit) return false;
            found.push_back(std::move(entry));
            return true;
        };
        return searchTree(from, pattern, hooks);
    }
    Entries found;
};

TEST(SearchPattern, GroupsJoinInTheirOrderWithoutTheLastSemicolon) {
    EXPECT_EQ(searchPattern({Group::Movies, Group::Programs}, false, "ignored"),
              "*.ex?;*.co?;*.avi;*.mpg;*.fli;*.mov");
    EXPECT_EQ(searchPattern({Group::Text}, false, ""), "*.tx?;*.do?;*.me;*.;*.wri");
    EXPECT_EQ(searchPattern({Group::Programs}, true, "*.bmp;*.bmx"), "*.bmp;*.bmx");
    EXPECT_EQ(searchPattern({}, false, ""), "");
}

TEST_F(SeekTest, FilesOfADirectoryFollowThoseOfItsSubdirectoriesTakenFromTheLast) {
    for (const char* file : {"TOP.EXE", "top.txt", "Alpha/a.exe", "Alpha/Deep/d.exe", "beta/B1.EXE", "beta/b2.com",
                             "beta/skip.txt", "Gamma/g.exe", ".hidden/h.exe", "Gamma/.h.exe"})
        writeFile(c / "TREE" / file);
    const SearchOutcome outcome = run("C:\\TREE", "*.ex?;*.co?");
    EXPECT_EQ(outcome.end, SearchEnd::Done);
    EXPECT_EQ(outcome.directories, 5);
    EXPECT_EQ(found, (Entries{"C:\\TREE\\Gamma\\g.exe", "C:\\TREE\\beta\\B1.EXE", "C:\\TREE\\beta\\b2.com",
                              "C:\\TREE\\Alpha\\Deep\\d.exe", "C:\\TREE\\Alpha\\a.exe", "C:\\TREE\\TOP.EXE"}));

    // From a drive root no backslash is doubled.
    writeFile(c / "FILE.EXT");
    run("C:\\", "*.ext");
    EXPECT_EQ(found, (Entries{"C:\\FILE.EXT"}));
}

TEST_F(SeekTest, CancelStopsAtTheNextDirectoryAndKeepsWhatWasFound) {
    for (const char* file : {"x.exe", "A/a.exe", "B/b.exe", "C/c.exe"}) writeFile(c / "T" / file);
    // Begun: T, C, B; the fourth directory (A) is refused: T's own file never comes.
    const SearchOutcome outcome = run("C:\\T", "*.exe", 3);
    EXPECT_EQ(outcome.end, SearchEnd::Cancelled);
    EXPECT_EQ(found, (Entries{"C:\\T\\C\\c.exe", "C:\\T\\B\\b.exe"}));
    EXPECT_EQ(run("C:\\T", "*.exe", 0).end, SearchEnd::Cancelled);
    EXPECT_TRUE(found.empty());
}

TEST_F(SeekTest, AFullListEndsTheSearchWithItsMessage) {
    for (const char* file : {"a.exe", "b.exe", "c.exe"}) writeFile(c / "T" / file);
    const SearchOutcome outcome = run("C:\\T", "*.exe", -1, 2);
    EXPECT_EQ(outcome.end, SearchEnd::ListFull);
    EXPECT_EQ(outcome.message, kListFull);
    EXPECT_EQ(found, (Entries{"C:\\T\\a.exe", "C:\\T\\b.exe"}));
}

TEST_F(SeekTest, UnreadableDirectoriesArePassedOverAndDirectoryLinksNotEntered) {
    writeFile(c / "T" / "Locked" / "in.exe");
    writeFile(c / "T" / "Open" / "o.exe");
    writeFile(c / "Elsewhere" / "e.exe");
    std::filesystem::create_directory_symlink(c / "T", c / "T" / "Open" / "Loop");
    std::filesystem::create_directory_symlink(c / "Elsewhere", c / "T" / "Away");
    std::filesystem::create_symlink(c / "Elsewhere" / "e.exe", c / "T" / "linked.exe");
    std::filesystem::create_symlink(c / "nothing.exe", c / "T" / "dangling.exe");
    std::filesystem::permissions(c / "T" / "Locked", std::filesystem::perms::none);
    const bool rootReadsAnyway = ::access((c / "T" / "Locked").c_str(), R_OK) == 0;

    const SearchOutcome outcome = run("C:\\T", "*.exe");
    std::filesystem::permissions(c / "T" / "Locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(outcome.end, SearchEnd::Done);
    Entries expected{"C:\\T\\Open\\o.exe", "C:\\T\\linked.exe"};
    if (rootReadsAnyway) expected.insert(expected.begin() + 1, "C:\\T\\Locked\\in.exe");
    EXPECT_EQ(found, expected);
}

TEST_F(SeekTest, AMissingStartIsPassedOverAndAnUnmappedDriveFails) {
    EXPECT_EQ(run("C:\\NOWHERE", "*.*").end, SearchEnd::Done);
    EXPECT_TRUE(found.empty());
    const SearchOutcome outcome = run("Q:\\", "*.*");
    EXPECT_EQ(outcome.end, SearchEnd::Failed);
    EXPECT_EQ(outcome.message, "Path not found");
}

TEST(LinkNames, FourCharactersGoAndShortNamesKeepTheirStem) {
    struct Case {
        const char* entry;
        const char* base;
        const char* screen;
    };
    const Case cases[] = {
        {"C:\\T\\notes.txt", "notes", "Notes"}, {"C:\\README", "RE", "RE"}, {"C:\\a.exe", "a", "A"},
        {"C:\\ABCD", "ABCD", "ABCD"},           {"C:\\x\\my file.doc", "my file", "My file"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(linkBaseName(each.entry), each.base) << each.entry;
        EXPECT_EQ(defaultScreenName(linkBaseName(each.entry)), each.screen) << each.entry;
    }
}

TEST_F(SeekTest, LinksAreWrittenInOrderUntilAnEmptyAnswer) {
    const Entries entries{"C:\\T\\one.exe", "C:\\T\\two.txt", "C:\\T\\three.zip"};
    Entries asked;
    const auto none = [](const std::string& entry) { ADD_FAILURE() << entry << " refused"; };
    const std::int64_t written = makeLinks(
        entries, "C:\\LINKS",
        [&](const std::string& entry, const std::string& name) {
            asked.push_back(entry + "|" + name);
            return asked.size() == 1 ? std::string("First one") : std::string();
        },
        none);
    // The directory is missing: nothing can be written, and the loop still asks until the empty answer.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(asked, (Entries{"C:\\T\\one.exe|One", "C:\\T\\two.txt|Two"}));

    std::filesystem::create_directories(c / "LINKS");
    asked.clear();
    EXPECT_EQ(makeLinks(entries, "C:\\LINKS",
                        [&](const std::string& entry, const std::string&) {
                            asked.push_back(entry);
                            return asked.size() < 3 ? "Link " + std::to_string(asked.size()) : std::string();
                        },
                        none),
              2);
    EXPECT_EQ(readFile(c / "LINKS" / "one.hyp"), "C:\\T\\one.exe^Link 1\r\n");
    EXPECT_EQ(readFile(c / "LINKS" / "two.hyp"), "C:\\T\\two.txt^Link 2\r\n");
    EXPECT_FALSE(std::filesystem::exists(c / "LINKS" / "three.hyp"));
}

// A link line ends its target at the first "^" and at the line's end: an entry holding either
// would open another file. It is told and passed over; the others get their links.
TEST_F(SeekTest, NoLinkIsWrittenForANameThatALinkCannotHold) {
    std::filesystem::create_directories(c / "LINKS");
    const Entries entries{"C:\\T\\x^y.txt", "C:\\T\\one.exe", "C:\\T\\new\nline.txt", "C:\\T\\cr\r.txt", "C:\\T\\two.txt"};
    Entries asked, refused;
    EXPECT_EQ(makeLinks(
                  entries, "C:\\LINKS",
                  [&](const std::string& entry, const std::string&) {
                      asked.push_back(entry);
                      return std::string("Link");
                  },
                  [&](const std::string& entry) { refused.push_back(entry); }),
              2);
    EXPECT_EQ(asked, (Entries{"C:\\T\\one.exe", "C:\\T\\two.txt"}));
    EXPECT_EQ(refused, (Entries{"C:\\T\\x^y.txt", "C:\\T\\new\nline.txt", "C:\\T\\cr\r.txt"}));
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(c / "LINKS")) made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (Entries{"one.hyp", "two.hyp"}));
}

}  // namespace
}  // namespace kvml::search
