/*
 * Passes message and input box requests on to the current Dialogs object, which is held in one
 * file-wide pointer and never deleted here. One must be set before a box is shown, or
 * CurrentDialogs throws.
 */
#include "basic/dialogs.h"

#include <stdexcept>

namespace basic {
namespace {

Dialogs* current = nullptr;

std::string Shown(std::optional<std::string_view> title) {
    return std::string(title.value_or(kApplicationTitle));
}

} // namespace

Button MsgBox(std::string_view text, int style, std::optional<std::string_view> title) {
    return CurrentDialogs().ShowMessageBox({std::string(text), style, Shown(title)});
}

InputAnswer InputBox(std::string_view prompt, std::optional<std::string_view> title, std::string_view defaultText) {
    return CurrentDialogs().ShowInputBox({std::string(prompt), Shown(title), std::string(defaultText)});
}

Dialogs& CurrentDialogs() {
    if (current == nullptr)
        throw std::logic_error("no message and input box implementation is set");
    return *current;
}

void SetCurrentDialogs(Dialogs* dialogs) { current = dialogs; }

// previous_ is initialised before the body replaces current, so nested scopes restore correctly
// when destroyed in reverse order.
ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : previous_(current) { current = &dialogs; }

ScopedDialogs::~ScopedDialogs() { current = previous_; }

} // namespace basic
