// The dotted focus rectangle of the period: every other pixel of the rectangle's edge inverted, so
// that it shows on any background and drawing it twice takes it away again.
#pragma once

#include <QRect>

class QPainter;

namespace ui {

// On devices that cannot invert (a widget's backing store can), the dots are drawn in black.
void drawFocusRect(QPainter& painter, const QRect& rect);

}  // namespace ui
