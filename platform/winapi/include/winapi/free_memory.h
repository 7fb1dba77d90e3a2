// GetFreeSpace: how much memory new work can still have.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace winapi {

// The memory available for new work without swapping, in bytes: MemAvailable of /proc/meminfo.
// Nothing when the figure cannot be read.
std::optional<std::int64_t> getFreeSpace();

// MemAvailable in bytes from the text of /proc/meminfo ("MemAvailable:   8123456 kB").
std::optional<std::int64_t> memAvailableFrom(std::string_view meminfo);

}  // namespace winapi
