/*
 * Builds Qt mouse events by hand and delivers them synchronously through one helper, so the widget
 * has finished reacting when a call returns; nothing is remembered between calls, so each move
 * must be told which buttons are held.
 */
#include "mouse_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ui::test {

namespace {

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void press(QWidget* widget, QPoint at, Qt::MouseButton button) {
    send(widget, QEvent::MouseButtonPress, at, button, button);
}

void release(QWidget* widget, QPoint at, Qt::MouseButton button) {
    // In Qt the button state of a release no longer includes the released button.
    send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void doubleClick(QWidget* widget, QPoint at, Qt::MouseButton button) {
    send(widget, QEvent::MouseButtonDblClick, at, button, button);
}

void move(QWidget* widget, QPoint at, Qt::MouseButtons held) {
    // No button causes a move; a drag shows only in the held set.
    send(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

void click(QWidget* widget, QPoint at, Qt::MouseButton button) {
    press(widget, at, button);
    release(widget, at, button);
}

}  // namespace ui::test
