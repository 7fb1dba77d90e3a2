/*
 * Picks the application that opens a MIME type from the desktop's association lists, and turns
 * entry ids into files. The environment yields ordered directory lists, these yield candidate
 * files, and each file is scanned line by line for the ids under one group and type. An id then
 * passes through findDesktopFile, readDesktopEntry and isLaunchable, and the first one to pass all
 * three is the answer. Order carries the meaning: the same files in another order can give another
 * application. Nothing is cached, so each call reads the environment and the files again.
 */
#include "winapi/desktop_applications.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace winapi {
namespace {

std::filesystem::path homeDirectory() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : "/";
}

// An absolute directory from the environment, or the fallback.
std::filesystem::path baseDirectory(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    // An empty value is not an absolute path either, so it needs no test of its own to reach the
    // fallback.
    if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
    return fallback;
}

// A ":"-list of absolute directories from the environment, or the fallback list.
std::vector<std::filesystem::path> directoryList(const char* variable, std::string_view fallback) {
    const char* value = std::getenv(variable);
    // The fallback counts only for an unset or empty variable; a list of nothing but relative
    // entries gives no directory at all.
    const std::string_view list = value != nullptr && *value != '\0' ? value : fallback;
    std::vector<std::filesystem::path> out;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t end = std::min(list.find(':', at), list.size());
        std::filesystem::path dir{list.substr(at, end - at)};
        at = end + 1;
        if (dir.is_absolute()) out.push_back(dir);
    }
    return out;
}

std::vector<std::string> splitAt(std::string_view value, char separator) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t end = std::min(value.find(separator, at), value.size());
        // Empty pieces are dropped, so "a.desktop;b.desktop;" gives two ids and its closing ";"
        // adds no third.
        if (end > at) out.emplace_back(value.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The ids listed for `mimeType` in one group of a mimeapps.list or mimeinfo.cache file.
std::vector<std::string> listedIds(const std::filesystem::path& file, std::string_view group, std::string_view mimeType) {
    // A file that cannot be opened fails the first getline and so lists nothing, which is the
    // usual case for most candidates.
    std::ifstream in(file);
    std::vector<std::string> out;
    bool inGroup = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view l = trimmed(line);
        if (l.empty() || l.front() == '#') continue;
        if (l.front() == '[') {
            // For a lone "[" the length wraps round, but substr cuts it to what is there and the
            // empty name matches no group.
            inGroup = l.substr(1, l.size() - 2) == group && l.back() == ']';
            continue;
        }
        const std::size_t eq = l.find('=');
        if (!inGroup || eq == std::string_view::npos || trimmed(l.substr(0, eq)) != mimeType) continue;
        for (auto& id : splitAt(trimmed(l.substr(eq + 1)), ';')) out.push_back(std::move(id));
    }
    return out;
}

// The mimeapps.list files in the order they count.
std::vector<std::filesystem::path> mimeAppsFiles() {
    // XDG_CURRENT_DESKTOP names the desktop, and the ones it stands in for, separated by ":".
    std::vector<std::string> desktops;
    // "ubuntu:GNOME" leads to ubuntu-mimeapps.list first and gnome-mimeapps.list second, since the
    // file names are in lower case.
    if (const char* current = std::getenv("XDG_CURRENT_DESKTOP"))
        for (std::string d : splitAt(current, ':')) {
            std::transform(d.begin(), d.end(), d.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            desktops.push_back(std::move(d));
        }
    std::vector<std::filesystem::path> dirs;
    dirs.push_back(baseDirectory("XDG_CONFIG_HOME", homeDirectory() / ".config"));
    for (const auto& d : directoryList("XDG_CONFIG_DIRS", "/etc/xdg")) dirs.push_back(d);
    for (const auto& d : applicationDirectories()) dirs.push_back(d);
    std::vector<std::filesystem::path> out;
    for (const auto& dir : dirs) {
        // The directory outranks the desktop: a common list in the user's directory comes before a
        // desktop's own list in a system one.
        for (const auto& desktop : desktops) out.push_back(dir / (desktop + "-mimeapps.list"));
        out.push_back(dir / "mimeapps.list");
    }
    return out;
}

}  // namespace

std::vector<std::filesystem::path> applicationDirectories() {
    std::vector<std::filesystem::path> out;
    out.push_back(baseDirectory("XDG_DATA_HOME", homeDirectory() / ".local/share") / "applications");
    for (const auto& d : directoryList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) out.push_back(d / "applications");
    return out;
}

std::optional<std::filesystem::path> findDesktopFile(std::string_view id) {
    if (id.empty() || id.find('/') != std::string_view::npos) return std::nullopt;
    // The id itself, then with its first one, two, ... dashes read as directory separators.
    std::vector<std::string> spellings{std::string(id)};
    std::string s{id};
    // Earlier dashes stay replaced, so "a-b-c.desktop" is tried as a-b-c.desktop, a/b-c.desktop
    // and a/b/c.desktop, but not as a-b/c.desktop.
    for (std::size_t dash = s.find('-'); dash != std::string::npos; dash = s.find('-', dash + 1)) {
        s[dash] = '/';
        spellings.push_back(s);
    }
    for (const auto& dir : applicationDirectories())
        for (const auto& spelling : spellings) {
            // With an error code a missing or unreadable directory counts as "not here" instead of
            // throwing, and the search goes on.
            std::error_code ec;
            const auto file = dir / spelling;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::optional<DesktopEntry> defaultApplication(std::string_view mimeType) {
    const auto files = mimeAppsFiles();
    // Removals are gathered from all the lists before any choice is made, so one in a late file
    // also hides an id that an early file names.
    std::set<std::string> removed;
    for (const auto& f : files)
        for (auto& id : listedIds(f, "Removed Associations", mimeType)) removed.insert(std::move(id));

    auto launchable = [&](const std::string& id) -> std::optional<DesktopEntry> {
        if (removed.count(id) != 0) return std::nullopt;
        // Only the first file found for the id is judged. A user's copy with Hidden=true therefore
        // switches off the system's entry of the same id, as the search does not go on to it.
        const auto file = findDesktopFile(id);
        if (!file) return std::nullopt;
        auto entry = readDesktopEntry(*file);
        if (!entry || !isLaunchable(*entry)) return std::nullopt;
        return entry;
    };

    // Each kind of list is tried through all files before the next kind begins, so a system
    // default beats an association the user added.
    for (const auto& f : files)
        for (const auto& id : listedIds(f, "Default Applications", mimeType))
            if (auto entry = launchable(id)) return entry;
    for (const auto& f : files)
        for (const auto& id : listedIds(f, "Added Associations", mimeType))
            if (auto entry = launchable(id)) return entry;
    for (const auto& dir : applicationDirectories())
        for (const auto& id : listedIds(dir / "mimeinfo.cache", "MIME Cache", mimeType))
            if (auto entry = launchable(id)) return entry;
    return std::nullopt;
}

}  // namespace winapi
