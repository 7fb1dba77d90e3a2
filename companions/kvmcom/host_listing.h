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

// The entries of the archivers' own listings, as they print them: `arj v` (the verbose listing,
// which shows whole paths), `arc v` and lhasa's `lha v`. Each is read strictly: a line that is
// none of the listing's own forms, or a member count other than the one on the total line, and
// the listing is refused (nothing), so that no member name can hide behind a name or comment
// that breaks the lines. arj is run with -ja1, which leaves out the archive's comment; a member's
// comment stands between its name line and its detail line. Two-digit years are 1980 to 2079; lhasa shows the time of day only for
// members of the last half year, older ones are at midnight. `currentYear` and `currentMonth`
// date lhasa's recent members, which it shows without their year.
std::optional<std::vector<HostEntry>> parseArjListing(std::string_view text);
std::optional<std::vector<HostEntry>> parseArcListing(std::string_view text);
std::optional<std::vector<HostEntry>> parseLhaListing(std::string_view text, int currentYear = 2000,
                                                      int currentMonth = 1);

// Whether a stored name stays below the directory it is unpacked into: not empty, not
// absolute, no drive, no ".." part, no control characters.
bool safeStoredName(std::string_view name);

// The last part of a stored name ("docs/a.txt" -> "a.txt").
std::string leafName(std::string_view name);

}  // namespace kvmcom
