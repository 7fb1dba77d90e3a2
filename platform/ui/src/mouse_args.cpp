/*
 * Converts Qt mouse events into button bits, key bits and a position in twips, and maps such
 * positions from one widget to another.
 */
#include "ui/mouse_args.h"

#include <QMouseEvent>
#include <QWidget>

#include "ui/twips.h"

namespace ui {

namespace {

int buttonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= kLeftButton;
    if (buttons & Qt::RightButton) bits |= kRightButton;
    if (buttons & Qt::MiddleButton) bits |= kMiddleButton;
    return bits;
}

int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftKey;
    if (modifiers & Qt::ControlModifier) bits |= kCtrlKey;
    if (modifiers & Qt::AltModifier) bits |= kAltKey;
    return bits;
}

}  // namespace

MouseArgs mouseArgs(const QMouseEvent& event) {
    // A move has no button of its own, so it reports those held. If right is pressed while left is
    // down, the press reports right alone and the next move reports both.
    const bool move = event.type() == QEvent::MouseMove;
    const QPoint at = event.position().toPoint();
    return {buttonBits(move ? event.buttons() : Qt::MouseButtons(event.button())), shiftBits(event.modifiers()),
            toTwips(at.x()), toTwips(at.y())};
}

// The position passes through whole pixels, so any fraction of a pixel in the twips is lost.
MouseArgs mapMouseArgs(const MouseArgs& args, const QWidget* from, const QWidget* to) {
    const QPoint global = from->mapToGlobal(QPoint(toPixels(args.x), toPixels(args.y)));
    const QPoint local = to->mapFromGlobal(global);
    return {args.button, args.shift, toTwips(local.x()), toTwips(local.y())};
}

}  // namespace ui
