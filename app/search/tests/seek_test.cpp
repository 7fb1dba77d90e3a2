// The hyperlink search: its patterns, its order over a tree (read by one thread and by several),
// Cancel, the full list, unreadable directories, links and trees deeper than any path, and the
// links made for what it found.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "links/hyperlinks.h"
#include "search/seek.h"
#include "temp_drives.h"

namespace kvml::search {
namespace {

using Entries = std::vector<std::string>;

class SeekTest : public dos::testing::TempDrives {
protected:
    // Runs a search, asking before each directory; `directories` stops it after that many
    // directories were begun.
    SearchOutcome run(const std::string& from, const std::string& pattern, int directories = -1, std::size_t limit = 1000,
                      int threads = 0) {
        found.clear();
        int begun = 0;
        SearchHooks hooks;
        hooks.every = std::chrono::milliseconds(0);
        hooks.threads = threads;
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
    // Movies is given first but its patterns come last, and the typed text has no effect while
    // typeIn is false.
    EXPECT_EQ(searchPattern({Group::Movies, Group::Programs}, false, "ignored"),
              "*.ex?;*.co?;*.avi;*.mpg;*.fli;*.mov");
    EXPECT_EQ(searchPattern({Group::Text}, false, ""), "*.tx?;*.do?;*.me;*.;*.wri");
    // The typed text comes back unchanged, and the checked group adds nothing.
    EXPECT_EQ(searchPattern({Group::Programs}, true, "*.bmp;*.bmx"), "*.bmp;*.bmx");
    EXPECT_EQ(searchPattern({}, false, ""), "");
}

TEST_F(SeekTest, FilesOfADirectoryFollowThoseOfItsSubdirectoriesTakenFromTheLast) {
    // The mixed case matters: by plain bytes "beta" would sort after "Gamma", while without regard
    // to case the order is Alpha, beta, Gamma.
    for (const char* file : {"TOP.EXE", "top.txt", "Alpha/a.exe", "Alpha/Deep/d.exe", "beta/B1.EXE", "beta/b2.com",
                             "beta/skip.txt", "Gamma/g.exe", ".hidden/h.exe", "Gamma/.h.exe"})
        writeFile(c / "TREE" / file);
    const SearchOutcome outcome = run("C:\\TREE", "*.ex?;*.co?");
    EXPECT_EQ(outcome.end, SearchEnd::Done);
    // TREE, Gamma, beta, Alpha and Deep; .hidden is not entered and so not counted.
    EXPECT_EQ(outcome.directories, 5);
    // Deep's file precedes a.exe because a subdirectory is finished before its parent's own files.
    // B1.EXE and b2.com keep ascending order, since only the directories are taken in reverse.
    EXPECT_EQ(found, (Entries{"C:\\TREE\\Gamma\\g.exe", "C:\\TREE\\beta\\B1.EXE", "C:\\TREE\\beta\\b2.com",
                              "C:\\TREE\\Alpha\\Deep\\d.exe", "C:\\TREE\\Alpha\\a.exe", "C:\\TREE\\TOP.EXE"}));

    // From a drive root no backslash is doubled.
    writeFile(c / "FILE.EXT");
    // TREE is still there and is searched as well, but none of its files match "*.ext".
    run("C:\\", "*.ext");
    EXPECT_EQ(found, (Entries{"C:\\FILE.EXT"}));
}

TEST_F(SeekTest, CancelStopsAtTheNextDirectoryAndKeepsWhatWasFound) {
    for (const char* file : {"x.exe", "A/a.exe", "B/b.exe", "C/c.exe"}) writeFile(c / "T" / file);
    // Begun: T, C, B; the fourth directory (A) is refused: T's own file never comes.
    const SearchOutcome outcome = run("C:\\T", "*.exe", 3);
    EXPECT_EQ(outcome.end, SearchEnd::Cancelled);
    EXPECT_EQ(found, (Entries{"C:\\T\\C\\c.exe", "C:\\T\\B\\b.exe"}));
    // Refused before the start directory is opened. The two entries of the run before are gone
    // because run empties the list.
    EXPECT_EQ(run("C:\\T", "*.exe", 0).end, SearchEnd::Cancelled);
    EXPECT_TRUE(found.empty());
}

TEST_F(SeekTest, AFullListEndsTheSearchWithItsMessage) {
    for (const char* file : {"a.exe", "b.exe", "c.exe"}) writeFile(c / "T" / file);
    // The limit of 2 lets a.exe and b.exe in; c.exe is refused, which ends the search.
    const SearchOutcome outcome = run("C:\\T", "*.exe", -1, 2);
    EXPECT_EQ(outcome.end, SearchEnd::ListFull);
    EXPECT_EQ(outcome.message, kListFull);
    EXPECT_EQ(found, (Entries{"C:\\T\\a.exe", "C:\\T\\b.exe"}));
}

TEST_F(SeekTest, UnreadableDirectoriesArePassedOverAndDirectoryLinksNotEntered) {
    writeFile(c / "T" / "Locked" / "in.exe");
    writeFile(c / "T" / "Open" / "o.exe");
    writeFile(c / "Elsewhere" / "e.exe");
    // Loop leads back to T, so entering it would repeat the tree inside itself. Away leads to a
    // directory outside T, and entering it would add e.exe to the result.
    std::filesystem::create_directory_symlink(c / "T", c / "T" / "Open" / "Loop");
    std::filesystem::create_directory_symlink(c / "Elsewhere", c / "T" / "Away");
    std::filesystem::create_symlink(c / "Elsewhere" / "e.exe", c / "T" / "linked.exe");
    std::filesystem::create_symlink(c / "nothing.exe", c / "T" / "dangling.exe");
    // Done last, because in.exe could not be made inside a directory without permissions.
    std::filesystem::permissions(c / "T" / "Locked", std::filesystem::perms::none);
    // Root is not held back by permission bits, so the expected list depends on who runs the test.
    const bool rootReadsAnyway = ::access((c / "T" / "Locked").c_str(), R_OK) == 0;

    const SearchOutcome outcome = run("C:\\T", "*.exe");
    // Given back right after the search, so that the directory can be emptied and removed later.
    std::filesystem::permissions(c / "T" / "Locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(outcome.end, SearchEnd::Done);
    // linked.exe appears under the link's own path, not its target's; dangling.exe has no target
    // and is left out.
    Entries expected{"C:\\T\\Open\\o.exe", "C:\\T\\linked.exe"};
    // Locked sorts before Open and is therefore searched after it, which puts its file second,
    // ahead of T's own.
    if (rootReadsAnyway) expected.insert(expected.begin() + 1, "C:\\T\\Locked\\in.exe");
    EXPECT_EQ(found, expected);
}

TEST_F(SeekTest, AMissingStartIsPassedOverAndAnUnmappedDriveFails) {
    // A start that does not exist gives the same result as a subdirectory that vanished: the
    // search is Done, with nothing found.
    EXPECT_EQ(run("C:\\NOWHERE", "*.*").end, SearchEnd::Done);
    EXPECT_TRUE(found.empty());
    // Fails while the drive is being translated, before a directory is opened.
    const SearchOutcome outcome = run("Q:\\", "*.*");
    EXPECT_EQ(outcome.end, SearchEnd::Failed);
    EXPECT_EQ(outcome.message, "Path not found");
}

// What a search found and how it ended, as one text: the entries, then the end.
std::string summary(const std::string& from, const std::string& pattern, int threads, std::chrono::milliseconds every) {
    std::string text;
    SearchHooks hooks;
    hooks.every = every;
    hooks.threads = threads;
    hooks.keepGoing = [] { return true; };
    hooks.found = [&](std::string entry) {
        text.append(entry).push_back('\n');
        return true;
    };
    const SearchOutcome outcome = searchTree(from, pattern, hooks);
    return text + "end " + std::to_string(static_cast<int>(outcome.end)) + " " + outcome.message + " " +
           std::to_string(outcome.directories);
}

// Runs `work` as a user without root's right to read every directory: in a child process as a
// user id of its own when the test runs as root. Its text comes back through a pipe.
std::string asOtherUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        constexpr uid_t kUnusedUser = 61235;
        const std::string text = ::setgid(kUnusedUser) == 0 && ::setuid(kUnusedUser) == 0 ? work() : "no other user";
        if (::write(pipe[1], text.data(), text.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// The scratch tree open to every user, so that another user can search it.
void openToAll(const std::filesystem::path& c) {
    for (std::filesystem::path up = c; up.has_relative_path() && up != up.parent_path(); up = up.parent_path()) {
        if (up == std::filesystem::temp_directory_path() || up == "/dev/shm") break;
        std::filesystem::permissions(up, std::filesystem::perms(0755));
    }
}

TEST_F(SeekTest, ReadingInParallelGivesTheSequentialResultsInTheirOrder) {
    // Names that sort alike (differing only in case, folded letters), links to directories and
    // files, a dangling link, unreadable directories, and enough directories for the readers to
    // overtake one another.
    for (const char* file : {"Alpha/a.exe", "alpha/b.exe", "ALPHA.exe", "alpha.exe", "Alpha.EXE", "\xc3\xa9t\xc3\xa9/e.exe",
                             "Etc/f.exe", "\xc3\x89T\xc3\x89/g.exe", "Locked/in.exe", "Locked/Below/deep.exe", "x.txt"})
        writeFile(c / "T" / file);
    for (int dir = 0; dir < 60; ++dir)
        for (int sub = 0; sub < 4; ++sub)
            writeFile(c / "T" / ("dir" + std::to_string(dir % 7) + "_" + std::to_string(dir)) / ("Sub" + std::to_string(sub)) /
                      ("f" + std::to_string(dir * 10 + sub) + (sub % 2 ? ".exe" : ".EXE")));
    writeFile(c / "Elsewhere" / "e.exe");
    std::filesystem::create_directory_symlink(c / "T", c / "T" / "Alpha" / "Loop");
    std::filesystem::create_directory_symlink(c / "Elsewhere", c / "T" / "Away");
    std::filesystem::create_symlink(c / "Elsewhere" / "e.exe", c / "T" / "linked.exe");
    std::filesystem::create_symlink(c / "nothing.exe", c / "T" / "dangling.exe");
    std::filesystem::permissions(c / "T" / "Locked", std::filesystem::perms(0700));
    std::filesystem::permissions(c / "T" / "dir3_3" / "Sub2", std::filesystem::perms(0));
    openToAll(c);

    const auto results = [&] {
        std::string all;
        for (const std::chrono::milliseconds every : {std::chrono::milliseconds(0), std::chrono::milliseconds(20)})
            for (const int threads : {1, 2, 3, 8, 0}) all += std::to_string(threads) + ":\n" + summary("C:\\T", "*.exe", threads, every) + "\n";
        return all;
    };
    const std::string sequential = summary("C:\\T", "*.exe", 1, std::chrono::milliseconds(0));
    EXPECT_NE(sequential.find("C:\\T\\Alpha\\a.exe\nC:\\T\\ALPHA.exe\nC:\\T\\Alpha.EXE\nC:\\T\\alpha.exe"), std::string::npos)
        << sequential;
    std::string expected;
    for (int round = 0; round < 2; ++round)
        for (const int threads : {1, 2, 3, 8, 0}) expected += std::to_string(threads) + ":\n" + sequential + "\n";
    EXPECT_EQ(results(), expected);

    // As a user who cannot read Locked nor dir3_3\Sub2: those are passed over, the rest is the same.
    const std::string asUser = asOtherUser([&] { return summary("C:\\T", "*.exe", 1, std::chrono::milliseconds(0)); });
    EXPECT_EQ(asUser.find("Locked"), std::string::npos);
    EXPECT_EQ(asUser.find("dir3_3\\Sub2"), std::string::npos);
    EXPECT_NE(asUser.find("dir3_3\\Sub3"), std::string::npos);
    std::string asUserExpected;
    for (int round = 0; round < 2; ++round)
        for (const int threads : {1, 2, 3, 8, 0}) asUserExpected += std::to_string(threads) + ":\n" + asUser + "\n";
    EXPECT_EQ(asOtherUser(results), asUserExpected);
    std::filesystem::permissions(c / "T" / "dir3_3" / "Sub2", std::filesystem::perms(0755));
}

// A chain of directories far deeper than the longest path the system opens, made and removed
// through descriptors, one level at a time.
class DeepChain {
public:
    static constexpr int kLevels = 3000;
    static constexpr const char* kName = "dd";

    DeepChain(const std::filesystem::path& top, int middleFileLevel) : top_(top) {
        std::filesystem::create_directories(top);
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 1; level <= kLevels && fd >= 0; ++level) {
            ::mkdirat(fd, kName, 0755);
            const int next = ::openat(fd, kName, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
            if (fd >= 0 && (level == middleFileLevel || level == kLevels)) {
                const int file = ::openat(fd, level == kLevels ? "deep.exe" : "middle.exe", O_WRONLY | O_CREAT, 0644);
                if (file >= 0) ::close(file);
            }
        }
        if (fd >= 0) ::close(fd);
    }
    // Removes the top level again and again, the one below it moved up in its place.
    ~DeepChain() {
        const int top = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY);
        for (bool more = top >= 0; more;) {
            const int fd = ::openat(top, kName, O_RDONLY | O_DIRECTORY);
            if (fd < 0) break;
            more = false;
            DIR* dir = ::fdopendir(::dup(fd));
            std::vector<std::string> files;
            while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
                const std::string name = entry->d_name;
                if (name == kName)
                    more = true;
                else if (name != "." && name != "..")
                    files.push_back(name);
            }
            if (dir) ::closedir(dir);
            for (const std::string& file : files) ::unlinkat(fd, file.c_str(), 0);
            if (more) ::renameat(fd, kName, top, "up");
            ::close(fd);
            ::unlinkat(top, kName, AT_REMOVEDIR);
            if (more) ::renameat(top, "up", top, kName);
        }
        if (top >= 0) ::close(top);
    }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // The DOS path of level `level` below `dosTop`.
    static std::string dosPath(std::string dosTop, int level) {
        for (int i = 0; i < level; ++i) dosTop += std::string("\\") + kName;
        return dosTop;
    }

private:
    std::filesystem::path top_;
};

TEST_F(SeekTest, ADirectoryDeeperThanAnyPathIsSearchedAndAnErrorPassesOverItsDirectoryOnly) {
    // Drive C: is in memory where the system has a place for it: a disk may take milliseconds to
    // remove each of the 3,000 directories.
    const std::filesystem::path memory = "/dev/shm/kvml-seek-" + std::to_string(::getpid());
    std::error_code ec;
    const bool inMemory = std::filesystem::create_directory(memory, ec);
    const std::filesystem::path drive = inMemory ? memory : c;
    if (inMemory) mapDrives("C=" + memory.string() + ";D=" + d.string());
    struct Removed {
        std::filesystem::path path;
        ~Removed() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    } removed{inMemory ? memory : std::filesystem::path()};
    for (const char* file : {"A/a.exe", "Z/z.exe", "Locked/in.exe", "t.exe"}) writeFile(drive / "T" / file);
    const DeepChain chain(drive / "T" / "chain", 1500);
    std::filesystem::permissions(drive / "T" / "Locked", std::filesystem::perms(0700));
    openToAll(drive);
    const std::string deep = DeepChain::dosPath("C:\\T\\chain", DeepChain::kLevels) + "\\deep.exe\n";
    const std::string middle = DeepChain::dosPath("C:\\T\\chain", 1500) + "\\middle.exe\n";
    const std::string done = "end 0  ";
    for (const int threads : {1, 0}) {
        // As root every directory is read; as another user Locked is passed over, and only it.
        // (Compared as a whole without printing it: the paths are 9,000 characters long.)
        const std::string all = summary("C:\\T", "*.exe", threads, std::chrono::milliseconds(20));
        EXPECT_TRUE(all == "C:\\T\\Z\\z.exe\n" + std::string(::geteuid() == 0 ? "C:\\T\\Locked\\in.exe\n" : "") + deep +
                               middle + "C:\\T\\A\\a.exe\nC:\\T\\t.exe\n" + done +
                               std::to_string(DeepChain::kLevels + (::geteuid() == 0 ? 5 : 4)))
            << all.size() << " " << all.substr(all.size() - 60);
        const std::string asUser = asOtherUser([&] { return summary("C:\\T", "*.exe", threads, std::chrono::milliseconds(20)); });
        EXPECT_TRUE(asUser == "C:\\T\\Z\\z.exe\n" + deep + middle + "C:\\T\\A\\a.exe\nC:\\T\\t.exe\n" + done +
                                  std::to_string(DeepChain::kLevels + 4))
            << asUser.size() << " " << asUser.substr(0, 100) << " " << asUser.substr(asUser.size() - std::min<std::size_t>(asUser.size(), 60));
    }
}

TEST(LinkNames, FourCharactersGoAndShortNamesKeepTheirStem) {
    struct Case {
        const char* entry;
        const char* base;
        const char* screen;
    };
    // README loses four letters although it has no extension. ABCD is exactly four long and stays
    // whole, and a blank inside a name is kept.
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
    const auto none = [](const std::string& entry, const std::string&) { ADD_FAILURE() << entry << " refused"; };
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
                  [&](const std::string& entry, const std::string& message) {
                      EXPECT_EQ(message, links::unstorableText(entry));
                      refused.push_back(entry);
                  }),
              2);
    EXPECT_EQ(asked, (Entries{"C:\\T\\one.exe", "C:\\T\\two.txt"}));
    EXPECT_EQ(refused, (Entries{"C:\\T\\x^y.txt", "C:\\T\\new\nline.txt", "C:\\T\\cr\r.txt"}));
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(c / "LINKS")) made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (Entries{"one.hyp", "two.hyp"}));
}

