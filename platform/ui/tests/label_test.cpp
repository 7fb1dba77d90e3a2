// Labels: auto-size, line breaks, access keys, back style, alignment, colours, Click and DblClick.
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "mouse_events.h"
#include "ui/label.h"
#include "ui/look.h"

namespace ui {
namespace {

// The columns and rows of `image` that hold a pixel of `ink`.
QRect inkBounds(const QImage& image, QColor ink) {
    // Starts as a null rectangle, which uniting with the first match replaces, so an image without
    // ink returns an empty one. Colours must match exactly, so blended pixels at the edge of a
    // glyph do not count.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The parent owns the label, so tests can drop the pointer after reading a size.
Label* autoSized(const QString& caption, QWidget* parent) {
    auto* label = new Label(caption, parent);
    label->setFont(formFont());
    label->setAutoSize(true);
    return label;
}

TEST(Label, AutoSizeFitsTheCaptionLineByLine) {
    QWidget form;
    const QFontMetrics metrics(formFont());
    Label* one = autoSized("Show files...", &form);
    // The fit is exact, with no margin around the text.
    EXPECT_EQ(one->width(), metrics.horizontalAdvance("Show files..."));
    EXPECT_EQ(one->height(), metrics.height());

    // CR LF, LF CR, a lone LF and a lone CR each end one line; two LFs leave an empty line.
    const int two = autoSized("Source file: \nC:\\DOCS", &form)->height();
    // Only "taller" is checked, as the space between lines may make two lines more than twice one
    // line's height.
    EXPECT_GT(two, one->height());
    // Counting both characters of a pair as breaks would give three lines and a greater height
    // than `two`.
    for (const char* text : {"Source file: \n\rC:\\DOCS", "Source file: \r\nC:\\DOCS", "Source file: \rC:\\DOCS"})
        EXPECT_EQ(autoSized(text, &form)->height(), two) << text;
    EXPECT_GT(autoSized("Source file: \n\nC:\\DOCS", &form)->height(), two);

    // An "&" marks the access key and takes no room; "&&" is one "&".
    EXPECT_EQ(autoSized("Selected &file's name:", &form)->width(), metrics.horizontalAdvance("Selected file's name:"));
    EXPECT_EQ(autoSized("a && b", &form)->width(), metrics.horizontalAdvance("a & b"));

    // The size follows a new caption and a new font.
    one->setCaption("NP");
    // No second call to setAutoSize is needed; the label refits itself when the caption changes.
    EXPECT_EQ(one->width(), metrics.horizontalAdvance("NP"));
    one->setFont(font(Face::MsSansSerif, 18, Bold));
    EXPECT_EQ(one->height(), QFontMetrics(font(Face::MsSansSerif, 18, Bold)).height());
}

TEST(Label, WithoutAutoSizeLongCaptionsWrapAndWordWrapGrowsTheHeight) {
    QWidget form;
    form.resize(200, 200);
    // Declared after its parent, so it is destroyed first and leaves the form before the form
    // deletes its children.
    Label fixed("Double click item to remove from list after search is done.", &form);
    fixed.setFont(formFont());
    fixed.setGeometry(0, 0, 120, 60);
    fixed.setForeColor(colour(Colour::Black));
    const QRect ink = inkBounds(fixed.grab().toImage(), colour(Colour::Black));
    EXPECT_GT(ink.height(), QFontMetrics(formFont()).height());  // more than one line
    // The last column of a label 120 pixels wide is 119.
    EXPECT_LE(ink.right(), 119);
    // Wrapping happens only in the drawing here; the label keeps the size it was given.
    EXPECT_EQ(fixed.size(), QSize(120, 60));

    // Word wrap goes on before auto-size. In the other order the label would first fit its width
    // to the whole caption on one line and lose the 120 pixels that the wrapping needs.
    fixed.setWordWrap(true);
    fixed.setAutoSize(true);
    EXPECT_EQ(fixed.width(), 120);
    // The height now fits the wrapped lines: less than the 60 it had, but room for at least two.
    EXPECT_LT(fixed.height(), 60);
    EXPECT_GE(fixed.height(), 2 * QFontMetrics(formFont()).height());
}

TEST(Label, TransparentShowsWhatLiesBehindAndOpaqueFillsItsBackColour) {
    QWidget form;
    form.resize(100, 40);
    QPalette yellow;
    yellow.setColor(QPalette::Window, colour(Colour::Yellow));
    form.setPalette(yellow);
    // Makes the form paint its yellow palette colour, which is what a transparent label should let
    // through.
    form.setAutoFillBackground(true);
    Label label("X", &form);
    label.setGeometry(10, 10, 60, 20);
    label.setBackColor(colour(Colour::LighterGrey));

    // The label covers x 10 to 69 and y 10 to 29, so (68, 28) is just inside its bottom right
    // corner, away from the "X". The form is grabbed, not the label, so that what lies behind is
    // in the picture too.
    EXPECT_EQ(form.grab().toImage().pixelColor(68, 28), colour(Colour::LighterGrey));
    label.setBackStyle(BackStyle::Transparent);
    EXPECT_EQ(form.grab().toImage().pixelColor(68, 28), colour(Colour::Yellow));
}

TEST(Label, DrawsInItsForeColourWhereItsAlignmentPutsTheText) {
    QWidget form;
    Label label("NP", &form);
    label.setFont(formFont());
    label.setGeometry(0, 0, 120, 15);
    label.setForeColor(colour(Colour::Green));
    const int textWidth = QFontMetrics(formFont()).horizontalAdvance("NP");

    struct Case {
        Alignment alignment;
        int expectedLeft;
    };
    // If the text were 18 pixels wide, the expected left edges would be 0, 51 and 102.
    for (const Case c : {Case{Alignment::Left, 0}, {Alignment::Center, (120 - textWidth) / 2}, {Alignment::Right, 120 - textWidth}}) {
        label.setAlignment(c.alignment);
        const QRect ink = inkBounds(label.grab().toImage(), colour(Colour::Green));
        // Stops the test here, as the edges of an empty rectangle would mean nothing below.
        ASSERT_FALSE(ink.isEmpty());
        // Two pixels of slack cover the blank space a glyph may have at its sides, which counts in
        // the advance but holds no ink.
        EXPECT_NEAR(ink.left(), c.expectedLeft, 2) << static_cast<int>(c.alignment);
        EXPECT_NEAR(ink.right(), c.expectedLeft + textWidth - 1, 2) << static_cast<int>(c.alignment);
    }
    // A disabled label swaps its fore colour for dark grey, so both are checked: the green is gone
    // and the grey is there.
    label.setEnabled(false);
    EXPECT_TRUE(inkBounds(label.grab().toImage(), colour(Colour::Green)).isEmpty());
    EXPECT_FALSE(inkBounds(label.grab().toImage(), colour(Colour::DarkGrey)).isEmpty());
}

TEST(Label, RaisesClickAndDblClickInTheOrderBasicDoes) {
    QWidget form;
    Label status("  Load2 file forgotten", &form);
    status.setGeometry(0, 0, 150, 13);
    // One list for all four signals, so it records their order across signals and not just how
    // often each was raised.
    std::vector<std::string> seen;
    QObject::connect(&status, &Control::mouseDown, [&] { seen.push_back("down"); });
    QObject::connect(&status, &Control::mouseUp, [&] { seen.push_back("up"); });
    QObject::connect(&status, &Control::clicked, [&] { seen.push_back("click"); });
    QObject::connect(&status, &Control::doubleClicked, [&] { seen.push_back("dblclick"); });

    test::click(&status, QPoint(5, 5));
    test::doubleClick(&status, QPoint(5, 5));
    test::release(&status, QPoint(5, 5));
    // The second press of a double click is reported as "dblclick" in place of "down", and the
    // release after it gives "up" without another "click".
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click", "dblclick", "up"}));

    // A release away from the label is no Click.
    seen.clear();
    test::press(&status, QPoint(5, 5));
    // x = 200 is outside the label's 150 pixels. The release is still reported as "up", so code
    // that pairs press and release gets both.
    test::release(&status, QPoint(200, 5));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace ui
