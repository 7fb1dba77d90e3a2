// The hint line: hints on mouse-over, through caption labels, and where they are cleared.
#include <QCheckBox>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "mouse_events.h"
#include "ui/hint_line.h"
#include "ui/label.h"
#include "ui/picture_button.h"
#include "ui/twips.h"

namespace ui {
namespace {

// Lays out one page with each kind of element the hint line has to deal with: a button with a
// caption label on it, a button whose hint varies, a list that clears the hint, and a check box
// without a hint.
class HintLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.resize(470, 300);
        Label13 = new Label(&page);
        place(Label13, 1920, 480, 3135, 255);
        hints = new HintLine(Label13);
        back = new PictureButton(&page);
        place(back, 1320, 660, 495, 255);
        caption = new Label("\\..", &page);
        place(caption, 1440, 690, 255, 195);
        back->addCaption(caption);
        home = new PictureButton(&page);
        place(home, 5760, 3720, 420, 300);
        files = new QListWidget(&page);
        place(files, 120, 1020, 6695, 1980);
        plain = new QCheckBox("Programs", &page);
        place(plain, 120, 3300, 1200, 255);
        page.show();

        hints->add(back, "Backout one folder or directory");
        // This hint is a function, so its text can follow atHome after it has been registered.
        hints->add(home, [this] { return atHome ? QString("Return from the home directory") : QString("Return to the home directory"); });
        hints->clearOver(&page);
        hints->clearOver(files);
    }

    // Parent of the widgets below and deletes them with itself, so their plain pointers need no
    // delete.
    QWidget page;
    Label* Label13 = nullptr;
    HintLine* hints = nullptr;
    PictureButton* back = nullptr;
    Label* caption = nullptr;
    PictureButton* home = nullptr;
    QListWidget* files = nullptr;
    QCheckBox* plain = nullptr;
    bool atHome = false;
};

TEST_F(HintLineTest, ElementsWriteTheirHintsAndCaptionsTheirButtons) {
    test::move(back, QPoint(2, 2));
    EXPECT_EQ(Label13->caption(), "Backout one folder or directory");
    test::move(home, QPoint(2, 2));
    EXPECT_EQ(Label13->caption(), "Return to the home directory");
    // Changing the flag alone writes nothing; the next move over the button asks for the text
    // again.
    atHome = true;
    test::move(home, QPoint(3, 2));
    EXPECT_EQ(hints->text(), "Return from the home directory");
    // The caption has no hint registered. The line still shows the home button's text before this
    // move, so the change must come through addCaption.
    test::move(caption, QPoint(1, 1));
    EXPECT_EQ(Label13->caption(), "Backout one folder or directory");
}

TEST_F(HintLineTest, AHintStaysOverElementsWithoutOneAndGoesOverTheBackground) {
    test::move(back, QPoint(2, 2));
    // The check box is a child of the page, yet clearing over the page does not extend to it. The
    // same holds for the hint label below.
    test::move(plain, QPoint(3, 3));
    EXPECT_EQ(Label13->caption(), "Backout one folder or directory");
    test::move(Label13, QPoint(3, 3));
    EXPECT_EQ(Label13->caption(), "Backout one folder or directory");

    // At y = 290 the point is below all the elements, the lowest of which ends at 268, so this is
    // bare background.
    test::move(&page, QPoint(5, 290));
    EXPECT_EQ(Label13->caption(), "");

    // Puts a hint back first, since the line is already empty and clearing it again would prove
    // nothing.
    test::move(back, QPoint(2, 2));
    // Clearing was registered on the list, but the mouse events of a list arrive at its viewport.
    test::move(files->viewport(), QPoint(10, 10));
    EXPECT_EQ(Label13->caption(), "");
}

}  // namespace
}  // namespace ui
