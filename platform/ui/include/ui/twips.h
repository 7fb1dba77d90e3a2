// Layout in twips: the forms give every position and size in twips, 15 to a screen pixel, measured
// from the top-left corner of the client area or of the containing control.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// The pixels of a twips length, rounded to the nearest pixel, halves away from zero. Positions and
// sizes are converted one by one, so a control's size does not depend on where it stands.
constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A rectangle in twips (left, top, width, height), as the layout tables write it.
struct TwipsRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

QPoint toPixels(QPoint twips);
QSize toPixels(QSize twips);
QRect toPixels(const TwipsRect& twips);
TwipsRect toTwips(const QRect& pixels);

// Places a control at x, y with the size width x height, all in twips of its parent's client area.
void place(QWidget* control, int x, int y, int width, int height);
// Moves a control to x, y twips, keeping its size.
void moveTo(QWidget* control, int x, int y);
// Gives a control the size width x height twips, keeping its position.
void resizeTo(QWidget* control, int width, int height);
// Where a control stands, in twips.
TwipsRect twipsGeometry(const QWidget* control);

}  // namespace ui
