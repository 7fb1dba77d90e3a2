/*
 * Paints a text label that can size itself to its caption. Setters that affect the size go through
 * fitToCaption, as do font changes, while the rest only ask for a repaint. Measuring and painting
 * share textFlags and displayText, so any change to how the text is drawn must go through these
 * two or the fitted size will no longer match.
 */
#include "ui/label.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "ui/look.h"

namespace ui {

namespace {

constexpr int kUnbounded = 1 << 20;

}  // namespace

Label::Label(QWidget* parent)
    : Control(parent), foreColor_(colour(Colour::Black)), backColor_(colour(Colour::LightGrey)) {}

Label::Label(const QString& caption, QWidget* parent) : Label(parent) { setCaption(caption); }

void Label::setCaption(const QString& caption) {
    // Callers such as HintLine write the same text on each mouse move, and this spares the
    // measuring and repainting.
    if (caption == caption_) return;
    caption_ = caption;
    fitToCaption();
    update();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    fitToCaption();
    update();
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    fitToCaption();
    update();
}

void Label::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Label::setBackStyle(BackStyle style) {
    backStyle_ = style;
    update();
}

void Label::setForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void Label::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

int Label::textFlags() const {
    int flags = Qt::AlignTop | Qt::TextShowMnemonic;
    switch (alignment_) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    case Alignment::Center: flags |= Qt::AlignHCenter; break;
    }
    // A label of fixed size wraps even with word wrap off; only an auto-size label without it
    // keeps to the caption's own line breaks.
    if (!autoSize_ || wordWrap_) flags |= Qt::TextWordWrap;
    return flags;
}

QString Label::displayText() const {
    QString text = caption_;
    // Pairs go before single returns, or "a\r\nb" would become two line breaks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QSize Label::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = autoSize_ && !wordWrap_ ? kUnbounded : std::max(1, this->width());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, kUnbounded), textFlags(), displayText());
    // At least one line high, so an empty caption does not collapse the label to nothing in
    // height.
    return {autoSize_ && !wordWrap_ ? bounds.width() : this->width(), std::max(bounds.height(), metrics.height())};
}

void Label::fitToCaption() {
    if (autoSize_) resize(sizeHint());
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) fitToCaption();
    Control::changeEvent(event);
}

// Fitting resizes the label and so leads back here; the height comparison ends the round once the
// height matches the wrapped text.
void Label::resizeEvent(QResizeEvent* event) {
    // A word-wrapped auto-size label follows its width with its height.
    if (autoSize_ && wordWrap_ && height() != sizeHint().height()) fitToCaption();
    Control::resizeEvent(event);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (backStyle_ == BackStyle::Opaque) painter.fillRect(rect(), backColor_);
    painter.setFont(font());
    painter.setPen(isEnabled() ? foreColor_ : colour(Colour::DarkGrey));
    painter.drawText(rect(), textFlags(), displayText());
}

}  // namespace ui
