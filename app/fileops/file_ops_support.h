// Small rules the file operations share. Internal to kvml_file_ops.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "basic/on_error.h"
#include "dos/error.h"
#include "dos/path_rules.h"

namespace kvml::fileops {



// Whether a name carries a drive ("C:...").
bool hasDrivePart(std::string_view name);

// Deletes the one file a path names. Unlike Kill, "*" and "?" in the name are plain characters
// (host names may hold them), so this never deletes more than that file. 53 for a missing file
// or a directory, 76 for a missing directory.
void killExactly(std::string_view path);

// The name of an existing file of the current directory as the disk spells it; any other name as
// given. The browser's entries begin with a capital letter whatever the disk says, and a copy or a
// move keeps the file's own name.
std::string nameOnDisk(const std::string& name);

// The number of UTF-8 characters of a text.
std::size_t characterCount(std::string_view text);

// The directory and the name a copy or move takes a file from: a plain name is in `shown` (the
// directory list's path); a name with a path (a file from another program, a full path of the
// special views) is in its own directory: "C:\\DOCS\\A.TXT" -> "C:\\DOCS" and "A.TXT".
struct SourceFile {
    std::string directory;
    std::string name;
    std::string diskName;  // the name as the directory spells it (name itself when it is not there)
};
SourceFile sourceFile(const std::string& shown, const std::string& entry);

// What a drop on the file operations' targets takes: the entry as the file list gave it, or, for a
// file dragged in from another program (a host path), its DOS path through the drive map; nothing
// for a host path that no drive reaches.
std::optional<std::string> droppedEntry(const std::string& entry, bool fromOutside);

}  // namespace kvml::fileops
