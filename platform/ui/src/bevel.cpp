/*
 * Draws one-pixel edges with plain rectangle fills and hands back the area left inside them. An
 * outline, a bevel and the content can therefore be nested by passing each result to the next
 * call.
 */
#include "ui/bevel.h"

#include <QPainter>

#include "ui/look.h"

namespace ui {

BevelColours defaultBevelColours() { return {colour(Colour::White), colour(Colour::DarkGrey)}; }

QRect drawBevel(QPainter& painter, const QRect& rect, Bevel bevel, int width, const BevelColours& colours) {
    if (bevel == Bevel::None || width <= 0) return rect;
    // Every bevel that is neither None nor Raised takes the shadow colour on its top and left.
    const QColor& topLeft = bevel == Bevel::Raised ? colours.light : colours.shadow;
    const QColor& bottomRight = bevel == Bevel::Raised ? colours.shadow : colours.light;
    QRect ring = rect;
    // Stops early once the ring is used up: a 3 x 3 rectangle shrinks to 1 x 1, then to an empty
    // one, whatever the width asked for.
    for (int i = 0; i < width && ring.width() > 0 && ring.height() > 0; ++i) {
        const int l = ring.left();
        const int t = ring.top();
        const int r = ring.right();
        const int b = ring.bottom();
        // One pixel short, as the top-right and bottom-left corners belong to the bottom and right
        // colour.
        painter.fillRect(QRect(l, t, ring.width() - 1, 1), topLeft);
        painter.fillRect(QRect(l, t, 1, ring.height() - 1), topLeft);
        painter.fillRect(QRect(l, b, ring.width(), 1), bottomRight);
        painter.fillRect(QRect(r, t, 1, ring.height()), bottomRight);
        ring.adjust(1, 1, -1, -1);
    }
    return ring;
}

QRect drawOutline(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.width() <= 0 || rect.height() <= 0) return rect;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
    return rect.adjusted(1, 1, -1, -1);
}

}  // namespace ui
