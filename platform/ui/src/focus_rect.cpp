/*
 * Draws a dotted focus rectangle one pixel wide by filling every second pixel along the edge,
 * inverting what lies below where the paint engine can and using black elsewhere.
 */
#include "ui/focus_rect.h"

#include <QPaintEngine>
#include <QPainter>

namespace ui {

void drawFocusRect(QPainter& painter, const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    const bool invert = painter.paintEngine() != nullptr && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (invert) painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor dot = invert ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // Walk the edge clockwise so the dots keep one rhythm round the corners.
    int n = 0;
    const auto plot = [&](int x, int y) {
        if (n++ % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), dot);
    };
    // Each side leaves its last corner to the next side. A 3 by 3 rectangle thus visits 8 edge
    // pixels once each and fills 4.
    for (int x = rect.left(); x < rect.right(); ++x) plot(x, rect.top());
    for (int y = rect.top(); y < rect.bottom(); ++y) plot(rect.right(), y);
    for (int x = rect.right(); x > rect.left(); --x) plot(x, rect.bottom());
    for (int y = rect.bottom(); y > rect.top(); --y) plot(rect.left(), y);
    if (rect.width() == 1 || rect.height() == 1) plot(rect.right(), rect.bottom());
    painter.restore();
}

}  // namespace ui
