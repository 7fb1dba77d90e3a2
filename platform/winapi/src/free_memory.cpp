/*
 * Finds the MemAvailable line in the text of /proc/meminfo and converts its figure to bytes. The
 * parser takes plain text, so it works without the real file; getFreeSpace only supplies that
 * text.
 */
#include "winapi/free_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace winapi {

std::optional<std::int64_t> memAvailableFrom(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        const std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        std::string_view line = meminfo.substr(at, end - at);
        // A last line without a newline ends at size(), and this step then ends the loop.
        at = end + 1;
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        std::int64_t value = 0;
        const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (ec != std::errc{} || value < 0) return std::nullopt;
        std::string_view unit{rest, static_cast<std::size_t>(line.data() + line.size() - rest)};
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        if (unit.starts_with("kB")) {
            // Tested before multiplying, because signed overflow is undefined. 8123456 kB becomes
            // 8318418944 bytes.
            if (value > std::numeric_limits<std::int64_t>::max() / 1024) return std::nullopt;
            value *= 1024;
        } else if (!unit.empty()) {
            // A figure without a unit counts as bytes, but an unknown unit gives nothing rather
            // than a wrong size.
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> getFreeSpace() {
    std::ifstream in("/proc/meminfo");
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return memAvailableFrom(text);
}

}  // namespace winapi
