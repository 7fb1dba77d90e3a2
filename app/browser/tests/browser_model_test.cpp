/*
 * Tests of the browser's model against real files on temporary drives. A refresh reads a directory
 * and returns what the page shows: counts, total size, rows and the scroller's state. The tests
 * then scroll, change files behind the model's back or set a pattern, and check what the next call
 * returns. The model keeps its offset, entry table and pattern between calls, so within a test the
 * order of the calls matters.
 */
#include "browser/browser_model.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "browser/browser_counts.h"
#include "browser_test_support.h"
#include "dos/current_dir.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

// Adds numbered empty files to the temporary drives, whose roots are the paths c and d.
class BrowserModelTest : public dos::testing::TempDrives {
protected:
    static void numberedFiles(const std::filesystem::path& dir, int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            // Padding to three digits makes the order by name the same as the order by number, so
            // the row at offset 5 is F005.txt.
            std::snprintf(name, sizeof name, "f%03d.txt", i);
            testing::sizedFile(dir / name, 0);
        }
    }
};

TEST(CountTextTest, SingularInTheRefreshPluralOnADirectoryChange) {
    struct Case {
        std::int64_t count;
        const char* refreshDirs;
        const char* refreshFiles;
        const char* changeDirs;
        const char* changeFiles;
    };
    // The two wordings differ only at a count of 1. Zero and negative counts give an empty text in
    // both.
    const Case cases[] = {
        {0, "", "", "", ""},
        {1, "1 directory", "1 file", "1 directories", "1 files"},
        {2, "2 directories", "2 files", "2 directories", "2 files"},
        {100000, "100000 directories", "100000 files", "100000 directories", "100000 files"},
        {-1, "", "", "", ""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(refreshCountText(k.count, Counted::Directories), k.refreshDirs);
        EXPECT_EQ(refreshCountText(k.count, Counted::Files), k.refreshFiles);
        EXPECT_EQ(changeCountText(k.count, Counted::Directories), k.changeDirs);
        EXPECT_EQ(changeCountText(k.count, Counted::Files), k.changeFiles);
    }
    // Unlike the counts above, the total size has thousands separators; a total of 0 shows
    // nothing.
    EXPECT_EQ(totalSizeText(0), "");
    EXPECT_EQ(totalSizeText(1234567), "1,234,567");
}

TEST_F(BrowserModelTest, RefreshOfOneDirectoryAndOneFile) {
    std::filesystem::create_directories(c / "Work" / "inner");
    testing::sizedFile(c / "Work" / "notes.txt", 2500);
    Browser browser;
    // The name is given in capitals while the directory on disk is "Work"; the view and the
    // current directory both take the spelling "Work".
    const BrowserView v = browser.refresh("C:\\WORK", true, true);
    EXPECT_EQ(v.directory, "C:\\Work");
    EXPECT_EQ(dos::curDir(), "C:\\Work");
    EXPECT_EQ(v.directoryCount, "1 directory");
    EXPECT_EQ(v.fileCount, "1 file");
    EXPECT_EQ(v.totalSize, "2,500");
    EXPECT_FALSE(v.pageScrollerVisible);
    EXPECT_FALSE(v.resetScrollBar);
    ASSERT_EQ(v.list.rows.size(), 2u);
    // The directory comes first, with an empty size column and a backslash before its name. The
    // file's 2500 bytes show as 2 thousands.
    EXPECT_EQ(v.list.rows[0].text, "\t\\Inner");
    EXPECT_EQ(v.list.rows[1].text, "2\tNotes.txt");
}

TEST_F(BrowserModelTest, RefreshOfAMissingDirectoryShowsTheCurrentOne) {
    testing::sizedFile(c / "a.txt", 1);
    Browser browser;
    // No directory of that name exists, so the refresh stays in the root of C: and lists its one
    // file.
    const BrowserView v = browser.refresh("C:\\GONE", true, true);
    EXPECT_EQ(v.directory, "C:\\");
    EXPECT_EQ(v.fileCount, "1 file");
}

TEST_F(BrowserModelTest, SixtyFourBitTotalWithASparseFiveGigabyteFile) {
    testing::sizedFile(c / "disk.zip", 5LL * 1024 * 1024 * 1024);
    testing::sizedFile(c / "one.txt", 1);
    Browser browser;
    const BrowserView v = browser.refresh("C:\\", true, true);
    // 5 * 1024^3 is 5,368,709,120, and one.txt adds the last byte. The sum does not fit in 32
    // bits.
    EXPECT_EQ(v.totalSize, "5,368,709,121");
    EXPECT_EQ(v.list.rows[0].text, "5368709\tDisk.zip");
}

TEST_F(BrowserModelTest, ScrollModeAndTheBarResetAfterScrolling) {
    // 31 is the smallest number of entries that scrolls; the last page then starts at 31 - 24 = 7.
    numberedFiles(c / "many", 31);
    Browser browser;
    BrowserView v = browser.refresh("C:\\MANY", true, true);
    EXPECT_TRUE(v.pageScrollerVisible);
    EXPECT_EQ(v.scrollMaximum, 7);
    EXPECT_EQ(v.list.rows.size(), 31u);
    // An empty name refreshes the current directory.
    EXPECT_FALSE(browser.refresh("", false, true).pageScrollerVisible);  // another page is shown

    // The offset was 0 at both refreshes so far, so no change is marked and this one counts as the
    // user's.
    const auto scrolled = browser.scrollBarChanged(5, true);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(browser.offset(), 5);
    EXPECT_EQ(scrolled->rows.front().text, "\tF005.txt");
    // From offset 5 only 31 - 5 = 26 entries are left, fewer than the 31 a full build takes.
    EXPECT_EQ(scrolled->rows.size(), 26u);

    v = browser.refresh("", true, true);
    EXPECT_TRUE(v.resetScrollBar);
    EXPECT_EQ(browser.offset(), 0);
    EXPECT_EQ(v.list.rows.front().text, "\tF000.txt");
    EXPECT_FALSE(browser.scrollBarChanged(0, true));  // the bar's change to 0 that the reset caused
    // The mark was used up by the change before, so this one scrolls again.
    ASSERT_TRUE(browser.scrollBarChanged(7, true));
    EXPECT_EQ(browser.offset(), 7);
}

TEST_F(BrowserModelTest, TimerRebuildsWhenTheFileCountChanges) {
    numberedFiles(c / "w", 3);
    testing::ageBy(c / "w", 60);  // settled long before the read, so its stamp can be trusted
    Browser browser;
    browser.refresh("C:\\W", true, true);
    // An empty result means that nothing shown has changed and no rebuild was made.
    EXPECT_FALSE(browser.checkFileCount(true, true));
    // Files the pattern does not list, and hidden ones, change nothing that is shown.
    testing::sizedFile(c / "w" / "x.doc", 1);
    testing::sizedFile(c / "w" / ".h.txt", 1);
    EXPECT_FALSE(browser.checkFileCount(true, true));
    // This name matches the default pattern's *.tx?, so the count goes from 3 to 4. The other
    // files are empty, which leaves 5,000 as the total.
    testing::sizedFile(c / "w" / "new.txt", 5000);
    const auto v = browser.checkFileCount(true, true);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fileCount, "4 files");
    EXPECT_EQ(v->totalSize, "5,000");
    EXPECT_EQ(browser.entries().fileCount(), 4u);
    // The rebuild also renewed what the check compares with, so the same change is not reported
    // twice.
    EXPECT_FALSE(browser.checkFileCount(true, true));
    std::filesystem::remove(c / "w" / "f000.txt");
    ASSERT_TRUE(browser.checkFileCount(true, true));
    EXPECT_EQ(browser.entries().fileCount(), 3u);
}

