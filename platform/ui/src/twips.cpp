/*
 * Converts points, sizes and rectangles between twips and pixels, one number at a time, and places
 * or reads widgets in twips.
 */
#include "ui/twips.h"

#include <QWidget>

namespace ui {

QPoint toPixels(QPoint twips) { return {toPixels(twips.x()), toPixels(twips.y())}; }

QSize toPixels(QSize twips) { return {toPixels(twips.width()), toPixels(twips.height())}; }

// Position and size are rounded separately, so the right edge can differ by a pixel from x + width
// rounded as one number.
QRect toPixels(const TwipsRect& twips) {
    return {toPixels(twips.x), toPixels(twips.y), toPixels(twips.width), toPixels(twips.height)};
}

TwipsRect toTwips(const QRect& pixels) {
    return {toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()), toTwips(pixels.height())};
}

void place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(toPixels(TwipsRect{x, y, width, height}));
}

void moveTo(QWidget* control, int x, int y) { control->move(toPixels(x), toPixels(y)); }

void resizeTo(QWidget* control, int width, int height) { control->resize(toPixels(width), toPixels(height)); }

// Reads back whole pixels: a width set as 1073 twips becomes 72 pixels and returns as 1080.
TwipsRect twipsGeometry(const QWidget* control) { return toTwips(control->geometry()); }

}  // namespace ui
