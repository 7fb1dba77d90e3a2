/*
 * Carries out a drop on the target directory list as a move or a copy, and gives the caption that
 * switches between them. Directory entries are turned away first; then the entry is split into
 * directory and names, and the caption's first letter picks the branch. A move is a rename within
 * one drive, while a copy goes to the engine, whose cancelled() and ended() decide whether a
 * failure is reported.
 */
#include "fileops/copy_drop.h"

#include <cctype>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "dos/file_system.h"
#include "fileops/copy_engine.h"
#include "fileops/file_ops_support.h"
#include "frame/browser_host.h"

namespace kvml {
namespace {

constexpr std::string_view kSameDriveMessage =
    "   Move is only from same drive to same drive, to move to different drives, click the red 'Move files' to change "
    "to copy files, then copy it and trash the original (checking to see if it was copied in a good idea first, but "
    "I've never had a problem with it).";

bool sameFirstLetter(std::string_view a, std::string_view b) {
    // front() needs a non-empty view, so empties are settled here: two empty paths match, one
    // alone does not.
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    return std::toupper(static_cast<unsigned char>(a.front())) == std::toupper(static_cast<unsigned char>(b.front()));
}

}  // namespace

std::string toggledModeCaption(std::string_view caption) {
    return std::string(caption == kMoveToCaption ? kCopyToCaption : kMoveToCaption);
}

void dropOnTargetList(BrowserHost& host, CopyEngine& engine, const std::string& entry, const std::string& targetPath,
                      std::string_view modeCaption) {
    if (!entry.empty() && entry.front() == '\\') {
        basic::MsgBox("dir");
        return;
    }
    std::string shown;
    basic::resumeNext([&] { shown = host.directoryListPath(); });
    // An entry with a path (a file dragged in from another program) is copied or moved from its own
    // directory under its own name.
    const fileops::SourceFile source = fileops::sourceFile(shown, entry);
    // An empty caption becomes '\0', which matches neither branch, so nothing is moved or copied.
    const char mode = modeCaption.empty() ? '\0' : modeCaption.front();
    if (mode == 'M') {
        if (!sameFirstLetter(targetPath, source.directory)) {
            basic::MsgBox(kSameDriveMessage);
            return;
        }
        // The rename and the refresh are guarded separately, so the browser is refreshed even when
        // the rename fails.
        basic::resumeNext([&] { dos::name(entry, dos::joinPath(targetPath, source.diskName)); });
        basic::resumeNext([&] { host.browserRefresh(); });
    } else if (mode == 'C') {
        basic::resumeNext([&] { engine.host().setMousePointer(MousePointer::UpArrow); });
        // A copy the user cancelled is no error, and one that ended the application says no more.
        if (!engine.copy(source.directory, targetPath, source.name, source.diskName) && !engine.cancelled() &&
            !engine.ended())
            basic::MsgBox("  Error copying " + entry + ". File could not be copied.");
        basic::resumeNext([&] { engine.host().setMousePointer(MousePointer::Default); });
    }
}

}  // namespace kvml
