// Picture buttons: the pressed twin, the sunken edge of buttons without one, caption labels.
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include "mouse_events.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/twips.h"

namespace ui {
namespace {

QPixmap filled(int width, int height, QColor colour) {
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Grabbing paints the widget together with its visible children, so on the form this tells which
// of two overlapping controls is on top.
QColor pixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }

// Sets up a button and its twin with pictures of different colours, so one pixel tells which of
// them shows. The button lands at 84,8 and measures 28 by 20 pixels (1260, 120, 420 and 300
// twips), the size of both pictures. The twin is deliberately given no place: the button has to
// put it there.
class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(200, 120);
        button = new PictureButton(&form);
        button->setPicture(filled(28, 20, up));
        place(button, 1260, 120, 420, 300);
        twin = new Image(&form);
        twin->setPicture(filled(28, 20, down));
        button->setTwin(twin);
        // A child counts as visible only while its window is shown, so without this the twin's
        // isVisible() would stay false in every test.
        form.show();
    }

    // The form owns the button and the twin as its children and deletes them; the pointers below
    // must not be deleted.
    QWidget form;
    PictureButton* button = nullptr;
    Image* twin = nullptr;
    const QColor up{0, 128, 128};
    const QColor down{128, 128, 0};
};

TEST_F(PictureButtonTest, TheTwinShowsWhilePressedAndIsGoneBeforeTheCommandRuns) {
    std::vector<std::string> seen;
    // Each entry notes whether the twin was visible at the moment of the signal, so the list
    // checks the order of the signals and the state of the picture together.
    const auto record = [&](const char* event) { seen.push_back(std::string(event) + (twin->isVisible() ? " twin" : "")); };
    QObject::connect(button, &Control::mouseDown, [&] { record("down"); });
    QObject::connect(button, &Control::mouseUp, [&] {
        record("up");
        // What the command sees on the screen: the button's own picture again.
        EXPECT_EQ(pixelOf(form, QPoint(90, 12)), up);
    });
    QObject::connect(button, &Control::clicked, [&] { record("click"); });

    EXPECT_FALSE(twin->isVisible());
    test::press(button, QPoint(5, 5));
    EXPECT_TRUE(twin->isVisible());
    EXPECT_EQ(twin->geometry(), button->geometry());
    // 90,12 on the form is 6,4 inside the button, well within the picture.
    EXPECT_EQ(pixelOf(form, QPoint(90, 12)), down);
    test::release(button, QPoint(5, 5));
    EXPECT_EQ(seen, (std::vector<std::string>{"down twin", "up", "click"}));
    EXPECT_FALSE(twin->isVisible());
}

