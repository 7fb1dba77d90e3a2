/*
 * Works on DOS paths purely as text, apart from curDirOrEmpty, which asks for a drive's current
 * directory and turns a BasicError into an empty string. Only "\" counts as a separator here; "/"
 * is an ordinary character.
 */
#include "dos/path_rules.h"

#include "dos/current_dir.h"
#include "dos/error.h"

namespace dos {
namespace {

bool isRoot(std::string_view path) {
    return path == "\\" || (path.size() == 3 && path[1] == ':' && path[2] == '\\');
}

}  // namespace

std::string extensionOf(std::string_view name) {
    // Takes the last three bytes, whether or not a period precedes them: "X.HTML" gives "tml", and
    // a shorter name comes back whole.
    std::string ext(name.substr(name.size() < 3 ? 0 : name.size() - 3));
    for (char& ch : ext)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return ext;
}

std::string withBackslash(std::string_view directory) {
    std::string out(directory);
    // An empty directory becomes "\", so joinPath("", "X") gives "\X".
    if (out.empty() || out.back() != '\\') out += '\\';
    return out;
}

std::string joinPath(std::string_view directory, std::string_view name) { return withBackslash(directory).append(name); }

std::string parentOf(std::string_view path) {
    if (isRoot(path)) return std::string(path);
    // Roots have returned already, so this cannot strip a root's own backslash. "C:\DOCS\"
    // continues as "C:\DOCS" and ends as "C:\".
    if (path.size() > 1 && path.back() == '\\') path.remove_suffix(1);
    const std::size_t cut = path.rfind('\\');
    if (cut == std::string_view::npos) {
        // "C:NAME" lies in the drive's current directory, "C:".
        return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
    }
    const std::string_view head = path.substr(0, cut);
    // The root keeps its "\": "C:\DOCS" -> "C:\", "\DOCS" -> "\".
    if (head.empty() || (head.size() == 2 && head[1] == ':')) return std::string(path.substr(0, cut + 1));
    return std::string(head);
}

std::string curDirOrEmpty(std::string_view drive) {
    try {
        return curDir(drive);
    } catch (const BasicError&) {
        return {};
    }
}

}  // namespace dos
