// The arguments of the Basic mouse events (MouseDown, MouseUp, MouseMove).
#pragma once

class QMouseEvent;
class QWidget;

namespace ui {

// Button bits: for MouseDown and MouseUp the button that changed, for MouseMove every button held.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Shift bits: the keys held.
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

struct MouseArgs {
    int button = 0;
    int shift = 0;
    int x = 0;  // twips from the control's left edge
    int y = 0;  // twips from the control's top edge
    friend bool operator==(const MouseArgs&, const MouseArgs&) = default;
};

// The arguments of a Qt mouse event, measured from the widget the event was delivered to.
MouseArgs mouseArgs(const QMouseEvent& event);

// The same arguments measured from `to` instead of `from` (a caption label's event as its button
// sees it).
MouseArgs mapMouseArgs(const MouseArgs& args, const QWidget* from, const QWidget* to);

}  // namespace ui
