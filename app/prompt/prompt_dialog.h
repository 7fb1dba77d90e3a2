// The prompt dialog's behaviour apart from its widgets: what its buttons do to the input field,
// which button is the default, what OK runs, and what the window must do when the dialog closes.
// The window (Form2) shows the fields and applies the effects these functions return.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prompt/prompt_actions.h"

namespace kvml {

class Application;

// Things the window does, in the order given.
enum class PromptEffect {
    FocusInput,           // put the focus back into the input field
    ShowBrowserPage,      // the main window's browser page `main` visible
    ShowMainMenus,        // the main window's menus "&File", "&List", "&Setup", "&A/V", "&Help" visible
    HideCompressionMenu,  // the main window's "&Compression" menu hidden
    UnloadDialog,         // unload the dialog; its unload handler then calls promptUnload
    ShowMainWindow,       // show the main window
    ShowPasswordQuestion, // the password question (Picture9) shown over the dialog, which stays open
    HidePasswordQuestion, // the password question hidden
};

// OK: an empty input field keeps the dialog open and gives {FocusInput}. Otherwise the action
// for the title's first five characters runs (none for an unknown prefix); an error inside it
// ends it silently. Unless it asked to stay open (then nothing is returned) the close-down
// follows: {ShowBrowserPage, ShowMainMenus, HideCompressionMenu, UnloadDialog}.
std::vector<PromptEffect> promptOk(Application& app, PromptFields& fields, const PromptActions& actions);

// "ok" (yes) or "no" of the password question: it is hidden and the answer runs; an answer that
// asks a further question keeps the dialog open ({HidePasswordQuestion, FocusInput}), otherwise
// the close-down follows it. An error inside it ends it silently, as for OK.
std::vector<PromptEffect> promptPasswordAnswer(Application& app, PromptFields& fields, const PromptActions& actions,
                                               bool yes);

// The common close-down that ends an answered question.
std::vector<PromptEffect> promptCloseDown();

// Cancel: {UnloadDialog}; nothing else changes.
std::vector<PromptEffect> promptCancel();

// The dialog's unload handler, whatever closed it: sets the application's refresh-pending mark
// and gives {ShowBrowserPage, ShowMainWindow} (the window ignores errors in these).
std::vector<PromptEffect> promptUnload(Application& app);

// The letter buttons append their caption while the field holds fewer than 12 characters
// (typing on the keyboard is not limited). "*.*" sets the field to "*.*". Backspace removes the
// last character of a field that is not empty. Characters are counted as UTF-8 characters.
inline constexpr int kLetterButtonLimit = 12;
std::string promptLetter(std::string_view input, std::string_view caption);
std::string promptAllFiles();
std::string promptBackspace(std::string_view input);

// Which button Enter presses. The window calls dialogPainted() from the dialog panel's paint
// (first show, and whenever it is uncovered), inputChanged() on every change of the input field
// and passwordPanelPainted() from the password panel's paint, and makes current() the default.
class PromptDefaultButton {
public:
    enum class Button { Cancel, Ok, PasswordNo };  // Command58, Command43, Command77

    void dialogPainted() { current_ = Button::Cancel; }
    void inputChanged() { current_ = Button::Ok; }
    void passwordPanelPainted() { current_ = Button::PasswordNo; }
    Button current() const { return current_; }

private:
    Button current_ = Button::Cancel;
};

}  // namespace kvml
