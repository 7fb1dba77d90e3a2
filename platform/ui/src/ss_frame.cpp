/*
 * Paints a box of two offset lines whose top edge is broken by an optional caption. The setters
 * store a value and ask for a repaint, and the drawing itself waits for paintEvent. The caption
 * and edge rectangles are worked out afresh from the current font, size and caption, so no stored
 * geometry can go stale.
 */
#include "ui/ss_frame.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/look.h"

namespace ui {

namespace {

constexpr int kCaptionIndent = 8;   // from the frame's side to the caption's gap
constexpr int kCaptionPadding = 2;  // the gap on each side of the caption

}  // namespace

SSFrame::SSFrame(QWidget* parent)
    : Control(parent), foreColor_(colour(Colour::Black)), backColor_(colour(Colour::LightGrey)) {}

void SSFrame::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void SSFrame::setShadowStyle(Shadow shadow) {
    shadow_ = shadow;
    update();
}

void SSFrame::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void SSFrame::setForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void SSFrame::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

QRect SSFrame::captionRect() const {
    if (caption_.isEmpty()) return {};
    const QFontMetrics metrics(font());
    // The mnemonic flag matches the one used when drawing, so an "&" that marks an access key adds
    // no width to the gap.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 1 << 20, metrics.height()),
                                              Qt::AlignLeft | Qt::TextShowMnemonic, caption_);
    const int width = bounds.width() + 2 * kCaptionPadding;
    int x = kCaptionIndent;
    if (alignment_ & Qt::AlignRight) x = this->width() - kCaptionIndent - width;
    // In a frame 161 pixels wide with a 54-pixel gap, right gives 161 - 8 - 54 = 99 and centre
    // gives 53. Centre is tested last, so it wins if both flags are set.
    if (alignment_ & Qt::AlignHCenter) x = (this->width() - width) / 2;
    return {x, 0, width, metrics.height()};
}

QRect SSFrame::edgeRect() const {
    // The top line runs through the middle of the caption: a text height of 13 moves it down to y
    // = 6, and the height shrinks by the same 6 to keep the bottom edge in place.
    const int top = caption_.isEmpty() ? 0 : QFontMetrics(font()).height() / 2;
    return {0, top, width(), height() - top};
}

void SSFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    const QRect edge = edgeRect();
    const QColor dark = colour(shadow_ == Shadow::Inset ? Colour::DarkGrey : Colour::White);
    const QColor light = colour(shadow_ == Shadow::Inset ? Colour::White : Colour::DarkGrey);
    // The light rectangle one pixel to the right and below the dark one, so the lines look cut in.
    const QRect first(edge.left(), edge.top(), edge.width() - 1, edge.height() - 1);
    const QRect second = first.translated(1, 1);
    painter.setPen(light);
    painter.drawRect(second.adjusted(0, 0, -1, -1));
    // Drawn second, so this colour covers the two pixels where the rectangles cross.
    painter.setPen(dark);
    painter.drawRect(first.adjusted(0, 0, -1, -1));
    if (caption_.isEmpty()) return;
    const QRect text = captionRect();
    // Wipes out the edge lines behind the caption, so it must come after them and before the text.
    painter.fillRect(text, backColor_);
    painter.setFont(font());
    painter.setPen(isEnabled() ? foreColor_ : colour(Colour::DarkGrey));
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}

}  // namespace ui
