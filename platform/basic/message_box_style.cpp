/*
 * Splits a style number into three independent bit fields, for buttons, icon and default button,
 * and then derives from the chosen buttons what closing the box means. The buttons must be settled
 * first, since the default and the close answer both depend on them. For 259 (3 + 256) the result
 * is Yes, No, Cancel with No as default and Cancel on closing.
 */
#include "basic/message_box_style.h"

#include <algorithm>

namespace basic {

bool MessageBoxStyle::Has(Button button) const {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

MessageBoxStyle DecodeStyle(int style) {
    MessageBoxStyle decoded;
    switch (style & 7) {
    case kOkCancel: decoded.buttons = {Button::Ok, Button::Cancel}; break;
    case kAbortRetryIgnore: decoded.buttons = {Button::Abort, Button::Retry, Button::Ignore}; break;
    case kYesNoCancel: decoded.buttons = {Button::Yes, Button::No, Button::Cancel}; break;
    case kYesNo: decoded.buttons = {Button::Yes, Button::No}; break;
    case kRetryCancel: decoded.buttons = {Button::Retry, Button::Cancel}; break;
    default: decoded.buttons = {Button::Ok}; break;
    }

    // The three icon bits are compared as one value, so 48 is Exclamation and not Critical with
    // Question.
    switch (style & 0x70) {
    case kCritical: decoded.icon = Icon::Critical; break;
    case kQuestion: decoded.icon = Icon::Question; break;
    case kExclamation: decoded.icon = Icon::Exclamation; break;
    case kInformation: decoded.icon = Icon::Information; break;
    default: decoded.icon = Icon::None; break;
    }

    const std::size_t index = static_cast<std::size_t>((style & 0x300) >> 8);
    decoded.defaultButton = decoded.buttons[index < decoded.buttons.size() ? index : 0];

    if (decoded.Has(Button::Cancel)) {
        decoded.closeAnswer = Button::Cancel;
    } else if (decoded.buttons.size() == 1) {
        decoded.closeAnswer = Button::Ok;
    } else {
        // closeAnswer keeps its initial Ok here though the box has no such button, so it means
        // something only while closable is true.
        decoded.closable = false;
    }
    return decoded;
}

} // namespace basic
