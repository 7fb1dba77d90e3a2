// Desktop entries (.desktop files): how the desktop names, draws and starts an application.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace winapi {

// The keys of the "[Desktop Entry]" group that we use, with their escapes (\s \n \t \r \\) undone.
struct DesktopEntry {
    std::filesystem::path file;
    std::string type;     // "Application", "Link", ...
    std::string name;     // Name, unlocalised
    std::string exec;     // Exec: the command with its field codes
    std::string tryExec;  // TryExec: a program that must be installed for the entry to count
    std::string icon;     // Icon: a theme icon name or an absolute file
    bool hidden = false;  // Hidden=true: the entry counts as deleted
};

// Nothing when the file cannot be read or has no "[Desktop Entry]" group.
std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& file);

// The command of Exec for `files`, as words: %f and %u give the first file, %F and %U all of
// them, %i "--icon" and the icon, %c the name, %k the entry's file, %% a percent sign; the
// deprecated codes give nothing. When Exec holds none of the file codes the files are appended,
// as xdg-open does. Nothing when Exec is empty or a quote is left open.
std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry, const std::vector<std::string>& files);

// Whether the entry can be started: an application, not hidden, with its TryExec program (when
// it names one) and its Exec program installed.
bool isLaunchable(const DesktopEntry& entry);

}  // namespace winapi
