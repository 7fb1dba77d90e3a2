// The 3-D controls: bevel colours where they belong, captions, the push button's behaviour.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include "mouse_events.h"
#include "ui/look.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"

namespace ui {
namespace {

const QColor kWhite = colour(Colour::White);
const QColor kShadow = colour(Colour::DarkGrey);
const QColor kFace = colour(Colour::LightGrey);
const QColor kBlack = colour(Colour::Black);

// Returns the smallest rectangle around the pixels that match the ink exactly, or an empty one
// when none do. The first match starts the bounds, since uniting with a null QRect gives the other
// rectangle. Exact matching finds text because the form font is drawn without antialiasing;
// blended edge pixels would be missed.
QRect inkBounds(const QImage& image, QColor ink, const QRect& within) {
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y) == ink) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// From the edge inwards each side has 2 pixels of outer bevel, 3 of border and 2 of inner bevel.
// Pixels 0-1 are therefore outer bevel, 2-4 border and 5-6 inner bevel, with the same widths
// counted back from the far sides.
TEST(SSPanel, DrawsOuterBevelBorderAndInnerBevelFromTheOutsideIn) {
    SSPanel panel;
    panel.resize(100, 40);
    panel.setBevelOuter(Bevel::Raised);
    panel.setBevelInner(Bevel::Inset);
    panel.setBevelWidth(2);
    panel.setBorderWidth(3);
    panel.setBackColor(colour(Colour::LighterGrey));
    const QColor back = colour(Colour::LighterGrey);
    const QImage image = panel.grab().toImage();

    struct Expect {
        QPoint at;
        QColor colour;
    };
    // The corners 99,0 and 0,39, where a lit side meets a shaded one, belong to the shadow. The
    // inset inner bevel swaps the colours: shadow at 5,5 and white at 94,34.
    for (const Expect e : {Expect{{0, 0}, kWhite}, {{1, 1}, kWhite}, {{50, 0}, kWhite}, {{0, 20}, kWhite},
                           {{99, 39}, kShadow}, {{98, 38}, kShadow}, {{99, 0}, kShadow}, {{0, 39}, kShadow},
                           {{2, 2}, back}, {{4, 20}, back}, {{95, 20}, back},
                           {{5, 5}, kShadow}, {{6, 20}, kShadow}, {{94, 34}, kWhite}, {{93, 20}, kWhite},
                           {{50, 20}, back}}) {
        EXPECT_EQ(image.pixelColor(e.at), e.colour) << e.at.x() << "," << e.at.y();
    }
    // Seven pixels go on each side: 100 - 14 = 86 wide and 40 - 14 = 26 high.
    EXPECT_EQ(panel.innerRect(), QRect(7, 7, 86, 26));
}

TEST(SSPanel, ShowsAOneLineCaptionWholeInAStatusPanel) {
    SSPanel panel;
    panel.setFont(formFont());
    place(&panel, 2400, 64, 1215, 255);
    panel.setCaption("12");
    panel.setForeColor(colour(Colour::DarkBlue));
    const QRect ink = inkBounds(panel.grab().toImage(), colour(Colour::DarkBlue), panel.rect());
    // Ink as large as the text's tight bounding box means that no row or column was clipped,
    // although the panel is only 17 pixels high (255 twips).
    EXPECT_EQ(ink.size(), QFontMetrics(formFont()).tightBoundingRect("12").size());
    EXPECT_NEAR(ink.center().x(), panel.width() / 2, 2);
    EXPECT_NEAR(ink.center().y(), panel.height() / 2, 2);
}

TEST(SSPanel, PutsItsCaptionWhereItsAlignmentSays) {
    SSPanel panel;
    panel.setFont(formFont());
    place(&panel, 0, 0, 2055, 615);
    panel.setCaption("Page 3");
    panel.setForeColor(colour(Colour::DarkBlue));
    const int textWidth = QFontMetrics(formFont()).horizontalAdvance("Page 3");
    const QRect inner = panel.innerRect();

    struct Case {
        Qt::Alignment alignment;
        int left;  // where the text's advance begins
        int top;   // where its line begins
    };
    const int lineHeight = QFontMetrics(formFont()).height();
    // The line is centred by its full height, ascent and descent included, not by its visible ink.
    const int middle = inner.top() + (inner.height() - lineHeight) / 2;
    // Left and right alignment keep 2 pixels from the inner rectangle. QRect's right() and
    // bottom() name the last pixel inside, hence the + 1 when counting back from them.
    for (const Case c : {Case{Qt::AlignLeft | Qt::AlignTop, inner.left() + 2, inner.top()},
                         {Qt::AlignHCenter | Qt::AlignVCenter, inner.left() + (inner.width() - textWidth) / 2, middle},
                         {Qt::AlignRight | Qt::AlignBottom, inner.right() - 2 - textWidth + 1, inner.bottom() - lineHeight + 1}}) {
        panel.setAlignment(c.alignment);
        const QRect ink = inkBounds(panel.grab().toImage(), colour(Colour::DarkBlue), panel.rect());
        // Stops the test here, because the edges of an empty rectangle would make the comparisons
        // below meaningless.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.left(), c.left, 2) << c.alignment;
        // The letters start below the top of their line. The capital P stands on the baseline, so
        // its top is the ascent less its own height further down. The 2 pixels of tolerance cover
        // rounding and the letters' side bearings.
        EXPECT_NEAR(ink.top(), c.top + QFontMetrics(formFont()).ascent() - QFontMetrics(formFont()).tightBoundingRect("P").height(), 2)
            << c.alignment;
    }
}

// The etched edge is two lines side by side, a dark rectangle and a light one shifted a pixel
// right and down. That is why the left and the right edge both read shadow first, then white.
TEST(SSFrame, EtchesItsEdgeAndSetsTheCaptionIntoIt) {
    QWidget form;
    SSFrame frame(&form);
    frame.setFont(formFont());
    place(&frame, 120, 0, 2415, 1095);
    frame.setCaption("Set Speed");
    const QImage image = frame.grab().toImage();
    const int top = frame.edgeRect().top();
    const int w = frame.width();
    const int h = frame.height();
    // The top edge runs through the middle of the caption's line, so the frame's visible border
    // starts half a line below the control's top.
    EXPECT_EQ(top, QFontMetrics(formFont()).height() / 2);

    EXPECT_EQ(image.pixelColor(0, h / 2), kShadow);
    EXPECT_EQ(image.pixelColor(1, h / 2), kWhite);
    EXPECT_EQ(image.pixelColor(w - 2, h / 2), kShadow);
    EXPECT_EQ(image.pixelColor(w - 1, h / 2), kWhite);
    EXPECT_EQ(image.pixelColor(w / 2, h - 2), kShadow);
    EXPECT_EQ(image.pixelColor(w / 2, h - 1), kWhite);
    // Twenty pixels from the right end the top edge is clear of the caption, so the line itself is
    // seen.
    EXPECT_EQ(image.pixelColor(w - 20, top), kShadow);
    EXPECT_EQ(image.pixelColor(w / 2, h / 2), kFace);

    // The caption interrupts the top edge and is drawn in black inside its gap.
    const QRect gap = frame.captionRect();
    // Along the row of the edge, no shadow pixel may remain within the caption's gap.
    EXPECT_TRUE(inkBounds(image, kShadow, QRect(gap.left(), top, gap.width(), 1)).isEmpty());
    const QRect text = inkBounds(image, kBlack, frame.rect());
    EXPECT_TRUE(gap.contains(text)) << text.x() << "," << text.y() << " " << text.width() << "x" << text.height();

    // A raised frame uses the same two lines with their colours exchanged.
    frame.setShadowStyle(SSFrame::Shadow::Raised);
    EXPECT_EQ(frame.grab().toImage().pixelColor(0, h / 2), kWhite);
    EXPECT_EQ(frame.grab().toImage().pixelColor(1, h / 2), kShadow);
}

// Puts a 105 by 24 pixel button on a shown form, which owns it, and counts its clicks. GoogleTest
// builds a new fixture for each test, so the count starts at zero.
class SSCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(200, 100);
        button = new SSCommand("&Ok", &form);
        button->setFont(formFont());
        place(button, 480, 300, 1575, 360);
        QObject::connect(button, &Control::clicked, [this] { ++clicks; });
        form.show();
    }

    // Grabs the button anew on each call, so the colour is that of its state at that moment.
    QColor at(QPoint p) const { return button->grab().toImage().pixelColor(p); }

    QWidget form;
    SSCommand* button = nullptr;
    int clicks = 0;
};

