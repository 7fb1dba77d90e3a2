// The unpacked members of the extracted-files panel as files in the extraction directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::archive {

// Whether a member name as listed is a plain file name that stays in the directory it is
// unpacked into: not empty, no "/" or "\", not "." or "..", no drive.
bool isPlainMemberName(std::string_view name);

// The file that `name` was unpacked to in `directory` (a host path): found without regard to
// case, as the archivers may have changed it. Nothing unless the name is plain and the file is a
// regular file directly in the directory (a symbolic link is not a member that was unpacked), or
// the name is plain names joined by "/" (a zip member in a subdirectory) and the file is reached
// through real subdirectories of the directory.
std::optional<std::filesystem::path> unpackedMemberFile(const std::filesystem::path& directory, std::string_view name);

// Deletes the unpacked members named in `rows` (member-list rows) from `directory`: only the
// files that unpackedMemberFile finds there. Returns how many files were deleted.
int deleteUnpackedMembers(const std::filesystem::path& directory, const std::vector<std::string>& rows);

// The total size of the listed members as found in `directory` (missing ones count 0).
std::int64_t unpackedMembersSize(const std::filesystem::path& directory, const std::vector<std::string>& rows);

// The run list runkvm.dat: each run of an unpacked ".exc" member appends the directory (without
// its drive letter and colon) and the member name, each on a line of its own with CR LF. The file
// is rewritten whole through a temporary file. Returns false when it could not be written.
bool appendRunList(const std::filesystem::path& runList, std::string_view directoryPath, std::string_view member);

// What runkvm runs: the directory and the member of the last two non-empty lines.
struct RunListEntry {
    std::string directory;  // without drive, as written ("\DOCS")
    std::string member;
};
std::optional<RunListEntry> lastRunListEntry(std::string_view text);

}  // namespace kvml::archive
