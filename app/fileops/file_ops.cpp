/*
 * Holds the work behind the file prompts (rename, make directory, delete files) and the removal of
 * a directory. The opening functions fill in a prompt's titles and texts, and the registered
 * actions later take the same fields back, with the user's text in input. Directory removal uses
 * no prompt and works on the host directly.
 */
#include "fileops/file_ops.h"

#include <string>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "dos/current_dir.h"
#include "dos/file_system.h"
#include "fileops/file_ops_support.h"
#include "frame/browser_host.h"

namespace kvml {

std::optional<PromptOpening> renameOpening(std::string_view selectedEntry, std::string_view shownText) {
    if (selectedEntry.empty()) return std::nullopt;
    std::string entry(selectedEntry);
    // A directory entry loses its leading backslash, so "\DOCS" is offered as "DOCS".
    if (entry.front() == '\\') entry.erase(0, 1);
    PromptOpening opening;
    if (basic::LCase(basic::Right(entry, 3)) == "hyp") {
        opening.fields.title = "Hyperlink Rename";
        opening.fields.exampleCaption = "Old name";
        // The old name comes from the shown text here, not from the entry: Mid counts from 1, so
        // the first six characters are dropped.
        opening.fields.secondText = basic::Mid(shownText, 7);
    } else {
        opening.fields.title = "Rename file";
        opening.fields.exampleCaption = "Old Name";
        opening.fields.secondText = entry;
    }
    opening.fields.fieldLabel = "  New Name";
    return opening;
}

// The old name travels in secondText, as renameOpening put it there. An error is not caught here
// and goes on to the caller.
void renameFile(const PromptFields& fields) { dos::name(fields.secondText, fields.input); }

PromptOpening makeDirectoryOpening(std::string_view directoryListPath) {
    PromptOpening opening;
    opening.fields.title = "Make Directory";
    opening.fields.exampleCaption = "In sub DIR";
    opening.fields.fieldLabel = "New directory";
    opening.fields.secondText = directoryListPath;
    return opening;
}

AfterAction makeDirectory(const PromptFields& fields) {
    std::string name = fields.input;
    // The length is checked before the leading characters are stripped, so a typed backslash or
    // space counts towards the limit.
    if (fileops::characterCount(name) > kDirectoryNameLimit || name.find('.') != std::string::npos) {
        basic::MsgBox("   Directory length exceeds 8 character maximum or includes a period. Please redo.");
        return AfterAction::StayOpen;
    }
    const std::size_t kept = name.find_first_not_of("\\ ");
    // Strips any leading mix of backslashes and spaces, so " \DOCS" becomes "DOCS"; a name made
    // only of these becomes empty.
    name.erase(0, kept == std::string::npos ? name.size() : kept);
    dos::mkDir(dos::joinPath(dos::curDir(), name));
    return AfterAction::CloseDown;
}

void removeDirectory(BrowserHost& host) {
    if (host.hiddenFileCount() > 0) {
        basic::MsgBox(
            "   This directory is not empty, only use this on empty directories. This is to make sure you know what "
            "you are deleting.",
            basic::kOkOnly, "Go File, delete, *.*");
        return;
    }
    std::string shown;
    // The path is read before the change of directory, because the later steps need the directory
    // shown now.
    basic::resumeNext([&] { shown = host.directoryListPath(); });
    // DOS does not remove the current directory, so the program steps up to the parent first.
    basic::resumeNext([] { dos::chDir(".."); });
    basic::resumeNext([&] { dos::rmDir(shown); });
    std::string here;
    // The current directory is asked for again, so the lists follow where the program really
    // stands, even if a step above failed.
    basic::resumeNext([&] { here = dos::curDir(); });
    basic::resumeNext([&] { host.setDriveList(here); });
    basic::resumeNext([&] { host.setDirectoryListPath(here); });
    basic::resumeNext([&] { host.browserRefresh(); });
}

PromptOpening deleteFilesOpening() {
    PromptOpening opening;
    opening.fields.title = "Delete files";
    opening.fields.exampleCaption = "Example";
    opening.fields.fieldLabel = "File type";
    opening.fields.secondText = "*.txx";
    opening.hideBrowserPage = true;
    return opening;
}

void deleteFiles(const PromptFields& fields) {
    const std::string& pattern = fields.input;
    // A pattern with a path is dropped without a message, which keeps the deletion in the current
    // directory: "*.bak" goes on, "..\*.bak" does not.
    if (pattern.find_first_of("\\/:") != std::string::npos) return;
    dos::kill(dos::joinPath(dos::curDir(), pattern));
}

void addFileOpsPromptActions(PromptActions& actions) {
    // makeDirectory chooses its own AfterAction, so a refused name leaves the prompt open for
    // another try; the other two close it whenever they return.
    actions.add(kPromptMake, [](Application&, PromptFields& fields) { return makeDirectory(fields); });
    actions.add(kPromptDelete, [](Application&, PromptFields& fields) {
        deleteFiles(fields);
        return AfterAction::CloseDown;
    });
    actions.add(kPromptRename, [](Application&, PromptFields& fields) {
        renameFile(fields);
        return AfterAction::CloseDown;
    });
}

}  // namespace kvml
