#include "browser/scroll_mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvml::browser {
namespace {

TEST(ScrollModeTest, ThirtyFitThirtyOneScrollWithMaximumSeven) {
    EXPECT_FALSE(scrollMode(0));
    EXPECT_FALSE(scrollMode(30));
    EXPECT_TRUE(scrollMode(31));
    EXPECT_EQ(scrollMaximum(31), 7);
    EXPECT_EQ(scrollMaximum(100000), 99976);
    EXPECT_EQ(scrollMaximum(24), 0);
    EXPECT_EQ(scrollMaximum(3), 0);  // never below 0, where the bar would turn its range round
    EXPECT_TRUE(pageScrollerVisible(31, true));
    EXPECT_FALSE(pageScrollerVisible(31, false));
    EXPECT_FALSE(pageScrollerVisible(30, true));
}

TEST(ScrollModeTest, ThumbSizeAndPlace) {
    EXPECT_EQ(scrollThumb(0, 31), (ScrollThumb{0, 4800, 4680, 0}));
    EXPECT_EQ(scrollThumb(7, 31), (ScrollThumb{1400, 4800, 4680, -1400}));
    // Whole parts: 24 / 100 x 6200 = 1488, 33 / 100 x 6200 = 2046.
    EXPECT_EQ(scrollThumb(33, 100), (ScrollThumb{2046, 1488, 1368, -2046}));
    // 24 / 93 x 6200 is exactly 1600, which floating point would put just below.
    EXPECT_EQ(scrollThumb(0, 93).width, 1600);
    EXPECT_EQ(scrollThumb(0, 0), ScrollThumb{});
}

TEST(ScrollModeTest, PageScrollerValues) {
    struct Case {
        std::int64_t value, maximum, back, forward, stepBack, stepForward;
    };
    const std::vector<Case> cases = {
        {0, 100, 0, 24, 0, 8},        {24, 100, 0, 48, 16, 32},   {25, 100, 1, 49, 17, 33},
        {80, 100, 56, 100, 72, 88},   {76, 100, 52, 100, 68, 84}, {100, 100, 76, 100, 92, 100},
        {5, 7, 0, 7, 0, 7},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(pageBack(k.value), k.back) << k.value;
        EXPECT_EQ(pageForward(k.value, k.maximum), k.forward) << k.value;
        EXPECT_EQ(stepBack(k.value), k.stepBack) << k.value;
        EXPECT_EQ(stepForward(k.value, k.maximum), k.stepForward) << k.value;
    }
    const ScrollThumb thumb{1400, 4800, 4680, -1400};
    EXPECT_EQ(trackPressAt(0, thumb), TrackPress::Back);
    EXPECT_EQ(trackPressAt(1399, thumb), TrackPress::Back);
    EXPECT_EQ(trackPressAt(1400, thumb), TrackPress::Thumb);
    EXPECT_EQ(trackPressAt(6199, thumb), TrackPress::Thumb);
    EXPECT_EQ(trackPressAt(6200, thumb), TrackPress::Forward);
}

TEST(ScrollModeTest, TheResetChangeIsPassedOverOnce) {
    ScrollBarMark mark;
    EXPECT_TRUE(mark.take());        // nothing marked: a user's change
    EXPECT_FALSE(mark.reset(0));     // at 0 the bar does not move, so nothing is marked
    EXPECT_TRUE(mark.take());
    EXPECT_TRUE(mark.reset(16));
    EXPECT_FALSE(mark.take());       // the reset's own change
    EXPECT_TRUE(mark.take());        // the next one counts again
}

}  // namespace
}  // namespace kvml::browser
