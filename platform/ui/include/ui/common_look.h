// The common appearance of the windows: light grey forms with black text in bold 8.25 pt
// "MS Sans Serif", and the period's 3-D colours (white light, dark grey shadow) for the standard
// controls that draw bevels.
#pragma once

#include <QPalette>

class QWidget;

namespace ui {

// The palette of the common look.
QPalette lookPalette();

// Gives a window (and, through inheritance, every control in it that sets nothing of its own) the
// common background, palette and font.
void applyLook(QWidget* window);

// Makes the common look the program's default and draws the standard controls (lists, scroll
// bars, check boxes, text boxes) in the "Windows" style, which is the nearest to the period's.
// Call once, after the QApplication is made and before the windows are.
void applyApplicationLook();

}  // namespace ui
