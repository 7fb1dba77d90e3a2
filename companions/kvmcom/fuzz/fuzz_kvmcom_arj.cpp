// kvmcom's own reading of ARJ archives: the headers and every member's data decoded, from bytes
// that may be anything. Nothing may crash, and a member said to be decoded has its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "arj_archive.h"

namespace {

// The bytes with every header's CRC made right, so that mutations reach the fields behind it: the
// headers are walked as the reader walks them, each one's size taken as it stands.
std::vector<std::uint8_t> withHeaderCrcs(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::size_t at = 0;
    bool main = true;
    while (at + 4 <= bytes.size() && bytes[at] == 0x60 && bytes[at + 1] == 0xEA) {
        const std::size_t basic = bytes[at + 2] | (bytes[at + 3] << 8);
        if (basic == 0 || basic < 30 || at + 4 + basic + 4 > bytes.size()) break;
        const auto crc = static_cast<std::uint32_t>(::crc32(0L, bytes.data() + at + 4, static_cast<uInt>(basic)));
        for (int k = 0; k < 4; ++k) bytes[at + 4 + basic + k] = static_cast<std::uint8_t>(crc >> (8 * k));
        const std::size_t compressed = main ? 0
                                            : (bytes[at + 16] | (bytes[at + 17] << 8) | (bytes[at + 18] << 16) |
                                               (static_cast<std::size_t>(bytes[at + 19]) << 24));
        std::size_t next = at + 4 + basic + 4;
        while (next + 2 <= bytes.size()) {
            const std::size_t extended = bytes[next] | (bytes[next + 1] << 8);
            next += 2;
            if (extended == 0) break;
            next += extended + 4;
        }
        at = next + compressed;
        main = false;
    }
    return bytes;
}

void readAndDecode(const std::uint8_t* data, std::size_t size) {
    const kvmcom::ReadAt read = [&](std::uint64_t at, void* into, std::size_t n) -> std::size_t {
        if (at >= size) return 0;
        n = std::min<std::size_t>(n, size - static_cast<std::size_t>(at));
        std::memcpy(into, data + at, n);
        return n;
    };
    const auto members = kvmcom::readArjMembers(read);
    if (!members) return;
    (void)kvmcom::unpacksArjItself(*members);
    for (const kvmcom::ArjMember& m : *members) {
        // A member may claim up to 4 GiB from a few bytes; the first MiB is enough to try.
        if (m.entry.member.originalSize > (1 << 20)) continue;
        std::uint64_t written = 0;
        const bool decoded = kvmcom::decodeArjMember(m, read, [&](const unsigned char*, std::size_t n) {
            written += n;
            return true;
        });
        if (decoded && written != static_cast<std::uint64_t>(m.entry.member.originalSize)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readAndDecode(data, size);
    const std::vector<std::uint8_t> repaired = withHeaderCrcs(data, size);
    readAndDecode(repaired.data(), repaired.size());
    return 0;
}
