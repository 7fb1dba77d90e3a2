// What kvmcom reads of the host archivers: the listing that unar's lsar prints as JSON for every
// kind it knows (ARC, ARJ, LHA, ZOO, StuffIt, ZIP), turned into the members that the DOS
// listing layouts show, with what is needed to decide whether a member may be unpacked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/listing_layout.h"

namespace kvmcom {

struct HostEntry {
    kvml::archive::ListedMember member;  // name as stored ("docs/a.txt"), sizes, time
    bool directory = false;
    bool link = false;     // a symbolic or hard link
    bool special = false;  // a device, pipe or socket
    bool encrypted = false;
};

// The entries of lsar -j's output; nothing when it is not such a listing.
std::optional<std::vector<HostEntry>> parseLsarJson(std::string_view json);

// Whether a stored name stays below the directory it is unpacked into: not empty, not
// absolute, no drive, no ".." part, no control characters.
bool safeStoredName(std::string_view name);

// The last part of a stored name ("docs/a.txt" -> "a.txt").
std::string leafName(std::string_view name);

}  // namespace kvmcom
