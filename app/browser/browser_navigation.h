// Moving the browser from directory to directory: the directory list, the drive lists, the back
// button and the path caption, Directory Warp and the Home button. Each makes the place current
// through platform/dos (the process's working directory follows) and says what the window shows
// next; the window then runs the browser refresh (Browser::refresh) on the directory returned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "browser/browser_notice.h"

namespace kvml::browser {

// Where a change of directory ended.
struct Move {
    bool changed = false;
    std::string directory;  // the current directory afterwards ("C:\DOCS")
    int error = 0;          // the Basic error number when it failed
};

// Makes a directory current, on its drive (the directory list's path change). A failure changes
// nothing: 76 for a missing directory, 68 for an unmapped drive.
Move enterDirectory(std::string_view path);

// Button 0 and the "\.." label: the parent directory (a root stays).
Move backOut();

// The path caption and "Selected &file's name:": the root of the current drive, the first three
// characters of the current directory.
Move toRoot();

// The drive list: its drive becomes current at that drive's current directory. On failure the
// notice is shown and the drive list goes back to the drive of the current directory.
inline constexpr std::string_view kDriveNotResponding = "   Drive not responding";
inline constexpr std::string_view kDriveNotRespondingTitle = "Bad driver";
struct DriveChange {
    Move move;
    std::optional<Notice> notice;
    char drive = 'C';  // what the drive list shows afterwards
};
DriveChange changeDrive(char letter);

// The target drive list (`Drive1`): `Dir1` goes to that drive's current directory; the current
// drive stays. On failure the system's error text is shown without a title and `Drive1` goes
// back to `previous`.
struct TargetDriveChange {
    bool changed = false;
    std::string directory;  // Dir1's path
    std::optional<Notice> notice;
    char drive = 'C';  // what Drive1 shows afterwards
};
TargetDriveChange changeTargetDrive(char letter, char previous);

// Directory Warp (File / "Directory War&p", F8): the input box, then warp() with its answer.
inline constexpr std::string_view kWarpPrompt =
    "Enter the name of directory to warp to\nC:\\online\\download or\n\\there\\thisdrive";
inline constexpr std::string_view kWarpTitle = "Heading, Captain?";
inline constexpr std::string_view kWarpRefused =
    "  Can't you read the example? Warp license revoked, try walking for a change.";
inline constexpr std::string_view kWarpRefusedTitle = "Are you trying to crash?";
inline constexpr std::string_view kWarpFailed = "  Bad coordinates, Captain! What have you been drinking?";
inline constexpr std::string_view kWarpFailedTitle = "Lost in cyberspace";

enum class WarpOutcome {
    Changed,  // refresh the browser on `move.directory`
    Refused,  // neither "\..." nor "X:...": show the notice and stop
    Failed,   // the change failed: show the notice; the drive and directory are as before
};
struct Warp {
    WarpOutcome outcome = WarpOutcome::Refused;
    Move move;
    std::optional<Notice> notice;
};
// An answer that begins with "\" is taken on the current drive; one whose second character is ":"
// changes to its drive and then to it. Anything else, the empty answer of a cancelled box too, is
// refused.
Warp warp(std::string_view answer);

// The Home button (15).
inline constexpr std::string_view kHomeHintTo = "Return to the home directory";
inline constexpr std::string_view kHomeHintFrom = "Return from the home directory";

// Whether the current directory is the home directory, without regard to case.
bool atHome(std::string_view current, std::string_view home);
std::string_view homeHint(std::string_view current, std::string_view home);

struct HomeToggle {
    std::optional<std::string> target;  // where to go; nothing when there is nowhere to go
    std::string remembered;             // the remembered return directory afterwards
};
// At home: back to the remembered return directory. Elsewhere: remember the current directory
// and go home.
HomeToggle homeToggle(std::string_view current, std::string_view home, std::string_view remembered);

}  // namespace kvml::browser
