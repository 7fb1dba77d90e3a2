// The desktop's applications: where their entries lie and which one opens a type of file.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "winapi/desktop_entry.h"

namespace winapi {

// The "applications" directories, most important first: under $XDG_DATA_HOME
// (~/.local/share), then under each of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
std::vector<std::filesystem::path> applicationDirectories();

// The file of a desktop entry by its id ("org.gnome.TextEditor.desktop"); a "-" of the id may
// stand for a subdirectory ("kde4-kate.desktop" is kde4/kate.desktop). The first directory that
// holds it wins.
std::optional<std::filesystem::path> findDesktopFile(std::string_view id);

// The application the desktop opens files of a MIME type with ("text/plain"), chosen as the
// freedesktop rules for mimeapps.list choose it: the first launchable entry of the
// "[Default Applications]" lists (the desktop's own mimeapps list before the common one, user
// before system), then of the "[Added Associations]" lists, then of each mimeinfo.cache; entries
// named by "[Removed Associations]" are passed over. Nothing when no entry is launchable.
std::optional<DesktopEntry> defaultApplication(std::string_view mimeType);

}  // namespace winapi
