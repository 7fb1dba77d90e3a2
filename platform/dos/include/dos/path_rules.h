// The string rules of DOS paths that the application applies to names as text: a drive root is
// three characters ending in "\" ("C:\"), "\" joins a directory and a name, and the extension is
// the last three characters.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The last three characters of a name in lower case ("REPORT.DOC" -> "doc"), all of a shorter
// one. Letters are the ASCII ones.
std::string extensionOf(std::string_view name);

// The directory with a "\" at its end: a root ("C:\") as it is, "C:\DOCS" -> "C:\DOCS\".
std::string withBackslash(std::string_view directory);

// A name in a directory: directory + "\" + name, without a second "\" after a directory that
// ends in one, such as a root ("C:\" + "A.TXT" -> "C:\A.TXT").
std::string joinPath(std::string_view directory, std::string_view name);

// The directory that holds the last name of a path, a "\" at its end ignored: "C:\DOCS\A.TXT"
// -> "C:\DOCS", "C:\DOCS" -> "C:\", "DOCS\A" -> "DOCS", "C:A" -> "C:", "\A" -> "\". A root
// stays itself; a plain name has no directory and gives "".
std::string parentOf(std::string_view path);

// CurDir$ (of the drive named by the first character, when given), or "" when it raises an
// error, as for a drive that is not mapped.
std::string curDirOrEmpty(std::string_view drive = {});

}  // namespace dos
