// Message boxes and input boxes. Callers use MsgBox and InputBox; they go to the process-wide current
// `Dialogs`, which the program sets at start (real Qt dialogs) and tests replace (a scripted user), so
// that nothing in a test pops up a real dialog unless that is what the test is about.
// The program is single-threaded: the current implementation is set and used on the one thread.
#pragma once

#include "basic/message_box_style.h"

#include <optional>
#include <string>
#include <string_view>

namespace basic {

// The application title, shown by a box that is given no title.
inline constexpr std::string_view kApplicationTitle = "KV Marlin";

struct MessageBoxRequest {
    std::string text;
    int style = 0;
    std::string title; // as shown: the application title when the caller gave none
};

struct InputBoxRequest {
    std::string prompt;
    std::string title; // as shown
    std::string defaultText;
};

struct InputAnswer {
    std::string text;       // what the user typed; "" when cancelled, as Basic gives it
    bool cancelled = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the box modal and returns the button chosen, one of the buttons the style names.
    virtual Button ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Shows the box modal, its text field holding the default text, and returns the answer.
    virtual InputAnswer ShowInputBox(const InputBoxRequest& request) = 0;
};

// A title left out (std::nullopt) shows the application title; an empty title shows an empty one.
Button MsgBox(std::string_view text, int style = kOkOnly, std::optional<std::string_view> title = std::nullopt);
InputAnswer InputBox(std::string_view prompt, std::optional<std::string_view> title = std::nullopt,
                     std::string_view defaultText = {});

// The current implementation. Using the boxes while none is set throws std::logic_error.
Dialogs& CurrentDialogs();
void SetCurrentDialogs(Dialogs* dialogs);

// Makes `dialogs` current for its lifetime and then restores the one before.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& dialogs);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

} // namespace basic
