// Erasing a file by dropping it on the erase target (pic). A zip archive may have brought DLL and
// VBX files that were copied into the Windows directory's SYSTEM subdirectory; erasing the
// archive offers to delete those too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml {

class BrowserHost;

// The member names of a zip archive (a full DOS path); empty for an archive that holds no member
// or cannot be read.
using ZipMemberNames = std::function<std::vector<std::string>(const std::string& archive)>;

// The zip information control's member names (components/zip_info.h), stored names as they are.
std::vector<std::string> zipInformationMembers(const std::string& archive);

// The system-file question of the prompt dialog, shown modal with the names in its list (the user
// may take names off the list by double-clicking them): the names still listed when "Delete
// them" is pressed, nothing for "Don't delete them".
using SystemFilesQuestion =
    std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>& names)>;

struct EraseServices {
    ZipMemberNames zipMembers = zipInformationMembers;  // empty: no zip can be looked into, none is erased
    SystemFilesQuestion askSystemFiles;                 // empty: answered "Don't delete them"
};

// A member name that is one plain file name: not empty, not "." or "..", and without "\", "/",
// ":", "*" or "?". Only such names are offered and deleted, so nothing outside the SYSTEM
// directory, and never more than the one file, can be deleted through an archive's contents.
bool isPlainMemberName(std::string_view name);

// The members offered for deletion: plain names whose last three characters are "dll" or "vbx"
// (any case), except threed.vbx, vbrun300.dll, vbrun200.dll and cmdialog.vbx (any case).
std::vector<std::string> systemFilesAmong(const std::vector<std::string>& members);

// "Delete them": deletes each plain name from the Windows directory's SYSTEM subdirectory; a name
// that is missing or cannot go is passed over.
void deleteSystemFiles(const std::vector<std::string>& names);

// The drop: a directory entry does nothing; all files are closed. A zip archive whose members
// cannot be read, or that has none, stays. When its members hold system files the question is
// asked first. Then the entry is deleted and the browser told (BrowserHost::entryErased).
// Errors end the operation silently. Returns whether the entry was deleted.
bool eraseByDrop(BrowserHost& host, const std::string& entry, const EraseServices& services);

// The file-count label after an erase: "" below 1, otherwise the count and " files" (also for 1).
std::string fileCountAfterErase(std::int64_t count);

}  // namespace kvml
