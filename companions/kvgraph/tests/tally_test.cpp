/*
 * Checks count() on trees whose sizes are known from the way they are built. The usual tree holds
 * 8,907 bytes in 6 files and 5 directories, and many expected figures are that total with
 * something added or taken away. Refusals, vanished directories and cancels are brought about
 * through CountOptions, while real permission bits are tried in a child process that has given up
 * root. Several tests also require the entries to add up to the total, even when the count is
 * partial.
 */
#include "tally.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <map>
#include <numeric>

#include "scratch_tree.h"

namespace kvgraph {
namespace {

using Kind = Entry::Kind;

class TallyTest : public testing::ScratchTree {
protected:
    // a.txt 100, b.bin 2500 directly; docs holds 1000 + 5000 + 7 two and three levels down;
    // music 300; empty nothing.
    void SetUp() override {
        // The base makes the root directory, so it has to run before anything is written.
        ScratchTree::SetUp();
        file("a.txt", 100);
        file("b.bin", 2500);
        file("docs/x", 1000);
        file("docs/deep/y", 5000);
        file("docs/deep/deeper/z", 7);
        file("music/song", 300);
        directory("empty");
    }

    // Looks entries up by name, with the entry for the files directly in the directory under "*".
    // The pointers lead into the tally's own entries, so the tally must outlive the map and must
    // not be a temporary.
    static std::map<std::string, const Entry*> byName(const Tally& tally) {
        std::map<std::string, const Entry*> entries;
        for (const Entry& entry : tally.entries) entries[entry.kind == Kind::FilesHere ? "*" : entry.name] = &entry;
        return entries;
    }

    static std::uint64_t sum(const Tally& tally) {
        // The start value sets the type of the sum: a plain 0 would add up in int and lose the
        // larger totals.
        return std::accumulate(tally.entries.begin(), tally.entries.end(), std::uint64_t{0},
                               [](std::uint64_t s, const Entry& e) { return s + e.bytes; });
    }

    // An opener that refuses the given directories as an unreadable one would, whoever runs it.
    CountOptions refusing(std::vector<std::filesystem::path> refused) const {
        CountOptions options;
        // Paths compare component by component, so root / "docs/deep" matches the directory
        // however its path was put together.
        options.openDirectory = [refused = std::move(refused)](const std::filesystem::path& dir) -> DIR* {
            if (std::find(refused.begin(), refused.end(), dir) != refused.end()) {
                errno = EACCES;
                return nullptr;
            }
            return ::opendir(dir.c_str());
        };
        return options;
    }
};

// docs gathers 1000 + 5000 + 7 = 6,007 from three levels and "*" holds 100 + 2500 = 2,600; with
// 300 from music the total is 8,907. The counted directory itself is not among the five.
TEST_F(TallyTest, DirectoriesModeTotalsEachSubdirectoryRecursivelyAndTheFilesHere) {
    const Tally tally = count(root, Mode::Directories);
    const auto entries = byName(tally);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.at("*")->bytes, 2600u);
    EXPECT_EQ(entries.at("docs")->bytes, 6007u);
    EXPECT_EQ(entries.at("docs")->kind, Kind::Directory);
    EXPECT_EQ(entries.at("music")->bytes, 300u);
    EXPECT_EQ(entries.at("empty")->bytes, 0u);
    EXPECT_EQ(tally.counts.files, 6u);
    EXPECT_EQ(tally.counts.directories, 5u);  // docs, deep, deeper, music, empty
    EXPECT_EQ(tally.counts.bytes, 8907u);
    EXPECT_EQ(sum(tally), tally.counts.bytes);
    EXPECT_EQ(tally.counts.unreadable, 0u);
    EXPECT_FALSE(tally.cancelled);
    EXPECT_FALSE(tally.rootUnreadable);
}

// Subdirectories are neither entered nor counted here: the directory count is 0, not 3, and the
// total is the 2,600 bytes lying directly in root.
TEST_F(TallyTest, FilesModeHasOneEntryPerFileAndLeavesSubdirectoriesOut) {
    const Tally tally = count(root, Mode::Files);
    const auto entries = byName(tally);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("a.txt")->bytes, 100u);
    EXPECT_EQ(entries.at("a.txt")->kind, Kind::File);
    EXPECT_EQ(entries.at("b.bin")->bytes, 2500u);
    EXPECT_EQ(tally.counts.files, 2u);
    EXPECT_EQ(tally.counts.directories, 0u);
    EXPECT_EQ(tally.counts.bytes, 2600u);
}

