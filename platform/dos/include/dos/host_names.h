// DOS paths to host paths and back, through the drive map.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "dos/dos_path.h"
#include "dos/drive_map.h"

namespace dos {

// Where a DOS path lies on the host.
struct HostName {
    std::filesystem::path host;  // the host path
    DosPath dos;                 // the DOS path, existing names spelt as on the disk
    bool exists = false;         // the last name exists (a root: the drive's directory exists)
    bool parentExists = false;   // the directory that would hold the last name exists
    // The last name's file type and permission bits and its size, as the lookup saw them when it
    // looked at that name itself (not through a link); 0 and -1 otherwise (a name found in
    // another case, a missing one), when a caller that needs them looks for itself.
    unsigned mode = 0;
    long long size = -1;
};

// Finds each name of `path` on the host: the exact name when it exists, otherwise an entry that
// differs only in case (the first in byte order when there are several), otherwise the name as
// given, so that a new file keeps the case it was given. Raises 76 for an unmapped drive.
HostName lookUp(const DosPath& path, const DriveMap& drives);

// The entry of the host directory `dir` that lookUp takes for `name` when `name` itself is not
// there: the first in byte order that differs from it only in case; empty when there is none.
// `seen` is the directory's own entry as the caller just looked at it (stat), or null.
std::string caseVariantIn(const std::filesystem::path& dir, const std::string& name, const struct stat* seen);

// The DOS path of a host path (a relative one is taken against the process's working
// directory): the drive whose directory holds it most closely. Nothing when no drive holds it
// or a name in it holds a "\".
std::optional<DosPath> dosPathOf(const std::filesystem::path& host, const DriveMap& drives);

}  // namespace dos
