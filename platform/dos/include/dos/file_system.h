// The file-system statements, on DOS paths (relative ones against the current drive and
// directory). Failures raise BasicError with the number the statement raises.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace dos {

// Kill: deletes a file, or with wildcards in the last name every plain file that matches
// (hidden, system and directory entries are left alone). 53 when nothing matches or the name is
// a directory, 76 when the directory is missing.
void kill(std::string_view path);

// Name old As new: renames or moves a file or directory on one drive. 53 (76 when its directory
// is missing) for a missing old name, 58 when the new name exists (changing only the case of a
// name is allowed), 76 when the new name's directory is missing, 74 for another drive.
void name(std::string_view oldPath, std::string_view newPath);

// MkDir: 75 when the name exists, 76 when its directory is missing.
void mkDir(std::string_view path);

// RmDir: 76 when there is no such directory; 75 when it is not empty, is a drive's root or is
// the current directory of its drive.
void rmDir(std::string_view path);

// FileLen: the size in bytes. 53 for a missing name or a directory.
std::int64_t fileLen(std::string_view path);

// FileDateTime: when the file or directory was last changed. 53 for a missing name.
std::chrono::system_clock::time_point fileDateTime(std::string_view path);

// GetAttr: the attributes (file_attributes.h). 53 for a missing name.
int getAttr(std::string_view path);

}  // namespace dos