// Up, the button has a black outline one pixel wide and a bevel two pixels wide inside it. Down,
// the outline stays, a single shadow line remains at the top and left, and the lower right bevel
// turns to face colour.
TEST_F(SSCommandTest, UpItIsOutlinedAndRaisedDownItsBevelGivesWay) {
    const int r = button->width() - 1;
    const int b = button->height() - 1;
    for (const QPoint p : {QPoint(0, 0), QPoint(r, b), QPoint(r / 2, 0), QPoint(0, b / 2)}) EXPECT_EQ(at(p), kBlack);
    EXPECT_EQ(at({1, 1}), kWhite);
    EXPECT_EQ(at({2, 2}), kWhite);
    EXPECT_EQ(at({r - 1, b - 1}), kShadow);
    EXPECT_EQ(at({r - 2, b - 2}), kShadow);
    EXPECT_EQ(at({5, b / 2}), kFace);

    test::press(button, QPoint(10, 10));
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(at({1, 1}), kShadow);
    EXPECT_EQ(at({r / 2, 1}), kShadow);
    // Only one line of shadow is left when pressed, so the second pixel in is already face.
    EXPECT_EQ(at({2, 2}), kFace);
    EXPECT_EQ(at({r - 1, b - 1}), kFace);
    EXPECT_EQ(at({0, 0}), kBlack);
    test::release(button, QPoint(10, 10));
    EXPECT_EQ(at({1, 1}), kWhite);
    EXPECT_EQ(clicks, 1);
}

