/*
 * Converts between DOS path text and a drive letter with a list of names. splitPath only parses
 * what was typed, applyPath lays that result over a base directory and resolves "." and "..", and
 * text() joins the outcome with backslashes. Nothing here looks at the disk, so names keep the
 * spelling they were given.
 */
#include "dos/dos_path.h"

#include <cctype>

#include "dos/error.h"

namespace dos {

std::string DosPath::text() const {
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += '\\';
        out += names[i];
    }
    return out;
}

TypedPath splitPath(std::string_view text) {
    if (text.empty() || text.find('\0') != std::string_view::npos) throw BasicError(errBadFileNameOrNumber);
    TypedPath typed;
    if (text.size() >= 2 && text[1] == ':') {
        const auto letter = static_cast<unsigned char>(text[0]);
        if (!std::isalpha(letter)) throw BasicError(errBadFileNameOrNumber);
        typed.drive = static_cast<char>(std::toupper(letter));
        text.remove_prefix(2);
    }
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // The drive prefix is already removed, so "C:\DOCS" is from the root and "C:DOCS" is not.
    typed.fromRoot = !text.empty() && isSeparator(text.front());
    typed.trailingSeparator = !text.empty() && isSeparator(text.back());
    std::string name;
    for (const char c : text) {
        if (!isSeparator(c)) {
            name += c;
        } else if (!name.empty()) {
            typed.names.push_back(std::move(name));
            name.clear();
        }
    }
    if (!name.empty()) typed.names.push_back(std::move(name));
    return typed;
}

DosPath applyPath(const DosPath& base, const TypedPath& typed) {
    DosPath out = base;
    // Only the letter changes here. Unless the typed path starts at the root, the base must
    // already be that drive's own directory.
    if (typed.drive != 0) out.drive = typed.drive;
    if (typed.fromRoot) out.names.clear();
    for (const auto& name : typed.names) {
        if (name == ".") continue;
        if (name == "..") {
            // At the root ".." has no effect: "..\..\x" on C:\A gives C:\x.
            if (!out.names.empty()) out.names.pop_back();
            continue;
        }
        out.names.push_back(name);
    }
    return out;
}

}  // namespace dos
