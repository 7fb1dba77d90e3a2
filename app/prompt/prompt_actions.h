// The actions behind the prompt dialog's OK button. The dialog's title is both what the user reads
// and the command: its first five characters pick the action. Each feature that asks a question
// through the dialog adds its action under its prefix; a prefix nobody added does nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kvml {

class Application;

// The prefixes the callers' titles begin with, five characters each (some end in a blank).
inline constexpr std::string_view kPromptMake = "Make ";        // "Make Directory"
inline constexpr std::string_view kPromptDelete = "Delet";      // "Delete files"
inline constexpr std::string_view kPromptMove = "Move ";        // "Move list files"
inline constexpr std::string_view kPromptCopy = "Copy ";        // "Copy list files"
inline constexpr std::string_view kPromptRename = "Renam";      // "Rename file"
inline constexpr std::string_view kPromptHyperlink = "Hyper";   // "Hyperlink Rename"
inline constexpr std::string_view kPromptUnscramble = "Unscr";  // "Unscramble " + archive extension
inline constexpr std::string_view kPromptUndelete = "Undel";    // "Undelete Setup"
inline constexpr std::string_view kPromptAntiVirus = "Anti-";   // "Anti-Virus Setup"
inline constexpr std::string_view kPromptCompress = "Compr";    // "Compress list files"
inline constexpr std::string_view kPromptPassword = "Passw";    // "Password for " + archive name

// What the dialog's fields hold when OK is pressed; an action may change them (the compression
// question keeps its archive name in the invisible label between its two steps).
struct PromptFields {
    std::string title;           // Label29, the action title
    std::string exampleCaption;  // Label32, usually "EXAMPLE"
    std::string fieldLabel;      // Label33
    std::string secondText;      // Text3: an example, or a real value such as the old name
    std::string input;           // Text2: what the user typed
    std::string keptName;        // Label1, invisible
};

// What an opener puts into the dialog. The input field always starts empty. The window then
// hides the main window (and, with hideBrowserPage, the browser page with its three icon
// columns, the Open button's type icon and the page scroller), shows the dialog and puts the
// focus into the input field.
struct PromptOpening {
    PromptFields fields;
    bool hideBrowserPage = false;
};

// After an action the dialog normally closes down; a first step that asks a second question
// keeps it open.
// The compression question's first step may instead show the password question (Picture9),
// whose "ok" and "no" run the answers added with addPasswordAnswers.
enum class AfterAction { CloseDown, StayOpen, AskPassword };

// An action. A dos::BasicError (or any other std::exception) it lets out ends it, and the dialog
// closes down without a message; an action that has a message for an error shows it itself.
using PromptAction = std::function<AfterAction(Application& app, PromptFields& fields)>;

class PromptActions {
public:
    // Adds or replaces the action for a prefix of exactly five characters (std::invalid_argument
    // otherwise).
    void add(std::string_view prefix, PromptAction action);

    // The action for the first five characters of the title, compared as they are (case counts);
    // nullptr when none was added for them. A title shorter than five characters finds none.
    const PromptAction* find(std::string_view title) const;

    // The password question's "ok" and "no"; nullptr until added.
    void addPasswordAnswers(PromptAction yes, PromptAction no);
    const PromptAction* passwordAnswer(bool yes) const;

private:
    std::map<std::string, PromptAction, std::less<>> actions_;
    PromptAction passwordYes_, passwordNo_;
};

}  // namespace kvml