TEST_F(PictureButtonTest, ReleasingElsewhereHidesTheTwinWithoutACommand) {
    int clicks = 0;
    QObject::connect(button, &Control::clicked, [&] { ++clicks; });
    test::press(button, QPoint(5, 5));
    // The button is 28 by 20 pixels, so 60,40 lies outside it while the press is still held.
    test::move(button, QPoint(60, 40), Qt::LeftButton);
    test::release(button, QPoint(60, 40));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(twin->isVisible());

    // The right button neither shows the twin nor runs the command.
    test::press(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(twin->isVisible());
    test::release(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(clicks, 0);
}

// Qt reports the second press of a double click as a MouseButtonDblClick event in place of a
// press. The button must treat it as a press, or the second release would give no click.
TEST_F(PictureButtonTest, ADoubleClickPressesTwice) {
    int clicks = 0;
    QObject::connect(button, &Control::clicked, [&] { ++clicks; });
    test::click(button, QPoint(5, 5));
    test::doubleClick(button, QPoint(5, 5));
    EXPECT_TRUE(twin->isVisible());
    test::release(button, QPoint(5, 5));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(twin->isVisible());
}

// Once hidden, the button may get no release, so hiding itself has to end the press and take the
// twin away.
TEST_F(PictureButtonTest, HidingAPressedButtonLetsGoOfThePress) {
    test::press(button, QPoint(5, 5));
    button->hide();
    EXPECT_FALSE(twin->isVisible());
    EXPECT_FALSE(button->isPressed());
}

// The picture is 33 by 17 pixels and fills the button, so 0,0 and 32,16 are its opposite corners
// and the bevel is seen painted over the picture.
TEST(PictureButton, WithoutATwinItsEdgeSinksWhilePressed) {
    QWidget form;
    form.resize(120, 80);
    PictureButton back(&form);
    back.setPicture(filled(33, 17, colour(Colour::LightGrey)));
    place(&back, 1320, 660, 495, 255);
    form.show();
    const QColor white = colour(Colour::White);
    const QColor shadow = colour(Colour::DarkGrey);

    EXPECT_EQ(back.bevel(), Bevel::Raised);
    EXPECT_EQ(pixelOf(back, QPoint(0, 0)), white);
    EXPECT_EQ(pixelOf(back, QPoint(32, 16)), shadow);
    EXPECT_EQ(pixelOf(back, QPoint(16, 8)), colour(Colour::LightGrey));

    // Set only inside the handler, so the check below fails both when the edge is still sunk
    // during the command and when no click arrives.
    bool edgeUpInCommand = false;
    QObject::connect(&back, &Control::clicked, [&] {
        edgeUpInCommand = back.bevel() == Bevel::Raised && pixelOf(back, QPoint(0, 0)) == white;
    });
    test::press(&back, QPoint(10, 10));
    EXPECT_EQ(back.bevel(), Bevel::Inset);
    EXPECT_EQ(pixelOf(back, QPoint(0, 0)), shadow);
    EXPECT_EQ(pixelOf(back, QPoint(32, 16)), white);
    test::release(&back, QPoint(10, 10));
    EXPECT_TRUE(edgeUpInCommand);

    // With no resting bevel the corner shows the picture's own grey again.
    back.setRestingBevel(Bevel::None);
    EXPECT_EQ(pixelOf(back, QPoint(0, 0)), colour(Colour::LightGrey));
}

// The caption is a sibling of the button, both being children of the form, so Qt would not pass
// its mouse events to the button. The link made by addCaption has to do that.
TEST(PictureButton, ACaptionLabelActsAsItsButton) {
    QWidget form;
    form.resize(200, 120);
    PictureButton open(&form);
    open.setPicture(filled(72, 57, colour(Colour::LightGrey)));
    place(&open, 70, 70, 1073, 855);
    Label caption("Open", &form);
    caption.setBackStyle(BackStyle::Transparent);
    caption.setAutoSize(true);
    moveTo(&caption, 400, 660);
    open.addCaption(&caption);
    form.show();

    std::vector<std::string> seen;
    MouseArgs downArgs;
    QObject::connect(&open, &Control::mouseMove, [&] { seen.push_back("move"); });
    QObject::connect(&open, &Control::mouseDown, [&](const MouseArgs& args) {
        downArgs = args;
        seen.push_back(open.bevel() == Bevel::Inset ? "down sunken" : "down");
    });
    QObject::connect(&open, &Control::clicked, [&] { seen.push_back(open.bevel() == Bevel::Raised ? "click up" : "click"); });
    // Counts signals from the label itself; it must stay at zero, or one click would be answered
    // twice.
    int captionEvents = 0;
    QObject::connect(&caption, &Control::clicked, [&] { ++captionEvents; });
    QObject::connect(&caption, &Control::mouseDown, [&] { ++captionEvents; });

    test::move(&caption, QPoint(2, 2));
    test::press(&caption, QPoint(2, 3));
    EXPECT_TRUE(open.isPressed());
    test::release(&caption, QPoint(2, 3));
    EXPECT_EQ(seen, (std::vector<std::string>{"move", "down sunken", "click up"}));
    EXPECT_EQ(captionEvents, 0);
    // The place is told as the button sees it: the label stands 22,39 pixels into the button.
    EXPECT_EQ(downArgs, (MouseArgs{kLeftButton, 0, toTwips(27 - 5 + 2), toTwips(44 - 5 + 3)}));
}

}  // namespace
}  // namespace ui
