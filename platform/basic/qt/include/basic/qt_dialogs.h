// Message boxes and input boxes as real Qt Widgets dialogs. The program sets one as the current
// `Dialogs` after it has made its QApplication.
#pragma once

#include "basic/dialogs.h"

namespace basic {

class QtDialogs final : public Dialogs {
public:
    // A QMessageBox whose style picks its buttons, icon and default button. Its text is shown as plain
    // text, line feeds included. A box without Cancel and with more than one button cannot be closed
    // without choosing one.
    Button ShowMessageBox(const MessageBoxRequest& request) override;
    // A dialog with the prompt, OK and Cancel, and a text field that holds the default text, selected.
    // Escape and closing the window cancel.
    InputAnswer ShowInputBox(const InputBoxRequest& request) override;
};

} // namespace basic
