// Program icons as 32 x 32 pictures: a Windows program's own icons, the desktop's icon of a host
// program or desktop entry.
#pragma once

#include <QImage>

#include <filesystem>
#include <optional>
#include <string_view>

namespace winapi {

inline constexpr int kIconSize = 32;

// ExtractIcon: icon `index` of a Windows program file (see icon_resources.h), scaled to 32 x 32
// when it has no image of that size. Nothing when the file holds no such icon.
std::optional<QImage> extractIcon(const std::filesystem::path& file, int index = 0);

// The desktop's icon for a host program or a desktop entry: `name` is a .desktop file, a desktop
// entry id with or without ".desktop", or a program name. The entry's Icon (a file, or a name in
// the icon theme), otherwise the theme's icon of the program's name. Theme icons need a
// QGuiApplication; without one only icon files are found.
std::optional<QImage> desktopIcon(std::string_view name);

// The icon of the program a DOS path names: a Windows program's first icon, a .desktop file's
// icon, a host executable's desktop icon by its name. Nothing for any other file, a missing one
// or a program without an icon.
std::optional<QImage> programIcon(std::string_view dosPath);

}  // namespace winapi
