// The Setup menu's items (and the CD menu's "&Set grab bag directory"): each shows what it has to
// show through basic::MsgBox / basic::InputBox, starts programs through basic::Shell and rewrites
// its setting file in the program directory (one value, CR LF). The window sets its menu checks
// from what these return.
#pragma once

#include <string_view>

#include "prompt/prompt_actions.h"

namespace kvml {

class Application;

// "&Load extension setup into notepad": starts "notepad " + program directory + "\kvmprint.dat";
// a program that cannot be started is ignored.
void loadExtensionSetupIntoNotepad(const Application& app);

// "KV &Lumen setup" / "&256 colors" and "24 &bit color": writes "2" or "t" to kvpsetup.dat, makes
// the browsed directory (the main window's directory list) current again and shows "  Program
// must be restarted for change to be completed.". The mode in memory and the menu checks stay as
// read at start. Errors writing the file are ignored.
enum class ColourMode { Colors256, Bit24 };
void setColourMode(const Application& app, ColourMode mode, std::string_view browsedDirectory);

// "Show e&xtensions": flips the setting (the item's checked state), writes "yes" when it is now
// on and "no" when off to showext.dat, and makes the browsed directory current again. Returns the
// new state; the window sets the check and redraws its file list. Errors writing are ignored.
bool toggleShowExtensions(Application& app, std::string_view browsedDirectory);

// "Enable long filenames": a message that this version does not support long file names.
void enableLongFilenames();

// "&Check" item 0 to 3: the program directory, the undelete program, the anti-virus program and
// the grab-bag directory, each in a message box without a title; an empty value shows "None
// configured" titled "Say what?". Another index shows nothing.
void showCheck(const Application& app, int item);

// CD / "&Set grab bag directory": asks for the directory; unless the answer is empty, makes it the
// grab-bag directory, creates it (relative to the current directory; errors ignored) and rewrites
// grabbag.dat.
void setGrabBagDirectory(Application& app);

// "&File Utility Setup" / "&Undelete" and "Anti-&Virus": make the program directory current and
// give what the prompt dialog is opened with ("Undelete Setup" / "Anti-Virus Setup", "EXAMPLE",
// the example program, "  Program"). Anti-Virus also hides the browser page.
PromptOpening undeleteSetup(const Application& app);
PromptOpening antiVirusSetup(const Application& app);

// The prompt dialog's OK for those two: sets the program in memory and rewrites kvundel.dat or
// kvav.dat with it. Raises dos::BasicError when the file cannot be written.
void storeUndeleteProgram(Application& app, std::string_view program);
void storeAntiVirusProgram(Application& app, std::string_view program);

}  // namespace kvml
