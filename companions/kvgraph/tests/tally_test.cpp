#include "tally.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
        ScratchTree::SetUp();
        file("a.txt", 100);
        file("b.bin", 2500);
        file("docs/x", 1000);
        file("docs/deep/y", 5000);
        file("docs/deep/deeper/z", 7);
        file("music/song", 300);
        directory("empty");
    }

    static std::map<std::string, const Entry*> byName(const Tally& tally) {
        std::map<std::string, const Entry*> entries;
        for (const Entry& entry : tally.entries) entries[entry.kind == Kind::FilesHere ? "*" : entry.name] = &entry;
        return entries;
    }

    static std::uint64_t sum(const Tally& tally) {
        return std::accumulate(tally.entries.begin(), tally.entries.end(), std::uint64_t{0},
                               [](std::uint64_t s, const Entry& e) { return s + e.bytes; });
    }

    // An opener that refuses the given directories as an unreadable one would, whoever runs it.
    CountOptions refusing(std::vector<std::filesystem::path> refused) const {
        CountOptions options;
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
    ASSERT_EQ(::ftruncate(fd, 5'000'000'123LL), 0);
    ::close(fd);
    const Tally tally = count(root, Mode::Directories);
    EXPECT_EQ(byName(tally).at("music")->bytes, 5'000'000'423u);
    EXPECT_EQ(tally.counts.bytes, 5'000'009'030u);
}

TEST_F(TallyTest, SymbolicLinksCountAsThemselvesSoLoopsEnd) {
    directory("loop");
    std::filesystem::create_directory_symlink(".", root / "loop" / "self");
    std::filesystem::create_directory_symlink("..", root / "loop" / "up");
    std::filesystem::create_directory_symlink(root / "docs", root / "loop" / "docs-link");
    std::filesystem::create_symlink("b.bin", root / "b-link");
    const Tally tally = count(root, Mode::Directories);
    const auto entries = byName(tally);
    // Each link is as long as the name it holds.
    EXPECT_EQ(entries.at("loop")->bytes, 1u + 2u + (root / "docs").string().size());
    EXPECT_EQ(entries.at("*")->bytes, 2600u + 5u);
    EXPECT_EQ(entries.at("docs")->bytes, 6007u);

    const Tally files = count(root, Mode::Files);
    EXPECT_EQ(byName(files).at("b-link")->bytes, 5u);
}

TEST_F(TallyTest, HardLinksCountOncePerName) {
    std::filesystem::create_hard_link(root / "b.bin", root / "music" / "b-again.bin");
    EXPECT_EQ(byName(count(root, Mode::Directories)).at("music")->bytes, 2800u);
}

TEST_F(TallyTest, UnreadableDirectoriesAreNotedWhereTheyLie) {
    struct Case {
        const char* refused;
        const char* entry;           // the entry that shows it; "" for the counted directory
        bool entryUnreadable;
        std::uint64_t below;
        std::uint64_t entryBytes;
        std::uint64_t total;
    };
    const Case cases[] = {
        {"music", "music", true, 0, 0, 8607},
        {"docs/deep", "docs", false, 1, 1000, 3900},
        {"docs/deep/deeper", "docs", false, 1, 6000, 8900},
        {"", "", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        const auto refused = std::string(c.refused).empty() ? root : root / c.refused;
        const Tally tally = count(root, Mode::Directories, refusing({refused}));
        EXPECT_EQ(tally.counts.unreadable, 1u);
        EXPECT_EQ(tally.counts.bytes, c.total);
        EXPECT_EQ(sum(tally), c.total);
        if (std::string(c.entry).empty()) {
            EXPECT_TRUE(tally.rootUnreadable);
            EXPECT_TRUE(tally.entries.empty());
            continue;
        }
        EXPECT_FALSE(tally.rootUnreadable);
        const Entry* entry = byName(tally).at(c.entry);
        EXPECT_EQ(entry->unreadable, c.entryUnreadable);
        EXPECT_EQ(entry->unreadableBelow, c.below);
        EXPECT_EQ(entry->bytes, c.entryBytes);
    }
}

TEST_F(TallyTest, ACancelStopsTheCountAtTheNextEntry) {
    for (const std::uint64_t after : {std::uint64_t{1}, std::uint64_t{4}, std::uint64_t{10}}) {
        SCOPED_TRACE(after);
        std::atomic<bool> cancel{false};
        std::uint64_t calls = 0;
        CountOptions options;
        options.cancel = &cancel;
        options.progress = [&](const Progress& progress) {
            ++calls;
            if (progress.files + progress.directories == after) cancel = true;
        };
        const Tally tally = count(root, Mode::Directories, options);
        EXPECT_TRUE(tally.cancelled);
        EXPECT_EQ(calls, after);
        EXPECT_EQ(tally.counts.files + tally.counts.directories, after);
        EXPECT_EQ(sum(tally), tally.counts.bytes);
    }
}

TEST_F(TallyTest, ACancelBeforeTheStartCountsNothing) {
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
