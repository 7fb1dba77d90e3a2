/*
 * Paints a panel as nested rings, an outer bevel, a flat border and an inner bevel, with a caption
 * in the room left inside. The setters store a value and ask for a repaint. innerRect adds up the
 * same ring widths that paintEvent walks through, so a change to the rings has to be made in both.
 */
#include "ui/ss_panel.h"

#include <algorithm>

#include <QPainter>

#include "ui/look.h"

namespace ui {

namespace {

constexpr int kCaptionMargin = 2;

// A bevel that is not drawn takes no room, whatever the bevel width is.
int ring(Bevel bevel, int width) { return bevel == Bevel::None ? 0 : width; }

}  // namespace

SSPanel::SSPanel(QWidget* parent)
    : Control(parent), foreColor_(colour(Colour::Black)), backColor_(colour(Colour::LightGrey)) {}

void SSPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void SSPanel::setBevelOuter(Bevel bevel) {
    bevelOuter_ = bevel;
    update();
}

void SSPanel::setBevelInner(Bevel bevel) {
    bevelInner_ = bevel;
    update();
}

void SSPanel::setBevelWidth(int pixels) {
    // A negative width would push the inner rectangle out past the panel's own edge.
    bevelWidth_ = std::max(0, pixels);
    update();
}

void SSPanel::setBorderWidth(int pixels) {
    borderWidth_ = std::max(0, pixels);
    update();
}

void SSPanel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void SSPanel::setForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void SSPanel::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

QRect SSPanel::innerRect() const {
    // With a bevel width of 2, a border of 3, a raised outer bevel and no inner one, the depth is
    // 2 + 3 + 0 = 5, so a panel of 81 x 17 leaves 71 x 7.
    const int depth = ring(bevelOuter_, bevelWidth_) + borderWidth_ + ring(bevelInner_, bevelWidth_);
    return rect().adjusted(depth, depth, -depth, -depth);
}

void SSPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    // Works from the outside in: the rectangle that comes back is where the border starts.
    QRect area = drawBevel(painter, rect(), bevelOuter_, bevelWidth_);
    area.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    drawBevel(painter, area, bevelInner_, bevelWidth_);
    if (caption_.isEmpty()) return;
    // The caption is aligned inside the bevels; a caption taller than that room (a one-line status
    // panel with the default border) may spread over the border, but never over the outer bevel.
    painter.setClipRect(rect().adjusted(ring(bevelOuter_, bevelWidth_), ring(bevelOuter_, bevelWidth_),
                                        -ring(bevelOuter_, bevelWidth_), -ring(bevelOuter_, bevelWidth_)));
    painter.setFont(font());
    painter.setPen(isEnabled() ? foreColor_ : colour(Colour::DarkGrey));
    const QRect text = innerRect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
    // TextDontClip lets a tall caption run out of its rectangle, so the clip set above is what
    // stops it.
    painter.drawText(text, static_cast<int>(alignment_) | Qt::TextShowMnemonic | Qt::TextWordWrap | Qt::TextDontClip,
                     caption_);
}

}  // namespace ui
