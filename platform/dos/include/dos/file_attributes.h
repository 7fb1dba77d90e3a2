// File attributes as GetAttr and Dir$ speak of them.
#pragma once

#include <filesystem>
#include <optional>

namespace dos {

inline constexpr int vbNormal = 0;
inline constexpr int vbReadOnly = 1;     // we may not write it
inline constexpr int vbHidden = 2;       // its name begins with "."
inline constexpr int vbSystem = 4;       // neither a file nor a directory: device, pipe, socket
inline constexpr int vbVolume = 8;
inline constexpr int vbDirectory = 16;
inline constexpr int vbArchive = 32;

// The attributes of a host entry, nothing when there is none. A symbolic link counts as what it
// points to; a dangling one as a plain file.
std::optional<int> attributesOf(const std::filesystem::path& host);

}  // namespace dos
