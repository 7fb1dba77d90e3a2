// The desktop's CD player: the application the desktop plays audio CDs with, and its command line
// for the disc in the drive.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zodev {

// The disc, as desktop players take it.
inline constexpr const char* kDiscUri = "cdda://";

// The command (program and arguments) that plays the disc: the desktop's default application for
// audio CDs (x-content/audio-cdda), else for cdda:// addresses. Nothing when none is installed.
std::optional<std::vector<std::string>> CdPlayerCommand();

// What the program says when there is no CD player.
inline constexpr const char* kNoPlayerText =
    "No CD player is installed: no program of this desktop plays audio CDs. Install one that does (any player "
    "that opens audio CDs or cdda:// addresses), then choose the CD command again.";

} // namespace zodev
