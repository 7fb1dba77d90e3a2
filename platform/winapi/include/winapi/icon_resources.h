// The icons stored in Windows program files, 16-bit (NE) and 32- or 64-bit (PE), as ExtractIcon
// finds them: each icon is a group of images of several sizes and colour depths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace winapi {

// The number of icons in the file; 0 for a file that is not a Windows program, is damaged or
// holds no icon.
int iconCount(const std::filesystem::path& file);

// Icon `index` (0 first, in the order of the file's resource table) as the bytes of an .ico
// file that holds one image of it: the one closest to 32 by 32 pixels, the most colours among
// equals. Nothing when there is no such icon or its resources are damaged.
std::optional<std::string> iconFile(const std::filesystem::path& file, int index);

}  // namespace winapi
