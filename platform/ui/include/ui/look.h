// The colours and fonts of the forms, by the names the layouts give them.
//
// Fonts come from files of Debian packages, loaded by path, so text looks the same whatever the
// desktop has installed or configured: sizes are set in pixels (a point is 4/3 of a pixel, as on the
// period's screen, so 8.25 pt is 11 pixels) and drawn without anti-aliasing, fully hinted.
//   "MS Sans Serif"    -> Tahoma (fonts-wine), close to its widths and look; bold above 11 pixels
//                         Liberation Sans Bold (fonts-liberation2), as the Tahoma files draw a
//                         true bold only in their 11-pixel strike
//   "MS Serif"         -> Liberation Serif (fonts-liberation2)
//   "Times New Roman"  -> Liberation Serif, metric-compatible
//   "System"           -> System (fonts-wine), the bitmap face of the period's 16-pixel system font
// When a file is missing the face falls back to the desktop's sans serif or serif. The files are
// loaded on first use, which must come after the QApplication is made.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace ui {

enum class Colour {
    Black,        // (0, 0, 0)
    White,        // (255, 255, 255)
    LightGrey,    // (192, 192, 192): forms, buttons, panels
    LighterGrey,  // (224, 224, 224): lighter panels, text boxes on panels
    DarkGrey,     // (128, 128, 128): shadows
    Red,          // (255, 0, 0)
    DarkRed,      // (128, 0, 0)
    Green,        // (0, 255, 0)
    DarkGreen,    // (0, 128, 0)
    Blue,         // (0, 0, 255)
    DarkBlue,     // (0, 0, 128)
    Yellow,       // (255, 255, 0)
    Purple,       // (128, 0, 128)
};

QColor colour(Colour name);

enum class Face { MsSansSerif, MsSerif, TimesNewRoman, System };

enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2 };

// The pixel size of a point size on the period's 96-dot-per-inch screen.
int fontPixels(double points);

// The font of `face` at `points`: font(Face::TimesNewRoman, 24, Bold).
QFont font(Face face, double points, unsigned style = Regular);

// The forms' text: "MS Sans Serif" 8.25 pt bold.
QFont formFont();

// The font files that the faces are taken from and that could not be loaded (empty when all are
// there).
QStringList fontFiles();
QStringList missingFontFiles();

}  // namespace ui
