/*
 * A push button with a caption, a picture above it and a bevel. Its look depends on down_, which
 * the mouse, the Space key and loss of focus all change through setDown, and paintEvent lays out
 * everything from the current state. Keyboard clicks are emitted here: Space on release, Enter and
 * the caption's mnemonic at once.
 */
#include "ui/ss_command.h"

#include <algorithm>

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include "ui/bevel.h"
#include "ui/focus_rect.h"
#include "ui/look.h"

namespace ui {

namespace {

constexpr int kPictureGap = 2;  // between the picture and the caption below it

}  // namespace

SSCommand::SSCommand(QWidget* parent) : Control(parent), foreColor_(colour(Colour::Black)) {
    setFocusPolicy(Qt::StrongFocus);
    setDoubleClickIsPress(true);
}

SSCommand::SSCommand(const QString& caption, QWidget* parent) : SSCommand(parent) { setCaption(caption); }

void SSCommand::setCaption(const QString& caption) {
    caption_ = caption;
    // The old mnemonic is given up first, or it would go on working beside the new one. "&Save"
    // grabs Alt+S; a caption without a mnemonic leaves the id at 0.
    if (shortcutId_ != 0) releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence key = QKeySequence::mnemonic(caption_);
    if (!key.isEmpty()) shortcutId_ = grabShortcut(key);
    update();
}

void SSCommand::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void SSCommand::setBevelWidth(int pixels) {
    bevelWidth_ = std::max(0, pixels);
    update();
}

void SSCommand::setOutline(bool on) {
    outline_ = on;
    update();
}

void SSCommand::setForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void SSCommand::setDown(bool down) {
    // Mouse moves call this over and over, so an unchanged state must not cost a repaint.
    if (down == down_) return;
    down_ = down;
    repaint();
}

void SSCommand::showPressed() { setDown(true); }

void SSCommand::showReleased() { setDown(false); }

void SSCommand::mouseMoveEvent(QMouseEvent* event) {
    Control::mouseMoveEvent(event);
    // Dragging off the button while the mouse is held raises it, and coming back sinks it again.
    if (isPressed()) setDown(rect().contains(event->position().toPoint()));
}

void SSCommand::keyPressEvent(QKeyEvent* event) {
    // A held key repeats its press and release events. Skipping the repeats makes one hold one
    // click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceDown_ = true;
        setDown(true);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    Control::keyPressEvent(event);
}

void SSCommand::keyReleaseEvent(QKeyEvent* event) {
    // Without a press seen here first, as when focus arrives while Space is already held, the
    // release does not click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spaceDown_) {
        // The state is reset before the signal, so a handler that opens a dialog does not leave
        // the button looking pressed.
        spaceDown_ = false;
        setDown(false);
        emit clicked();
        return;
    }
    Control::keyReleaseEvent(event);
}

void SSCommand::focusOutEvent(QFocusEvent* event) {
    // The key release will go to another widget, so the press is called off without a click.
    if (spaceDown_) {
        spaceDown_ = false;
        setDown(false);
    }
    Control::focusOutEvent(event);
}

bool SSCommand::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == shortcutId_) {
        setFocus(Qt::ShortcutFocusReason);
        emit clicked();
        return true;
    }
    return Control::event(event);
}

void SSCommand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour(Colour::LightGrey));
    QRect face = outline_ ? drawOutline(painter, rect(), colour(Colour::Black)) : rect();
    int shift = 0;
    if (down_) {
        const QColor shadow = colour(Colour::DarkGrey);
        painter.fillRect(QRect(face.left(), face.top(), face.width(), 1), shadow);
        painter.fillRect(QRect(face.left(), face.top(), 1, face.height()), shadow);
        // The content moves with the face by 1 or 2 pixels: a bevel width of 0 still shifts by 1,
        // and a width of 5 by 2.
        shift = std::clamp(bevelWidth_, 1, 2);
    } else {
        face = drawBevel(painter, face, Bevel::Raised, bevelWidth_);
    }

    const QFontMetrics metrics(font());
    const bool hasText = !caption_.isEmpty();
    const bool hasPicture = !picture_.isNull();
    const QSize pictureSize = hasPicture ? picture_.deviceIndependentSize().toSize() : QSize();
    const int textHeight = hasText ? metrics.height() : 0;
    const int contentHeight = pictureSize.height() + (hasText && hasPicture ? kPictureGap : 0) + textHeight;
    // Centred in the whole widget rather than the face, so the bevel width does not move the
    // content.
    QRect content = rect().translated(shift, shift);
    // In a raised button 60 high, a picture of 32, the gap of 2 and text of 13 make 47. The
    // picture then starts at 6 and the caption at 40.
    int top = content.top() + (content.height() - contentHeight) / 2;

    if (hasPicture) {
        const int left = content.left() + (content.width() - pictureSize.width()) / 2;
        // QIcon derives the greyed form of the picture for a disabled button.
        const QPixmap shown = isEnabled() ? picture_ : QIcon(picture_).pixmap(pictureSize, devicePixelRatio(), QIcon::Disabled);
        painter.drawPixmap(left, top, shown);
        top += pictureSize.height() + kPictureGap;
    }
    QRect textRect;
    if (hasText) {
        textRect = QRect(content.left(), top, content.width(), textHeight);
        painter.setFont(font());
        painter.setPen(isEnabled() ? foreColor_ : colour(Colour::DarkGrey));
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption_);
    }
    if (hasFocus()) {
        // The dotted focus rectangle round the caption, or inside the face for a picture alone.
        QRect focus = hasText ? metrics.boundingRect(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption_)
                                    .adjusted(-2, -1, 2, 1)
                              : face.adjusted(2, 2, -2, -2);
        // A long caption can reach beyond the face, and the dots must not run over the bevel.
        focus = focus.intersected(face);
        drawFocusRect(painter, focus);
    }
}

}  // namespace ui
