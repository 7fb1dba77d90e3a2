// ARJ archives read by kvmcom itself: the members from the archive's own headers (no listing of
// arj's to read back), and the unpacking of the members that need no password and no other
// volume, straight into the target directory. arj stays the unpacker of everything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host_listing.h"

namespace kvmcom {

// Reads up to `size` bytes at `offset` into `into`; returns how many were read (0 at the end).
using ReadAt = std::function<std::size_t(std::uint64_t offset, void* into, std::size_t size)>;

struct ArjMember {
    HostEntry entry;          // the name as stored (paths with '/'), sizes, time, kinds
    int hostOs = 0;           // 0 DOS, 2 UNIX, ...
    int flags = 0;            // 0x01 garbled, 0x04 continued in the next volume, 0x08 from the last
    int method = 0;           // 0 stored, 1 to 3 the Huffman methods, 4 the fastest
    int fileType = 0;         // 0 binary, 1 text, 3 directory
    int mode = 0;             // the host's access bits
    std::uint32_t crc = 0;    // CRC-32 of the original data
    std::uint32_t stamp = 0;  // the time modified: a DOS date and time, or UNIX seconds from a UNIX host
    std::uint64_t dataOffset = 0;
};

// The members of an ARJ archive that starts at offset 0, in their order; nothing when a header is
// damaged (its CRC does not match, it is cut short) or the bytes are no ARJ archive.
std::optional<std::vector<ArjMember>> readArjMembers(const ReadAt& read);

// The members of the ARJ archive in `archive`, read as `readArjMembers` reads them.
std::optional<std::vector<ArjMember>> readArjFile(const std::filesystem::path& archive);

// The entries of the members, for the checks and the listing every archive gets.
std::vector<HostEntry> entriesOf(const std::vector<ArjMember>& members);

// Whether kvmcom unpacks these members itself: none garbled or split across volumes, every
// method one it decodes, and text members only from hosts whose lines need no change.
bool unpacksArjItself(const std::vector<ArjMember>& members);

// The data of one member, decoded, checked against its size and CRC, and handed to `write` in
// pieces; false when it is damaged or `write` fails.
bool decodeArjMember(const ArjMember& member, const ReadAt& read,
                     const std::function<bool(const unsigned char*, std::size_t)>& write);

// Unpacks the files among `members` (under their last name, as `arj e` does) into the open
// directory `target`: each through a temporary file moved into place, never over nor through a
// file that stood there (a file with the member's bytes counts as the member unpacked).
// Only members whose lower-case last name is in `wanted` when it is given. Returns the lower-case
// names unpacked; `ok` is false when a member could not be decoded or written.
std::set<std::string> unpackArjMembers(const std::vector<ArjMember>& members, const std::filesystem::path& archive,
                                       const std::filesystem::path& target, const std::set<std::string>* wanted,
                                       bool& ok);

}  // namespace kvmcom
