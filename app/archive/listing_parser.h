// The listing parser: turns the archiver listing that kvmcom leaves in seekvm.dat into the rows
// of the member list (opening) or the zip view list (viewing).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::archive {

// The four listing layouts kvmcom writes, one per DOS archiver.
enum class ListingKind { Arc, Arj, Lha, Zoo };

// Opening fills the extracted-files panel, viewing the zip view list; ARC and ARJ rows differ.
enum class ListingUse { Opening, Viewing };

// The listing lines of one block are held in a table of this many lines; members beyond it are
// dropped.
inline constexpr std::size_t kListingTableLines = 150;

// Widths of the member lines kvmcom writes for a name of at most 12 characters (ZOO: the name is
// the last field and runs to the end of the line). A member line longer than its width carries
// a longer name: the name field is widened by the difference and every later column moves with
// it, so long names pass through whole.
inline constexpr std::size_t kArcLineWidth = 38;
inline constexpr std::size_t kArjLineWidth = 58;
inline constexpr std::size_t kLhaLineWidth = 59;

// The kind of a three-letter extension ("arc", "arj", "lzh", "zoo", any case); false otherwise.
bool listingKindOf(std::string_view extension, ListingKind& kind);

// The saving in percent shown for an ARJ or LHA member line (`line` as listed): 100 minus the
// ratio's two leading digits, 0 for a stored (100 %) member. A blank digit counts as 0.
int listingRatio(std::string_view line, ListingKind kind);

// The rows of the listing text (lines ended by LF or CR LF): the member lines of the first block,
// at most kListingTableLines of them, each turned into its row. No block gives no rows.
std::vector<std::string> parseListing(std::string_view text, ListingKind kind, ListingUse use);

// One member line turned into its row (exposed for tests).
std::string listingRow(std::string_view line, ListingKind kind, ListingUse use);

}  // namespace kvml::archive
