// What a message box's style number asks for: which buttons (style & 7), which icon (16, 32, 48 or
// 64) and which of the buttons is the default (256 the second, 512 the third), and the button numbers
// a message box returns.
#pragma once

#include <vector>

namespace basic {

// The button the user chose, numbered as Basic's MsgBox returns it.
enum class Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

// Style numbers, to be added together: MsgBox(text, kOkCancel + kExclamation, title) is style 49.
inline constexpr int kOkOnly = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kDefaultButton2 = 256;
inline constexpr int kDefaultButton3 = 512;

struct MessageBoxStyle {
    std::vector<Button> buttons; // in the order the box lists them
    Icon icon = Icon::None;
    Button defaultButton = Button::Ok;
    // The answer when the user closes the box without choosing: Cancel where the box has it, OK on a
    // box with OK alone; a box without either cannot be closed that way.
    bool closable = true;
    Button closeAnswer = Button::Ok;

    bool Has(Button button) const;
};

// Button codes 6 and 7 name no set of buttons; such a box shows OK alone. An icon code other than the
// four shows none, and a default button past the last one makes the first the default, as the old
// platform did.
MessageBoxStyle DecodeStyle(int style);

} // namespace basic
