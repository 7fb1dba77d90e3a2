// The current drive and the current directory of each drive, as ChDrive, ChDir and CurDir$ see
// them. The current directory of the current drive is also the process's working directory, so
// relative host names and the programs started from here see the same place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dos/dos_path.h"
#include "dos/drive_map.h"
#include "dos/host_names.h"

namespace dos {

// Reads the drive map again (KVML_DRIVES) and takes the current drive and directory from the
// process's working directory; when that lies outside every drive, the first drive's root
// (C: when it is mapped) becomes current and the working directory. The other drives start at
// their roots. Happens by itself on first use.
void reloadDrives();

const DriveMap& drives();

// The current drive letter, upper case.
char curDrive();

// CurDir$ and CurDir$("D"): the current directory of the current drive or of the drive named by
// the first character, "C:\DOCS". Raises 68 for an unmapped drive.
std::string curDir(std::string_view drive = {});

// ChDrive "D": makes the drive named by the first character current, at its current directory.
// An empty text does nothing; an unmapped drive raises 68, a drive whose directory is missing 71.
void chDrive(std::string_view drive);

// ChDir: makes the path the current directory of its drive; the current drive stays.
// A missing directory (or a file) raises 76.
void chDir(std::string_view path);

// The absolute DOS path of typed text, taken against the current drive and directories.
DosPath fullPath(std::string_view path);
DosPath fullPath(const TypedPath& typed);

// fullPath, then found on the host (see lookUp).
HostName locate(std::string_view path);

// The host path of a DOS path.
std::filesystem::path toHost(std::string_view path);

// The DOS name of a host path, nothing when no drive holds it (see dosPathOf).
std::optional<std::string> toDos(const std::filesystem::path& host);

}  // namespace dos
