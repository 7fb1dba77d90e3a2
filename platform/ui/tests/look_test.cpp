// The common look: the fonts come from their files, the layouts' captions fit their boxes, the
// colours are the named ones, and a window takes the look.
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/common_look.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"

namespace ui {
namespace {

// QFontInfo reports the font Qt resolved, not the one asked for, so a silently substituted family
// fails here. The missing files are checked first, which gives a clearer message than the
// mismatches that would follow.
TEST(Look, FontsComeFromTheirFilesAtThePeriodsPixelSizes) {
    EXPECT_TRUE(missingFontFiles().isEmpty()) << missingFontFiles().join(", ").toStdString();

    // Pixels are points at 96 per inch: 8.25 * 96 / 72 = 11 and 13.5 * 96 / 72 = 18. The first
    // entry spells out std::pair because the list's type is deduced from it; the bare braces after
    // it take that type.
    for (const auto& [points, pixels] : {std::pair{8.25, 11}, {9.75, 13}, {12.0, 16}, {13.5, 18}, {18.0, 24}, {24.0, 32}})
        EXPECT_EQ(fontPixels(points), pixels) << points;

    const QFontInfo form(formFont());
    EXPECT_EQ(form.family(), "Tahoma");
    EXPECT_TRUE(form.bold());
    EXPECT_EQ(form.pixelSize(), 11);
    EXPECT_FALSE(QFontInfo(font(Face::MsSansSerif, 8.25)).bold());
    // Style takes part in the choice of file as well as face: MsSansSerif at 18 points is Tahoma
    // when regular, but Liberation Sans when bold.
    EXPECT_EQ(QFontInfo(font(Face::MsSansSerif, 18)).family(), "Tahoma");
    const QFontInfo title(font(Face::MsSansSerif, 18, Bold));
    EXPECT_EQ(title.family(), "Liberation Sans");
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.pixelSize(), 24);

    const QFontInfo monogram(font(Face::TimesNewRoman, 24, Bold));
    EXPECT_EQ(monogram.family(), "Liberation Serif");
    EXPECT_EQ(monogram.pixelSize(), 32);
    const QFontInfo marlin(font(Face::TimesNewRoman, 24, Bold | Italic));
    EXPECT_TRUE(marlin.italic());
    EXPECT_TRUE(marlin.bold());
    EXPECT_EQ(QFontInfo(font(Face::MsSerif, 8.25, Bold)).family(), "Liberation Serif");
    // The system font exists in its 16-pixel bold face only.
    const QFontInfo system(font(Face::System, 9.75, Bold));
    EXPECT_EQ(system.family(), "System");
    // By the table above 9.75 points would be 13 pixels; a line height of 16 shows that this face
    // keeps its own size.
    EXPECT_EQ(QFontMetrics(font(Face::System, 9.75, Bold)).height(), 16);

    // The style strategy is a set of flags, so the one flag is masked out before it is compared.
    EXPECT_EQ(formFont().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

// Each caption is measured by a real auto-sizing Label, and its width in pixels must not exceed
// the box. At 15 twips to the pixel the 3135-twip hint line leaves 209 pixels.
TEST(Look, TheLayoutsCaptionsFitTheirBoxes) {
    struct Case {
        const char* text;
        QFont font;
        int width;  // twips
    };
    const QFont regular = font(Face::MsSansSerif, 8.25);
    const QFont bold = formFont();
    // The widths are what is left for the text: buttons give up 150 twips (10 pixels) and the
    // check box 270 (18 pixels).
    const Case cases[] = {
        // the hint line
        {"Open selected program, file or directory", regular, 3135},
        {"View items of ZIP, ARJ, etc. or preview text", regular, 3135},
        {"Select files to view by type or extension", regular, 3135},
        {"If playing a file, click pauses, double stops", regular, 3135},
        {"Left click for move/copy, right for Load2", regular, 3135},
        {"Delete a file from compr. file and drive", regular, 3135},
        // the status line
        {" Favorite file forgotten", bold, 2295},
        {"100%  999.9 MB free mem", bold, 2295},
        {"Show files...", bold, 1335},
        // buttons
        {"Don't delete them", bold, 1815 - 150},
        {"&Cancel", bold, 975 - 150},
        {"E&xit", bold, 1200 - 150},
        // a check box's text beside its box, 1200 twips to the next column
        {"Sound files", bold, 1200 - 270},
        // the prompt dialog's titles
        {"Compress list files", font(Face::MsSansSerif, 18, Bold), 4995},
        {"Would you like to password protect this file?", font(Face::MsSansSerif, 12, Bold), 6255},
    };
    QWidget form;
    for (const Case& c : cases) {
        Label label(c.text, &form);
        label.setFont(c.font);
        label.setAutoSize(true);
        EXPECT_LE(label.width(), toPixels(c.width)) << c.text;
    }
    // One line of 8.25 pt text fits the layouts' 195-twip labels.
    EXPECT_LE(QFontMetrics(bold).height(), toPixels(195));
    EXPECT_LE(QFontMetrics(regular).height(), toPixels(195));
    // 435 twips are 29 pixels, which must hold the whole line height of the 24-pixel title font,
    // not just its capitals.
    EXPECT_LE(QFontMetrics(font(Face::MsSansSerif, 18, Bold)).height(), toPixels(435));
}

TEST(Look, NamedColoursAreTheLayoutsTriples) {
    struct Case {
        Colour name;
        QColor rgb;
    };
    for (const Case c : {Case{Colour::LightGrey, {192, 192, 192}}, {Colour::LighterGrey, {224, 224, 224}},
                         {Colour::DarkGrey, {128, 128, 128}}, {Colour::Purple, {128, 0, 128}},
                         {Colour::DarkRed, {128, 0, 0}}, {Colour::DarkBlue, {0, 0, 128}}, {Colour::Yellow, {255, 255, 0}},
                         {Colour::Blue, {0, 0, 255}}, {Colour::Red, {255, 0, 0}}, {Colour::Green, {0, 255, 0}}}) {
        // The name is streamed as its number, so a failure tells which entry of the list was
        // wrong.
        EXPECT_EQ(colour(c.name), c.rgb) << static_cast<int>(c.name);
    }
}

// The look is applied to the window alone. The child is given nothing itself, so what it reports
// can only have come down through Qt's inheritance of font and palette.
TEST(Look, AWindowTakesTheCommonLook) {
    QWidget window;
    window.resize(60, 40);
    applyLook(&window);
    QWidget child(&window);
    EXPECT_EQ(window.grab().toImage().pixelColor(30, 20), colour(Colour::LightGrey));
    EXPECT_EQ(QFontInfo(child.font()).family(), "Tahoma");
    EXPECT_TRUE(child.font().bold());
    EXPECT_EQ(child.palette().color(QPalette::WindowText), colour(Colour::Black));
    // Light and Dark are the palette roles Qt's styles use for the lit and shaded sides of an
    // edge.
    EXPECT_EQ(child.palette().color(QPalette::Light), colour(Colour::White));
    EXPECT_EQ(child.palette().color(QPalette::Dark), colour(Colour::DarkGrey));
}

}  // namespace
}  // namespace ui
