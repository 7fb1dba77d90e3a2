// The 3-D edges of the period: a raised edge is light on its top and left and shadowed on its
// bottom and right, an inset edge the other way round. Each of its `width` rings is one pixel; the
// top-right and bottom-left corner pixels belong to the shadowed side.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace ui {

enum class Bevel { None, Inset, Raised };

struct BevelColours {
    QColor light;   // white
    QColor shadow;  // dark grey
};

BevelColours defaultBevelColours();

// Draws the edge inside `rect`, `width` pixels deep; returns what is left inside it.
QRect drawBevel(QPainter& painter, const QRect& rect, Bevel bevel, int width,
                const BevelColours& colours = defaultBevelColours());

// Draws a one-pixel rectangle just inside `rect` and returns what is left inside it.
QRect drawOutline(QPainter& painter, const QRect& rect, const QColor& colour);

}  // namespace ui
