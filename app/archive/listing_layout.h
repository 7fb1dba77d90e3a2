// The listing layouts that kvmcom writes into seekvm.dat, one per DOS archiver, and that the
// listing parser reads back (listing_parser.h gives the columns).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/listing_parser.h"

namespace kvml::archive {

struct ListedMember {
    std::string name;                 // as stored, directory parts included
    std::int64_t originalSize = 0;    // bytes unpacked
    std::int64_t compressedSize = 0;  // bytes in the archive
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;  // last change
};

// The whole listing: a title line, the column heads, the opening edge, one line per member, the
// closing edge and a total line. Lines end in CR LF. Names are written whole; a name longer than
// the layout's field widens it (listing_parser.h).
std::string writeListing(const std::vector<ListedMember>& members, ListingKind kind, const std::string& archiveName);

// One member line (exposed for tests).
std::string listingLine(const ListedMember& member, ListingKind kind);

}  // namespace kvml::archive
