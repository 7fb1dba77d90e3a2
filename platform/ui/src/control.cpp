/*
 * Turns Qt mouse events into the Basic-style signals, for the control itself and for caption
 * widgets laid over it. Both routes end in handle(), which gets the widget that received the event
 * and reports positions relative to the control. The widget where a left press began is kept in
 * pressSource_ until the release or until the control is hidden, and it decides whether a release
 * counts as a click.
 */
#include "ui/control.h"

#include <QMouseEvent>

namespace ui {

// Tracking makes moves arrive even with no button held.
Control::Control(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void Control::addCaption(QWidget* caption) {
    caption->setMouseTracking(true);
    caption->installEventFilter(this);
}

void Control::mousePressEvent(QMouseEvent* event) {
    if (!handle(this, event)) QWidget::mousePressEvent(event);
}

void Control::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!handle(this, event)) QWidget::mouseDoubleClickEvent(event);
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
    if (!handle(this, event)) QWidget::mouseReleaseEvent(event);
}

void Control::mouseMoveEvent(QMouseEvent* event) {
    if (!handle(this, event)) QWidget::mouseMoveEvent(event);
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    auto* source = qobject_cast<QWidget*>(watched);
    if (source != nullptr && source != this && isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        // A handled event returns true, so the caption never sees it itself.
        case QEvent::MouseMove: return handle(source, static_cast<QMouseEvent*>(event));
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Control::hideEvent(QHideEvent* event) {
    // A control hidden while pressed gets no release: let go of the press here.
    if (pressSource_ != nullptr) {
        // Cleared first, so a release that still arrives later raises no click.
        pressSource_ = nullptr;
        showReleased();
    }
    QWidget::hideEvent(event);
}

MouseArgs Control::argsFor(QWidget* source, const QMouseEvent& event) const {
    const MouseArgs args = mouseArgs(event);
    return source == this ? args : mapMouseArgs(args, source, this);
}

bool Control::handle(QWidget* source, QMouseEvent* event) {
    const MouseArgs args = argsFor(source, *event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: press(source, event); return true;
    case QEvent::MouseButtonDblClick:
        // Only a left double-click is a DblClick; the second press of any other button is a press.
        if (doubleClickIsPress_ || event->button() != Qt::LeftButton) press(source, event);
        if (event->button() == Qt::LeftButton) emit doubleClicked();
        return true;
    case QEvent::MouseButtonRelease: {
        const bool left = event->button() == Qt::LeftButton;
        // Worked out before pressSource_ is cleared below. The position is in the source's own
        // coordinates: on a source 40 pixels wide, x = 39 still clicks and x = 40 does not.
        const bool click = left && pressSource_ == source && source->rect().contains(event->position().toPoint());
        if (left && pressSource_ != nullptr) {
            pressSource_ = nullptr;
            showReleased();
        }
        emit mouseUp(args);
        if (click) emit clicked();
        return true;
    }
    case QEvent::MouseMove: emit mouseMove(args); return true;
    default: return false;
    }
}

void Control::press(QWidget* source, QMouseEvent* event) {
    const MouseArgs args = argsFor(source, *event);
    if (event->button() == Qt::LeftButton) {
        pressSource_ = source;
        // The pressed look is set before mouseDown goes out, so its handlers find the control
        // already down.
        showPressed();
    }
    emit mouseDown(args);
}

}  // namespace ui