TEST_F(BrowserModelTest, TimerSeesAChangeThatLeftTheStampAsItWas) {
    // A directory changed just before the read: a change right after it may carry the same coarse
    // timestamp, so the files are counted rather than the stamp trusted.
    numberedFiles(c / "fresh", 2);
    Browser browser;
    browser.refresh("C:\\FRESH", true, true);
    // Kept as a copy from before the third file, to be put back on the directory afterwards.
    const DirectoryStamp before = browser.entries().stamp();
    ASSERT_TRUE(before.valid);
    testing::sizedFile(c / "fresh" / "third.txt", 0);
    // The stamp is in nanoseconds, while utimensat wants whole seconds and the rest apart, once
    // for the access time and once for the modification time.
    const struct timespec times[2] = {{before.modifiedNs / 1'000'000'000, before.modifiedNs % 1'000'000'000},
                                      {before.modifiedNs / 1'000'000'000, before.modifiedNs % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c / "fresh").c_str(), times, 0), 0);
    // Without equal stamps the check below could succeed by the stamp alone and would not show
    // that the files are counted.
    ASSERT_EQ(stampOf(c / "fresh"), before);
    ASSERT_TRUE(browser.checkFileCount(true, true));
    EXPECT_EQ(browser.entries().fileCount(), 3u);
}

TEST_F(BrowserModelTest, RereadKeepsTheOffsetWithinTheNewMaximum) {
    numberedFiles(c / "m", 40);
    Browser browser;
    browser.refresh("C:\\M", true, true);
    // 16 is the maximum for 40 entries (40 - 24), so the list stands on its last page.
    ASSERT_TRUE(browser.scrollBarChanged(16, true));
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%03d.txt", i);
        std::filesystem::remove(c / "m" / name);
    }
    const BrowserView v = browser.reread(true, true);
    // 35 files are left and 35 - 24 = 11, so the old offset of 16 is past the end and is brought
    // down to 11. Unlike a refresh, a reread does not go back to 0.
    EXPECT_EQ(v.scrollMaximum, 11);
    EXPECT_EQ(browser.offset(), 11);
    EXPECT_FALSE(v.resetScrollBar);
    EXPECT_EQ(changeCountText(static_cast<std::int64_t>(browser.entries().fileCount()), Counted::Files), "35 files");
}

TEST_F(BrowserModelTest, PatternAppliesAtTheNextRefresh) {
    // Only a.txt matches the default pattern; b.doc appears once the pattern is "*.*".
    testing::emptyFiles(c, {"a.txt", "b.doc"});
    Browser browser;
    EXPECT_EQ(browser.pattern(), "*.ex?;*zip;*.tx?");
    EXPECT_EQ(browser.refresh("", true, true).fileCount, "1 file");
    browser.setPattern("*.*");
    EXPECT_EQ(browser.refresh("", true, true).fileCount, "2 files");
}

}  // namespace
}  // namespace kvml::browser
