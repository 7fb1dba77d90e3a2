// Archives read through libarchive (tar, plain or compressed with gzip, bzip2 or xz; 7z, rar, cab
// and iso): their members in the zip view's terms, and the unpacking of members into a directory.
// Only regular files are listed and unpacked: links of either kind and device files are left out,
// so nothing is made that points elsewhere, and no member is written outside the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "components/zip_info.h"

namespace kvml::archive {

struct LibarchiveListing {
    std::vector<ZipMemberInfo> members;  // the regular files, in the archive's order
    std::string error;                   // why the archive could not be read to its end; empty when it was
};

// The members of the archive file. The formats record no compressed size for each member of a
// compressed stream or a solid block, so there each member is given its share of the archive's
// size in proportion to its own size (the archive's ratio); tar and iso store members as they are.
LibarchiveListing listLibarchive(const std::filesystem::path& file);
// The same over an archive in memory (the fuzz target's way in).
LibarchiveListing listLibarchive(const void* data, std::size_t size);

struct LibarchiveUnpack {
    std::int64_t files = 0;    // members written
    std::int64_t skipped = 0;  // members left out: links, devices, names that reach outside
    std::string error;         // why unpacking stopped (a damaged or encrypted archive, a write failure)
};

// Unpacks the regular files of the archive, or only those whose names (without trailing blanks,
// as the zip view's rows give them) are in `only` when it is not null, into the host directory
// `target`. Existing files of the same name are replaced.
LibarchiveUnpack unpackLibarchive(const std::filesystem::path& file, const std::filesystem::path& target,
                                  const std::set<std::string>* only = nullptr);

// The member buttons that would change the archive.
inline constexpr std::string_view kLibarchiveReadOnly =
    "   Archives of this kind can be listed and unpacked here, but not changed.";

// Messages of the viewer and the decompress question for these archives.
// "   " + file + " cannot be read: " + the reason + "."
std::string unreadableMessage(std::string_view file, std::string_view reason);
// "   " + file + ": " + n + " member(s) were left out (links, devices or names outside the directory)."
std::string skippedMessage(std::string_view file, std::int64_t skipped);

}  // namespace kvml::archive
