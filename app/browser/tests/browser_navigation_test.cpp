/*
 * Tests of moving between directories and drives: typing a destination, the home toggle, going up
 * or to the root, and the drive lists. They work on two temporary drives and compare both the
 * returned result and the process-wide current directory. Each drive also keeps a current
 * directory of its own, so what a step gives depends on the steps before it. Failed moves must
 * return an error or a notice and leave the current directory where it was.
 */
#include "browser/browser_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

class NavigationTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        // The base class goes first, because c and d must be set up before directories are made
        // under them.
        TempDrives::SetUp();
        std::filesystem::create_directories(c / "Online" / "Download");
        std::filesystem::create_directories(c / "Home");
        std::filesystem::create_directories(d / "There" / "ThisDrive");
    }
};

TEST_F(NavigationTest, WarpMessagesAndWhereItLands) {
    EXPECT_EQ(kWarpPrompt, "Enter the name of directory to warp to\nC:\\online\\download or\n\\there\\thisdrive");
    EXPECT_EQ(kWarpTitle, "Heading, Captain?");
    struct Case {
        const char* answer;
        WarpOutcome outcome;
        const char* directory;  // the current directory afterwards
    };
    // The rows run in order and each starts where the one before ended. "\there" is found only
    // because the row above moved to D:, and "C:" gives C:\Home because the second row left drive
    // C: there. The Refused answers have neither a drive nor a leading backslash; the Failed ones
    // have, but lead nowhere.
    const std::vector<Case> cases = {
        {"C:\\online\\download", WarpOutcome::Changed, "C:\\Online\\Download"},
        {"\\home", WarpOutcome::Changed, "C:\\Home"},
        {"d:\\there\\thisdrive", WarpOutcome::Changed, "D:\\There\\ThisDrive"},
        {"\\there", WarpOutcome::Changed, "D:\\There"},  // from the root of the drive now current
        {"C:", WarpOutcome::Changed, "C:\\Home"},         // drive C: at its own current directory
        {"online", WarpOutcome::Refused, "C:\\Home"},
        {"", WarpOutcome::Refused, "C:\\Home"},
        {"\\nowhere", WarpOutcome::Failed, "C:\\Home"},
        {"D:\\nowhere", WarpOutcome::Failed, "C:\\Home"},  // the drive stays C: too
        {"Q:\\", WarpOutcome::Failed, "C:\\Home"},          // unmapped
        {"1:\\", WarpOutcome::Failed, "C:\\Home"},
    };
    dos::chDir("C:\\HOME");
    for (const Case& k : cases) {
        const Warp w = warp(k.answer);
        EXPECT_EQ(w.outcome, k.outcome) << k.answer;
        // Checked for every outcome, so a refused or failed answer is also shown not to move
        // anything.
        EXPECT_EQ(dos::curDir(), k.directory) << k.answer;
        switch (k.outcome) {
            case WarpOutcome::Changed:
                EXPECT_FALSE(w.notice) << k.answer;
                EXPECT_EQ(w.move.directory, k.directory);
                break;
            case WarpOutcome::Refused:
                EXPECT_EQ(w.notice, (Notice{"  Can't you read the example? Warp license revoked, try walking for a change.",
                                            0, "Are you trying to crash?"}))
                    << k.answer;
                break;
            case WarpOutcome::Failed:
                EXPECT_EQ(w.notice,
                          (Notice{"  Bad coordinates, Captain! What have you been drinking?", 0, "Lost in cyberspace"}))
                    << k.answer;
                break;
        }
    }
}

