/*
 * Changes the process's current directory and drive, and reports where that ended along with any
 * message to show. Errors from the dos layer are caught here and become an error number or a
 * notice, so callers test the result instead of catching. Warp, the parent and the root moves all
 * go through enterDirectory; the target drive change and the home toggle only work out a place and
 * move nothing.
 */
#include "browser/browser_navigation.h"


#include "basic/strings.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"

namespace kvml::browser {
namespace {

std::string currentOrEmpty() {
    try {
        return dos::curDir();
    } catch (const dos::BasicError&) {
        return {};
    }
}

// The directory is read again after the failure, so the caller shows where the process really is;
// it is empty if even that cannot be read.
Move failed(int error) { return {false, currentOrEmpty(), error}; }

}  // namespace

Move enterDirectory(std::string_view path) {
    try {
        const dos::DosPath target = dos::fullPath(path);
        // The directory is checked before the drive changes, so that a failure changes nothing.
        dos::chDir(target.text());
        dos::chDrive(std::string(1, target.drive));
        return {true, dos::curDir(), 0};
    } catch (const dos::BasicError& e) {
        return failed(e.number());
    }
}

Move backOut() { return enterDirectory(".."); }

// "C:\DOCS" gives "C:\".
Move toRoot() { return enterDirectory(basic::Left(currentOrEmpty(), 3)); }

DriveChange changeDrive(char letter) {
    DriveChange change;
    try {
        dos::chDrive(std::string(1, letter));
        change.move = {true, dos::curDir(), 0};
    } catch (const dos::BasicError& e) {
        change.move = failed(e.number());
        change.notice = Notice{std::string(kDriveNotResponding), 0, std::string(kDriveNotRespondingTitle)};
    }
    // The letter comes from the directory reached, or still current after a failure; the dos
    // layer's current drive stands in when no directory could be read.
    change.drive = change.move.directory.empty() ? dos::curDrive() : change.move.directory.front();
    return change;
}

TargetDriveChange changeTargetDrive(char letter, char previous) {
    TargetDriveChange change;
    try {
        const std::string drive(1, letter);
        std::string directory = dos::curDir(drive);
        if (!dos::locate(directory).exists) {
            // The drive's directory has gone: its root, if the drive is there at all.
            directory = basic::Left(directory, 3);
            // Caught just below, so a drive without a root ends in the same notice and return to
            // the previous letter as other errors.
            if (!dos::locate(directory).exists) throw dos::BasicError(dos::errDiskNotReady);
        }
        change.changed = true;
        change.directory = directory;
        change.drive = directory.front();
    } catch (const dos::BasicError& e) {
        change.notice = Notice{std::string(dos::errorText(e.number())), 0, std::nullopt};
        change.drive = previous;
    }
    return change;
}

Warp warp(std::string_view answer) {
    Warp result;
    const bool fromRoot = answer.starts_with('\\');
    // The size test keeps the second character from being read in an answer of one character or
    // none.
    const bool withDrive = answer.size() >= 2 && answer[1] == ':';
    if (!fromRoot && !withDrive) {
        result.outcome = WarpOutcome::Refused;
        result.notice = Notice{std::string(kWarpRefused), 0, std::string(kWarpRefusedTitle)};
        return result;
    }
    result.move = enterDirectory(answer);
    if (result.move.changed) {
        result.outcome = WarpOutcome::Changed;
    } else {
        result.outcome = WarpOutcome::Failed;
        result.notice = Notice{std::string(kWarpFailed), 0, std::string(kWarpFailedTitle)};
    }
    return result;
}

bool atHome(std::string_view current, std::string_view home) {
    // An unreadable current directory is empty and must not match a home that is empty too.
    return !current.empty() && dos::sameName(current, home);
}

std::string_view homeHint(std::string_view current, std::string_view home) {
    return atHome(current, home) ? kHomeHintFrom : kHomeHintTo;
}

// From C:\DOCS with home C:\KV, the target is C:\KV and C:\DOCS is remembered; pressed again at
// home, the target is C:\DOCS and the memory is kept. With no home set, the current directory is
// still remembered but there is no target.
HomeToggle homeToggle(std::string_view current, std::string_view home, std::string_view remembered) {
    HomeToggle toggle;
    if (atHome(current, home)) {
        toggle.remembered = std::string(remembered);
        if (!remembered.empty()) toggle.target = std::string(remembered);
        return toggle;
    }
    toggle.remembered = std::string(current);
    if (!home.empty()) toggle.target = std::string(home);
    return toggle;
}

}  // namespace kvml::browser
