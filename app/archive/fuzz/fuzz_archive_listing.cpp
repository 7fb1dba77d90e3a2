// The listing parser over any seekvm.dat, in each layout and both uses, and the command-file
// reader over any kvmcom.dat.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/command_file.h"
#include "archive/listing_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto kind : {kvml::archive::ListingKind::Arc, kvml::archive::ListingKind::Arj, kvml::archive::ListingKind::Lha,
                      kvml::archive::ListingKind::Zoo}) {
        for (auto use : {kvml::archive::ListingUse::Opening, kvml::archive::ListingUse::Viewing}) {
            const auto rows = kvml::archive::parseListing(text, kind, use);
            if (rows.size() > kvml::archive::kListingTableLines) __builtin_trap();
        }
    }
    (void)kvml::archive::parseCommandRecord(text);
    return 0;
}
