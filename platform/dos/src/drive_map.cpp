/*
 * Keeps the table that ties drive letters to host directories. fromEnvironment parses KVML_DRIVES
 * and falls back to the standard drives when that yields none. Letters are stored in upper case
 * and roots in normalised form, which root() and its callers build on.
 */
#include "dos/drive_map.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace dos {
namespace {

// A directory as the map keeps it: normalised, without a trailing separator (except "/").
std::filesystem::path cleanRoot(const std::filesystem::path& dir) {
    auto clean = dir.lexically_normal();
    // "/mnt/d/" normalises to a path with an empty last name; its parent is "/mnt/d". "/" has no
    // relative part and stays as it is.
    if (clean.has_relative_path() && !clean.has_filename()) clean = clean.parent_path();
    return clean;
}

std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "/";
}

}  // namespace

DriveMap DriveMap::parse(std::string_view spec) {
    DriveMap map;
    while (!spec.empty()) {
        const auto end = spec.find(';');
        const std::string_view entry = spec.substr(0, end);
        spec = end == std::string_view::npos ? std::string_view{} : spec.substr(end + 1);
        // An entry that does not fit is skipped and the rest still count. The shortest accepted
        // one is "C=/", and a relative directory is refused.
        if (entry.size() < 3 || entry[1] != '=' || !std::isalpha(static_cast<unsigned char>(entry[0])) ||
            entry[2] != '/')
            continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
        // A later entry for the same letter replaces the earlier one.
        map.roots_[letter] = cleanRoot(std::filesystem::path(std::string(entry.substr(2))));
    }
    return map;
}

DriveMap DriveMap::standard() {
    DriveMap map;
    map.roots_['C'] = cleanRoot(homeDirectory());
    // Z covers the whole file system, so dosPathOf can name host paths outside the home directory
    // too.
    map.roots_['Z'] = "/";
    return map;
}

DriveMap DriveMap::fromEnvironment() {
    if (const char* spec = std::getenv("KVML_DRIVES"); spec != nullptr) {
        DriveMap map = parse(spec);
        if (!map.empty()) return map;
    }
    return standard();
}

std::optional<std::filesystem::path> DriveMap::root(char letter) const {
    const auto it = roots_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    if (it == roots_.end()) return std::nullopt;
    return it->second;
}

std::vector<char> DriveMap::letters() const {
    std::vector<char> out;
    for (const auto& [letter, root] : roots_) out.push_back(letter);
    return out;
}

}  // namespace dos
