// Twips placement, window sizes and centring.
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/twips.h"
#include "ui/window_size.h"

namespace ui {
namespace {

TEST(Twips, RoundToTheNearestPixelHalvesAwayFromZero) {
    struct Case {
        int twips;
        int pixels;
    };
    // At 15 twips to the pixel, 7 and 8 lie on either side of the half, as do 22 and 23, and 1073
    // / 15 = 71.53 gives 72. The negative cases mirror the positive ones, which adding a half and
    // rounding down would also have to satisfy.
    for (const Case c : {Case{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {1073, 72}, {855, 57}, {195, 13},
                         {-7, 0}, {-8, -1}, {-1260, -84}}) {
        EXPECT_EQ(toPixels(c.twips), c.pixels) << c.twips << " twips";
    }
    EXPECT_EQ(toTwips(84), 1260);
    EXPECT_EQ(toTwips(-3), -45);
}

TEST(Twips, PlaceLandsOnThePixelsOfTheLayoutTable) {
    QWidget form;
    QWidget button(&form);
    place(&button, 1260, 120, 420, 300);
    EXPECT_EQ(button.geometry(), QRect(84, 8, 28, 20));
    // The round trip is exact because all four numbers are multiples of 15.
    EXPECT_EQ(twipsGeometry(&button), (TwipsRect{1260, 120, 420, 300}));

    moveTo(&button, 4800, 3720);
    // A move keeps the 28 x 20 size, and the resize below keeps the position.
    EXPECT_EQ(button.geometry(), QRect(320, 248, 28, 20));
    resizeTo(&button, 1073, 855);
    EXPECT_EQ(button.geometry(), QRect(320, 248, 72, 57));
}

TEST(WindowSize, OuterSizesLeaveTheClientAreaInsideThePeriodsChrome) {
    // The main window: sizable frame, caption and menu bar around a 463 x 276 pixel client area.
    const WindowChrome main{Border::Sizable, true, true};
    // 7060 twips round to 471 pixels and 4830 make 322. The frame takes 4 on each side, and
    // caption and menu bar take 19 each from the height.
    EXPECT_EQ(clientPixelsForOuter(main, 7060, 4830), QSize(471 - 8, 322 - 8 - 38));
    EXPECT_EQ(clientPixelsForOuter({Border::None, false, false}, 6615, 3735), QSize(441, 249));
    // 300 twips are 20 pixels: the width loses 2, while the height would be 20 - 20 - 1 = -1 and
    // is held at 0.
    EXPECT_EQ(clientPixelsForOuter({Border::FixedSingle, true, false}, 300, 300), QSize(18, 0));

    QWidget window;
    setOuterSize(&window, main, 7060, 4830);
    EXPECT_EQ(window.size(), QSize(463, 276));
    // The width comes back as (463 + 8) * 15 = 7065, not 7060, since the rounding to 471 pixels
    // cannot be undone.
    EXPECT_EQ(outerSize(&window, main), QSize(7065, 4830));  // read back to the whole pixel

    // The design size has no chrome taken off: 5925 / 15 = 395 and 2580 / 15 = 172.
    setDesignSize(&window, 5925, 2580);
    EXPECT_EQ(window.size(), QSize(395, 172));
}

TEST(WindowSize, CentredPositionFollowsTheIntegerFormula) {
    // (9600 - 5925) / 2 is 1837.5, and integer division drops the half.
    EXPECT_EQ(centredPosition({9600, 7200}, {5925, 2580}), QPoint(1837, 2310));
    EXPECT_EQ(centredPosition({12000, 9000}, {7060, 4830}), QPoint(2470, 2085));
    // A window larger than the screen goes to the left of and above it, as the formula says.
    EXPECT_EQ(centredPosition({9600, 7200}, {10921, 3570}), QPoint(-660, 1815));
}

TEST(WindowSize, CentreOnScreenMovesTheFrameToTheMiddle) {
    QWidget window;
    const WindowChrome about{Border::FixedDouble, true, false};
    setDesignSize(&window, 5925, 2580);
    centreOnScreen(&window, about);
    const QRect screen = window.screen()->geometry();
    const QSize outer = outerSize(&window, about);
    // The screen differs between machines, so the expected place is computed from the real one.
    // The halving is done in twips and only then rounded to pixels, in the same order as
    // centreOnScreen, because halving pixels could land one pixel away.
    const QPoint expected = screen.topLeft() + QPoint(toPixels((toTwips(screen.width()) - outer.width()) / 2),
                                                      toPixels((toTwips(screen.height()) - outer.height()) / 2));
    EXPECT_EQ(window.pos(), expected);
    EXPECT_EQ(screenSize(&window), QSize(toTwips(screen.width()), toTwips(screen.height())));
}

}  // namespace
}  // namespace ui
