// The rows of the zip view and the member list, and the member names taken from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "components/zip_info.h"

namespace kvml::archive {

// The saving of a member in percent, (uncompressed - compressed) / uncompressed x 100, rounded
// as the "##" pattern rounds; 0 for an empty member.
std::int64_t savingPercent(std::int64_t compressed, std::int64_t uncompressed);

// A zip view row: name, TAB, date + "   " + the first five characters of the time, TAB, the
// compressed size, TAB, the uncompressed size, TAB, the saving + "%".
std::string zipViewRow(const ZipMemberInfo& member);

// The member name of a row of the member list or the zip view: the text before the first TAB
// (or line feed), whole, without trailing blanks. Long names and names with blanks are kept.
std::string memberNameOfRow(std::string_view row);

// The name the member open routine works on: the row's member name in lower case; nothing for
// an empty name or one that begins with "*".
std::optional<std::string> memberNameToOpen(std::string_view row);

// The sizes of a zip view row (its third and fourth columns); 0 where a column is missing.
struct RowSizes {
    std::int64_t compressed = 0;
    std::int64_t uncompressed = 0;
};
RowSizes zipRowSizes(std::string_view row);

}  // namespace kvml::archive
