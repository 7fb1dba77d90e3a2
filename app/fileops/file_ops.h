// Rename, make directory, remove directory and delete files by pattern: what the buttons and the
// File menu open in the prompt dialog, and the dialog's OK actions for them.
#pragma once

#include <optional>
#include <string_view>

#include "prompt/prompt_actions.h"
#include "prompt/prompt_dialog.h"

namespace kvml {

class Application;
class BrowserHost;

// Rename (button 5), for the selected entry and the text its row shows: nothing for an empty
// entry. A hyperlink (a name ending in "hyp", any case) opens "Hyperlink Rename" with "Old name",
// "  New Name" and its screen name (the row's text without its first six characters), whose OK
// belongs to the hyperlinks. Any other entry opens "Rename file" with "Old Name", "  New Name"
// and the entry (a directory without its leading "\") in the second field.
std::optional<PromptOpening> renameOpening(std::string_view selectedEntry, std::string_view shownText);

// "Rename file" OK: the second field's file (or directory) takes the typed name. Both are taken
// against the current directory unless they carry a path, so a typed path moves the file on the
// same drive. An existing name is not replaced: the rename fails (dos::BasicError) and the dialog
// closes without a message.
void renameFile(const PromptFields& fields);

// Make directory (button 3): "Make Directory", "In sub DIR", "New directory", the directory
// list's path in the second field.
PromptOpening makeDirectoryOpening(std::string_view directoryListPath);

inline constexpr std::size_t kDirectoryNameLimit = 8;

// "Make Directory" OK: a name longer than 8 characters or holding a period shows "   Directory
// length exceeds 8 character maximum or includes a period. Please redo." and the dialog stays
// open. Otherwise leading backslashes and blanks are taken off and the directory is made under
// the current one (raising dos::BasicError when it cannot be).
AfterAction makeDirectory(const PromptFields& fields);

// Remove directory (button 4): while the hidden file list holds a file, "   This directory is not
// empty, only use this on empty directories. This is to make sure you know what you are
// deleting." titled "Go File, delete, *.*". Otherwise the parent becomes current, the directory
// that was shown is removed (a directory that still holds anything stays, silently), the drive
// and directory lists follow the current directory and the browser is refreshed.
void removeDirectory(BrowserHost& host);

// File / "&Delete files (present directory)": "Delete files", "Example", "File type", "*.txx",
// with the browser page hidden.
PromptOpening deleteFilesOpening();

// "Delete files" OK: deletes every plain file of the current directory that matches the typed
// pattern, without asking again. A pattern that names another directory (it holds "\", "/" or
// ":") matches nothing here. Raises dos::BasicError when nothing matches or a file cannot go.
void deleteFiles(const PromptFields& fields);

// Adds the OK actions for "Make ", "Delet" and "Renam" to the prompt dialog's actions.
void addFileOpsPromptActions(PromptActions& actions);

}  // namespace kvml
