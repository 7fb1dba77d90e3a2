// The readers of the host archivers' listings (lsar's JSON, `arj v`, `arc v`, lhasa's `lha v`),
// and the DOS layouts written from what they read, read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host_listing.h"
#include "archive/listing_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<kvml::archive::ListedMember> members;
    for (const auto& entries : {kvmcom::parseLsarJson(text), kvmcom::parseArjListing(text),
                                kvmcom::parseArcListing(text), kvmcom::parseLhaListing(text, 2027, 1)}) {
        if (!entries) continue;
        for (const auto& e : *entries) {
        (void)kvmcom::safeStoredName(e.member.name);
        (void)kvmcom::leafName(e.member.name);
        members.push_back(e.member);
        }
    }
    if (members.empty()) return 0;
    for (auto kind : {kvml::archive::ListingKind::Arc, kvml::archive::ListingKind::Arj, kvml::archive::ListingKind::Lha,
                      kvml::archive::ListingKind::Zoo}) {
        const auto rows = kvml::archive::parseListing(kvml::archive::writeListing(members, kind, "A"), kind,
                                                      kvml::archive::ListingUse::Opening);
        if (rows.size() > kvml::archive::kListingTableLines) __builtin_trap();
    }
    return 0;
}