// A search of the directory the links are made in finds its hyperlink files: the link of one
// would be written over it, in any case of its name, and the target it holds would be lost. It
// is told and passed over; a link elsewhere of the same name is made.
TEST_F(SeekTest, NoLinkIsWrittenOverTheFileItGoesTo) {
    writeFile(c / "LINKS" / "real.hyp", "c:\\docs\\real.txt^Real doc\r\n");
    writeFile(c / "LINKS" / "Other.HYP", "c:\\docs\\other.txt^Other doc\r\n");
    writeFile(c / "T" / "real.hyp", "c:\\t\\x.txt^X\r\n");
    const Entries entries{"C:\\LINKS\\real.hyp", "C:\\LINKS\\Other.HYP", "C:\\T\\real.hyp"};
    Entries asked, refused;
    EXPECT_EQ(makeLinks(
                  entries, "C:\\links",
                  [&](const std::string& entry, const std::string&) {
                      asked.push_back(entry);
                      return std::string("Link");
                  },
                  [&](const std::string& entry, const std::string& message) {
                      EXPECT_EQ(message, selfLinkText(entry));
                      refused.push_back(entry);
                  }),
              1);
    EXPECT_EQ(refused, (Entries{"C:\\LINKS\\real.hyp", "C:\\LINKS\\Other.HYP"}));
    EXPECT_EQ(asked, (Entries{"C:\\T\\real.hyp"}));
    EXPECT_EQ(readFile(c / "LINKS" / "Other.HYP"), "c:\\docs\\other.txt^Other doc\r\n");
    // The link made from elsewhere replaces the file of its name, as links of the same name do.
    EXPECT_EQ(readFile(c / "LINKS" / "real.hyp"), "C:\\T\\real.hyp^Link\r\n");
    EXPECT_EQ(selfLinkText("C:\\LINKS\\real.hyp"),
              "   No hyperlink is made to C:\\LINKS\\real.hyp: its hyperlink would take the place of the file itself.");
}

}  // namespace
}  // namespace kvml::search