TEST_F(TallyTest, NoFilesHereEntryWhenTheDirectoryHoldsOnlyDirectories) {
    // With x gone, docs holds only deep, whose 5000 + 7 bytes remain. The entry for files here
    // must then be absent, not present with 0 bytes.
    std::filesystem::remove(root / "docs" / "x");
    const Tally tally = count(root / "docs", Mode::Directories);
    ASSERT_EQ(tally.entries.size(), 1u);
    EXPECT_EQ(tally.entries[0].name, "deep");
    EXPECT_EQ(tally.entries[0].bytes, 5007u);
}

TEST_F(TallyTest, SizesBeyondFourGigabytesKeepEveryByte) {
    // A sparse file: its length without the disk space.
    const auto big = root / "music" / "big.wav";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Growing an empty file this way sets its length without writing data. The length lies above
    // 4,294,967,295, so a 32-bit size anywhere on the way would show.
    ASSERT_EQ(::ftruncate(fd, 5'000'000'123LL), 0);
    ::close(fd);
    const Tally tally = count(root, Mode::Directories);
    // 5,000,000,123 and the 300 bytes of song; the total below adds the same length to 8,907.
    EXPECT_EQ(byName(tally).at("music")->bytes, 5'000'000'423u);
    EXPECT_EQ(tally.counts.bytes, 5'000'009'030u);
}

TEST_F(TallyTest, SymbolicLinksCountAsThemselvesSoLoopsEnd) {
    directory("loop");
    // Following this link or the next would never end, and following docs-link would count docs a
    // second time.
    std::filesystem::create_directory_symlink(".", root / "loop" / "self");
    std::filesystem::create_directory_symlink("..", root / "loop" / "up");
    std::filesystem::create_directory_symlink(root / "docs", root / "loop" / "docs-link");
    std::filesystem::create_symlink("b.bin", root / "b-link");
    const Tally tally = count(root, Mode::Directories);
    const auto entries = byName(tally);
    // Each link is as long as the name it holds.
    EXPECT_EQ(entries.at("loop")->bytes, 1u + 2u + (root / "docs").string().size());
    // b-link adds the five letters of "b.bin", not the 2,500 bytes of the file it leads to.
    EXPECT_EQ(entries.at("*")->bytes, 2600u + 5u);
    EXPECT_EQ(entries.at("docs")->bytes, 6007u);

    const Tally files = count(root, Mode::Files);
    EXPECT_EQ(byName(files).at("b-link")->bytes, 5u);
}

TEST_F(TallyTest, HardLinksCountOncePerNameByLengthAndOnceOnDisk) {
    const Tally before = count(root, Mode::Directories);
    // A second name for the same 2,500 bytes: by length music grows from 300 to 2,800, while no
    // new blocks come into use.
    std::filesystem::create_hard_link(root / "b.bin", root / "music" / "b-again.bin");
    const Tally tally = count(root, Mode::Directories);
    EXPECT_EQ(byName(tally).at("music")->bytes, 2800u);
    EXPECT_EQ(tally.counts.bytes, before.counts.bytes + 2500u);
    EXPECT_EQ(tally.counts.disk, before.counts.disk) << "the blocks are the same blocks";
    std::uint64_t disk = 0;
    // The shared blocks may be charged to one entry only, whichever it is, or the entries would
    // add up to more than the total.
    for (const Entry& entry : tally.entries) disk += entry.disk;
    EXPECT_EQ(disk, tally.counts.disk);
}

// Refuses one directory at a time and checks which entry shows it, and that only the bytes below
// it are lost.
TEST_F(TallyTest, UnreadableDirectoriesAreNotedWhereTheyLie) {
    struct Case {
        const char* refused;
        const char* entry;           // the entry that shows it; "" for the counted directory
        // True when the entry itself was refused; a refusal deeper down is counted in `below`
        // instead.
        bool entryUnreadable;
        std::uint64_t below;
        std::uint64_t entryBytes;
        std::uint64_t total;
    };
    // Each total is 8,907 less what lies behind the refused directory: 300 for music gives 8,607,
    // 5,007 for docs/deep gives 3,900, and 7 for docs/deep/deeper gives 8,900. docs keeps what was
    // read outside it: 1,000 and 6,000 bytes.
    const Case cases[] = {
        {"music", "music", true, 0, 0, 8607},
        {"docs/deep", "docs", false, 1, 1000, 3900},
        {"docs/deep/deeper", "docs", false, 1, 6000, 8900},
        {"", "", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // root / "" would end in a separator and no longer equal root, so the counted directory
        // has a case of its own.
        const auto refused = std::string(c.refused).empty() ? root : root / c.refused;
        const Tally tally = count(root, Mode::Directories, refusing({refused}));
        EXPECT_EQ(tally.counts.unreadable, 1u);
        EXPECT_EQ(tally.counts.bytes, c.total);
        EXPECT_EQ(sum(tally), c.total);
        if (std::string(c.entry).empty()) {
            EXPECT_TRUE(tally.rootUnreadable);
            EXPECT_TRUE(tally.entries.empty());
            // No entries exist when the root cannot be opened, so there is nothing to look up.
            continue;
        }
        EXPECT_FALSE(tally.rootUnreadable);
        // The map is gone after this statement, but the pointer stays good because it leads into
        // `tally`.
        const Entry* entry = byName(tally).at(c.entry);
        EXPECT_EQ(entry->unreadable, c.entryUnreadable);
        EXPECT_EQ(entry->unreadableBelow, c.below);
        EXPECT_EQ(entry->bytes, c.entryBytes);
    }
}

TEST_F(TallyTest, ADirectoryGoneSinceItsListingIsPassedOver) {
    CountOptions options;
    options.openDirectory = [gone = root / "music"](const std::filesystem::path& dir) -> DIR* {
        if (dir == gone) {
            // ENOENT means the directory vanished after it was listed. It keeps an entry, yet is
            // not reported as unreadable, and only its 300 bytes are missing.
            errno = ENOENT;
            return nullptr;
        }
        return ::opendir(dir.c_str());
    };
    const Tally tally = count(root, Mode::Directories, options);
    EXPECT_EQ(tally.counts.unreadable, 0u);
    EXPECT_FALSE(byName(tally).at("music")->unreadable);
    EXPECT_EQ(tally.counts.bytes, 8607u);
}

// Counts as a user without root's right to search every directory: in a child process as a user id
// of its own when the test runs as root (not nobody's, whose processes another test counts). The result comes back as "unreadable bytes music-unreadable
// docs-bytes docs-below".
std::string countAsUser(const std::filesystem::path& root) {
    // Puts the figures into text, so that the same result can be returned directly or sent through
    // a pipe.
    auto summary = [&root] {
        const Tally tally = count(root, Mode::Directories);
        std::map<std::string, const Entry*> entries;
        for (const Entry& entry : tally.entries) entries[entry.name] = &entry;
        return std::to_string(tally.counts.unreadable) + " " + std::to_string(tally.counts.bytes) + " " +
               std::to_string(entries.at("music")->unreadable) + " " + std::to_string(entries.at("docs")->bytes) +
               " " + std::to_string(entries.at("docs")->unreadableBelow);
    };
    // For an ordinary user the permission bits already apply, so no child process is needed.
    if (::geteuid() != 0) return summary();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        constexpr uid_t kUnusedUser = 61234;
        // The group has to change first: once the user id is given up, the process no longer has
        // the right to change its group.
        std::string text = ::setgid(kUnusedUser) == 0 && ::setuid(kUnusedUser) == 0 ? summary() : "no other user";
        // Leaving by _exit keeps the child from running the test program's exit handlers or
        // flushing its copied output a second time.
        if (::write(pipe[1], text.data(), text.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[256];
    // read gives 0 only once no write end is left open, which is why the parent closes its own
    // before this loop.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

TEST_F(TallyTest, EntriesThatCannotBeLookedAtLeaveTheirDirectoryIncomplete) {
    // Listed but not searchable: the names are there, their sizes are not.
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    // Read without search permission lets the names be listed but not examined. The root was
    // opened up to 0755 first, because mkdtemp makes it 0700 and another user could not even enter
    // it.
    std::filesystem::permissions(root / "docs/deep", std::filesystem::perms(0644));
    std::filesystem::permissions(root / "music", std::filesystem::perms(0644));
    // Expected are 8,907 - 5,007 - 300 = 3,600 bytes, of which docs keeps the 1,000 of x.
    const std::string counted = countAsUser(root);
    // Restored before the result is checked, so that the clean-up can enter the directories again
    // even if the check fails.
    std::filesystem::permissions(root / "docs/deep", std::filesystem::perms(0755));
    std::filesystem::permissions(root / "music", std::filesystem::perms(0755));
    // Two directories could not be read; music shows it, and docs has one below it that could not.
    EXPECT_EQ(counted, "2 3600 1 1000 1");
}

// A chain of directories with 200-letter names, deeper than the longest path the system opens.
class DeepTreeTest : public testing::ScratchTree {
protected:
    // 30 levels of 201 characters, separator included, come to 6,030, beyond the 4,096 of PATH_MAX
    // on Linux.
    static constexpr int kLevels = 30;
    const std::string name = std::string(200, 'n');

    void SetUp() override {
        ScratchTree::SetUp();
        // The tree is built from one open directory to the next, since calls given the full path
        // would fail once it grew too long.
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        for (int level = 0; level < kLevels; ++level) {
            ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
            // The child is opened before the parent is closed, because its name means something
            // only relative to the parent.
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
        }
        // At the bottom, a file and two subdirectories with a file each, so that the count comes
        // back up from one of them to the other.
        writeAt(fd, "here", 11);
        for (const char* sub : {"a", "b"}) {
            ASSERT_EQ(::mkdirat(fd, sub, 0755), 0);
            // 11, 100 and 1000 add up to 1,111, so a wrong sum tells which of the three files was
            // missed.
            writeAt(fd, std::string(sub) + "/file", sub[0] == 'a' ? 100 : 1000);
        }
        ::close(fd);
    }

    // Empties the root through descriptors first, as paths to the lower levels are too long to
    // use; the base then removes the root itself.
    void TearDown() override {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            removeBelow(fd);
            ::close(fd);
        }
        ScratchTree::TearDown();
    }

    static void writeAt(int fd, const std::string& path, std::size_t bytes) {
        const int file = ::openat(fd, path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(file, 0);
        const std::string data(bytes, 'x');
        ASSERT_EQ(::write(file, data.data(), data.size()), static_cast<ssize_t>(data.size()));
        ::close(file);
    }

    // Removes what the directory open at `fd` holds, by names alone, however deep it goes.
    static void removeBelow(int fd) {
        // closedir also closes the descriptor the listing was made from, so it gets a duplicate
        // and `fd` stays usable for the removals.
        const int listing = ::dup(fd);
        DIR* dir = ::fdopendir(listing);
        if (!dir) return;
        // The names are collected before anything is removed, because changing a directory while
        // it is being read may upset the listing.
        std::vector<std::string> names;
        while (const dirent* item = ::readdir(dir))
            if (std::string_view(item->d_name) != "." && std::string_view(item->d_name) != "..")
                names.emplace_back(item->d_name);
        ::closedir(dir);
        for (const std::string& entry : names) {
            // Without AT_REMOVEDIR this removes files and links but fails on a directory, which is
            // then emptied below and removed afterwards.
            if (::unlinkat(fd, entry.c_str(), 0) == 0) continue;
            // O_NOFOLLOW keeps the removal from passing through a link to a place outside the
            // tree.
            const int sub = ::openat(fd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (sub < 0) continue;
            removeBelow(sub);
            ::close(sub);
            ::unlinkat(fd, entry.c_str(), AT_REMOVEDIR);
        }
    }
};

TEST_F(DeepTreeTest, ATreeDeeperThanTheLongestPathIsCountedToTheBottom) {
    // Makes sure that the tree really is deeper than a path can be, or the test would prove
    // nothing.
    ASSERT_GT((name.size() + 1) * kLevels, static_cast<std::size_t>(PATH_MAX));
    const Tally tally = count(root, Mode::Directories);
    EXPECT_EQ(tally.counts.unreadable, 0u);
    EXPECT_EQ(tally.counts.files, 3u);
    // The 30 nested directories, and a and b at the bottom.
    EXPECT_EQ(tally.counts.directories, static_cast<std::uint64_t>(kLevels + 2));
    ASSERT_EQ(tally.entries.size(), 1u);
    EXPECT_EQ(tally.entries[0].bytes, 1111u);
    EXPECT_EQ(tally.entries[0].unreadableBelow, 0u);
}

TEST_F(TallyTest, ACancelStopsTheCountAtTheNextEntry) {
    // The tree has 6 files and 5 directories, so even the largest of these stops one entry short
    // of the end.
    for (const std::uint64_t after : {std::uint64_t{1}, std::uint64_t{4}, std::uint64_t{10}}) {
        SCOPED_TRACE(after);
        std::atomic<bool> cancel{false};
        std::uint64_t calls = 0;
        CountOptions options;
        options.cancel = &cancel;
        options.progress = [&](const Progress& progress) {
            ++calls;
            // Cancels from within the report on the chosen entry; the checks below then require
            // that no further entry is counted or reported.
            if (progress.files + progress.directories == after) cancel = true;
        };
        const Tally tally = count(root, Mode::Directories, options);
        EXPECT_TRUE(tally.cancelled);
        EXPECT_EQ(calls, after);
        EXPECT_EQ(tally.counts.files + tally.counts.directories, after);
        // A cancelled count is partial but still consistent: what was added to the total is also
        // in the entries.
        EXPECT_EQ(sum(tally), tally.counts.bytes);
    }
}

TEST_F(TallyTest, ACancelBeforeTheStartCountsNothing) {
    // Set before count() is called, so the flag has to be looked at before the first entry, not
    // only after one.
    std::atomic<bool> cancel{true};
    CountOptions options;
    options.cancel = &cancel;
    const Tally tally = count(root, Mode::Files, options);
    EXPECT_TRUE(tally.cancelled);
    EXPECT_TRUE(tally.entries.empty());
    EXPECT_EQ(tally.counts.files, 0u);
}

}  // namespace
}  // namespace kvgraph
