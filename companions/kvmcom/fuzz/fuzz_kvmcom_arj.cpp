// kvmcom's own reading of ARJ archives: the headers and every member's data decoded, from bytes
// that may be anything. Nothing may crash, and a member said to be decoded has its size.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "arj_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kvmcom::ReadAt read = [&](std::uint64_t at, void* into, std::size_t n) -> std::size_t {
        if (at >= size) return 0;
        n = std::min<std::size_t>(n, size - static_cast<std::size_t>(at));
        std::memcpy(into, data + at, n);
        return n;
    };
    const auto members = kvmcom::readArjMembers(read);
    if (!members) return 0;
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
    return 0;
}
