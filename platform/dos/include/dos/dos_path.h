// DOS path text: drive letter, "\" between names, "/" accepted for "\".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// An absolute DOS path: a drive and the names below its root.
struct DosPath {
    char drive = 'C';                // upper case
    std::vector<std::string> names;  // empty for the drive's root

    bool isRoot() const { return names.empty(); }
    // "C:\DOCS\REPORT.DOC"; a root is "C:\".
    std::string text() const;
    friend bool operator==(const DosPath&, const DosPath&) = default;
};

// A path as typed, taken apart.
struct TypedPath {
    char drive = 0;                  // upper case; 0 when no drive is named
    bool fromRoot = false;           // "\DOCS" or "C:\DOCS" rather than "DOCS" or "C:DOCS"
    std::vector<std::string> names;  // in order, "." and ".." kept, empty names dropped
    bool trailingSeparator = false;  // the text ends in "\" or "/"
};

// Splits typed text. Raises 52 for an empty text, a NUL byte or a drive part that is not a letter.
TypedPath splitPath(std::string_view text);

// The path `typed` names when `base` is the current directory of its drive: "." stays,
// ".." goes up one name and stops at the root.
DosPath applyPath(const DosPath& base, const TypedPath& typed);

}  // namespace dos
