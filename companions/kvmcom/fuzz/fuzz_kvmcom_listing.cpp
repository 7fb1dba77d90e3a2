// The reader of lsar's JSON listings, and the DOS layouts written from what it read, read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host_listing.h"
#include "archive/listing_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = kvmcom::parseLsarJson(text);
    if (!entries) return 0;
    std::vector<kvml::archive::ListedMember> members;
    for (const auto& e : *entries) {
        (void)kvmcom::safeStoredName(e.member.name);
        (void)kvmcom::leafName(e.member.name);
        members.push_back(e.member);
    }
    for (auto kind : {kvml::archive::ListingKind::Arc, kvml::archive::ListingKind::Arj, kvml::archive::ListingKind::Lha,
                      kvml::archive::ListingKind::Zoo}) {
        const auto rows = kvml::archive::parseListing(kvml::archive::writeListing(members, kind, "A"), kind,
                                                      kvml::archive::ListingUse::Opening);
        if (rows.size() > kvml::archive::kListingTableLines) __builtin_trap();
    }
    return 0;
}