TEST_F(NavigationTest, HomeTogglesBackToWhereItWasFirstPressed) {
    const std::string home = "C:\\Home";
    ASSERT_TRUE(enterDirectory("C:\\ONLINE\\DOWNLOAD").changed);
    EXPECT_EQ(homeHint(dos::curDir(), home), "Return to the home directory");

    // Away from home, the toggle gives the home directory as its target and hands back the present
    // directory to remember. The test makes the move itself with enterDirectory.
    HomeToggle first = homeToggle(dos::curDir(), home, "");
    ASSERT_TRUE(first.target);
    EXPECT_EQ(first.remembered, "C:\\Online\\Download");
    ASSERT_TRUE(enterDirectory(*first.target).changed);
    EXPECT_EQ(homeHint(dos::curDir(), home), "Return from the home directory");
    EXPECT_EQ(homeHint("c:\\HOME", home), "Return from the home directory");  // without regard to case

    // Now at home, so the target is the directory remembered by the first press.
    const HomeToggle second = homeToggle(dos::curDir(), home, first.remembered);
    ASSERT_TRUE(second.target);
    EXPECT_EQ(*second.target, "C:\\Online\\Download");
    ASSERT_TRUE(enterDirectory(*second.target).changed);
    EXPECT_EQ(dos::curDir(), "C:\\Online\\Download");

    // Pressed first at home, with nowhere remembered: it stays.
    EXPECT_FALSE(homeToggle(home, home, "").target);
    // With no home directory set, an equally empty current directory does not count as home.
    EXPECT_FALSE(atHome("", ""));
}

TEST_F(NavigationTest, BackRootAndEnter) {
    ASSERT_TRUE(enterDirectory("C:\\ONLINE\\DOWNLOAD").changed);
    // Each call goes up one level from wherever the last one ended.
    EXPECT_EQ(backOut().directory, "C:\\Online");
    EXPECT_EQ(backOut().directory, "C:\\");
    EXPECT_EQ(backOut().directory, "C:\\");  // a root stays
    ASSERT_TRUE(enterDirectory("D:\\THERE\\THISDRIVE").changed);
    EXPECT_EQ(dos::curDrive(), 'D');
    EXPECT_EQ(toRoot().directory, "D:\\");
    const Move missing = enterDirectory("C:\\NOWHERE");
    EXPECT_FALSE(missing.changed);
    EXPECT_EQ(missing.error, dos::errPathNotFound);
    // The missing path was on C:, yet the move reports D:\, the directory that is still current.
    EXPECT_EQ(missing.directory, "D:\\");
}

TEST_F(NavigationTest, DriveListsAndTheirFailures) {
    // Gives each drive a current directory of its own and ends on C:, so that the change to D:
    // below is a real one.
    ASSERT_TRUE(enterDirectory("D:\\THERE").changed);
    ASSERT_TRUE(enterDirectory("C:\\HOME").changed);
    const DriveChange toD = changeDrive('d');
    EXPECT_TRUE(toD.move.changed);
    EXPECT_EQ(toD.move.directory, "D:\\There");  // the drive's own current directory
    EXPECT_EQ(toD.drive, 'D');
    EXPECT_FALSE(toD.notice);

    const DriveChange bad = changeDrive('q');
    // An unmapped letter changes nothing, and the drive given back lets the list return to D:.
    EXPECT_FALSE(bad.move.changed);
    EXPECT_EQ(bad.notice, (Notice{"   Drive not responding", 0, "Bad driver"}));
    EXPECT_EQ(bad.drive, 'D');  // back to the drive of the current directory
    EXPECT_EQ(dos::curDir(), "D:\\There");

    // The first letter is the drive wanted and the second the one to fall back to. The result is
    // the directory that is current on C:.
    const TargetDriveChange target = changeTargetDrive('C', 'D');
    EXPECT_TRUE(target.changed);
    EXPECT_EQ(target.directory, "C:\\Home");
    EXPECT_EQ(dos::curDrive(), 'D');  // the current drive stays
    const TargetDriveChange badTarget = changeTargetDrive('Q', 'C');
    EXPECT_FALSE(badTarget.changed);
    EXPECT_EQ(badTarget.notice, (Notice{std::string(dos::errorText(dos::errDeviceUnavailable)), 0, std::nullopt}));
    // The fallback is the second argument, C:, and not the current drive, which is still D: here.
    EXPECT_EQ(badTarget.drive, 'C');

    // A drive whose directory has gone.
    std::filesystem::remove_all(d);
    // The letter is still mapped but its directory is gone, which gives a different error from the
    // unmapped Q: above.
    EXPECT_EQ(changeTargetDrive('D', 'C').notice->text, dos::errorText(dos::errDiskNotReady));
}

}  // namespace
}  // namespace kvml::browser
