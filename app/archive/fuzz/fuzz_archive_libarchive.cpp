// The listing of the archives read through libarchive over any bytes: tar in each compression,
// 7z, rar, cab and iso headers, damaged or not.
#include <cstddef>
#include <cstdint>

#include "archive/archive_libarchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kvml::archive::LibarchiveListing listing = kvml::archive::listLibarchive(data, size);
    for (const kvml::ZipMemberInfo& member : listing.members)
        if (member.uncompressedSize < 0 || member.compressedSize < 0) __builtin_trap();
    return 0;
}