// The button is 105 pixels wide, so x = 150 and x = -5 are both outside. Leaving raises it without
// ending the press: coming back sinks it again, and the place of the release decides whether it
// clicks.
TEST_F(SSCommandTest, FollowsThePointerWhileHeldAndClicksOnlyOverItself) {
    test::press(button, QPoint(10, 10));
    test::move(button, QPoint(150, 10), Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    test::move(button, QPoint(12, 10), Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    test::move(button, QPoint(-5, 10), Qt::LeftButton);
    test::release(button, QPoint(-5, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());
}

// Space acts like the mouse, sinking the button on the key press and clicking on the release.
// Return clicks on its press alone. The events are sent straight to the button, so the test does
// not depend on keyboard focus.
TEST_F(SSCommandTest, SpaceAndEnterClickIt) {
    QKeyEvent spaceDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &spaceDown);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clicks, 0);
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &spaceUp);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(clicks, 2);
}

// The button is 72 by 57 pixels. The picture is first measured alone to learn its centred place,
// then again with a caption, so that its move upwards can be compared.
TEST(SSCommand, CentresAPictureAboveItsCaption) {
    SSCommand button;
    button.setFont(formFont());
    place(&button, 0, 0, 1073, 855);
    QPixmap icon(32, 32);
    icon.fill(colour(Colour::Red));
    button.setPicture(icon);
    const QImage alone = button.grab().toImage();
    const QRect centred = inkBounds(alone, colour(Colour::Red), button.rect());
    EXPECT_EQ(centred.size(), QSize(32, 32));
    // One pixel of tolerance is needed: 57 - 32 leaves 25 pixels, which cannot be split evenly
    // above and below the picture.
    EXPECT_NEAR(centred.center().x(), button.width() / 2, 1);
    EXPECT_NEAR(centred.center().y(), button.height() / 2, 1);

    button.setCaption("Open");
    const QImage both = button.grab().toImage();
    const QRect raised = inkBounds(both, colour(Colour::Red), button.rect());
    // The outline is as black as the text. Leaving out 3 pixels on each side, one of outline and
    // two of bevel, keeps it out of the text's bounds.
    const QRect text = inkBounds(both, kBlack, button.rect().adjusted(3, 3, -3, -3));
    EXPECT_LT(raised.top(), centred.top());
    EXPECT_GT(text.top(), raised.bottom());
    EXPECT_NEAR(text.center().x(), button.width() / 2, 2);
}

}  // namespace
}  // namespace ui
