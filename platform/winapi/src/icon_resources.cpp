/*
 * Finds the icons inside a Windows executable and turns one of them into a single-image ICO file
 * in memory. Each public call opens its own FileView, and iconResources picks the PE or the NE
 * reader from the header signature. Both readers yield the same IconResources, so the code after
 * them need not know the format. An index is a position in the groups; a group's entry leads to
 * its picture through the image id. Failed reads travel up as an empty optional, which iconCount
 * reports as zero.
 */
#include "winapi/icon_resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace winapi {
namespace {

constexpr std::uint32_t kMaxResource = 4u << 20;  // no icon is this large; a bigger size is damage
constexpr int kMaxEntries = 4096;

// Bounded reads from a file of any size.
class FileView {
public:
    explicit FileView(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<std::uint64_t>(in_.tellg());
        }
    }

    // Subtracting from size_ after checking `at` avoids the wraparound that `at + n` could have
    // with damaged offsets. In a file of 100 bytes, at 96 with n 4 passes and n 5 fails. A read
    // that fails leaves the stream in its failed state, so later calls return nothing too.
    std::optional<std::string> bytes(std::uint64_t at, std::uint64_t n) {
        if (!in_ || at > size_ || n > size_ - at) return std::nullopt;
        std::string out(n, '\0');
        in_.seekg(static_cast<std::streamoff>(at));
        if (!in_.read(out.data(), static_cast<std::streamsize>(n))) return std::nullopt;
        return out;
    }

    std::optional<std::uint32_t> u16(std::uint64_t at) { return little(at, 2); }
    std::optional<std::uint32_t> u32(std::uint64_t at) { return little(at, 4); }

private:
    // Builds the value from the last byte down, so the host's byte order does not matter: the
    // bytes 4D 5A give 0x5A4D. The cast to unsigned char prevents sign extension from filling the
    // upper bits.
    std::optional<std::uint32_t> little(std::uint64_t at, int n) {
        const auto b = bytes(at, static_cast<std::uint64_t>(n));
        if (!b) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>((*b)[static_cast<std::size_t>(i)]);
        return v;
    }

    std::ifstream in_;
    std::uint64_t size_ = 0;
};

struct Span {
    // Counted from the start of the file. It needs 64 bits because an NE offset is a 16-bit number
    // shifted by up to 24.
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

// The icon groups in table order and the single images by their ids.
struct IconResources {
    std::vector<Span> groups;
    std::map<std::uint32_t, Span> images;
};

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kGroupIconType = 14;

// A resource directory of a PE file: its entries in order, with the id (or name flag) and
// where each leads.
struct DirEntry {
    std::uint32_t id = 0;      // integer id; names get 0xFFFFFFFF
    std::uint32_t target = 0;  // offset from the start of the resource section
    bool isDirectory = false;
};

// The counts of named and numbered entries end a 16-byte header, and entries of 8 bytes follow.
// One unreadable entry rejects the whole directory; kMaxEntries bounds the loop when a count is
// damaged.
std::optional<std::vector<DirEntry>> peDirectory(FileView& f, std::uint64_t base, std::uint32_t offset) {
    const auto named = f.u16(base + offset + 12);
    const auto ids = f.u16(base + offset + 14);
    if (!named || !ids || *named + *ids > kMaxEntries) return std::nullopt;
    std::vector<DirEntry> out;
    for (std::uint32_t i = 0; i < *named + *ids; ++i) {
        const std::uint64_t at = base + offset + 16 + 8ull * i;
        const auto name = f.u32(at);
        const auto target = f.u32(at + 4);
        if (!name || !target) return std::nullopt;
        // The top bit of the first word marks a name, that of the second a subdirectory: a target
        // of 0x80000018 is the directory at 0x18.
        out.push_back({(*name & 0x80000000u) != 0 ? 0xFFFFFFFFu : *name, *target & 0x7FFFFFFFu, (*target & 0x80000000u) != 0});
    }
    return out;
}

// An image without resources gives an empty result, while a malformed one gives nullopt. The order
// matters: the section table must be read before any address can be turned into a file offset.
std::optional<IconResources> peResources(FileView& f, std::uint32_t pe) {
    const auto sections = f.u16(pe + 6);
    const auto optionalSize = f.u16(pe + 20);
    const auto magic = f.u16(pe + 24);
    if (!sections || !optionalSize || !magic) return std::nullopt;
    // The data directories start 112 bytes into the optional header of a 64-bit image and 96 into
    // that of a 32-bit one. Their count is the four bytes just before them.
    const std::uint32_t dirs = *magic == 0x20b ? 112 : *magic == 0x10b ? 96 : 0;
    if (dirs == 0) return std::nullopt;
    const auto dirCount = f.u32(pe + 24 + dirs - 4);
    // Three directories of 8 bytes must fit, since the resource table is the third, at dirs + 16.
    if (!dirCount || *dirCount < 3 || dirs + 24 > *optionalSize) return IconResources{};
    const auto resourceRva = f.u32(pe + 24 + dirs + 16);
    if (!resourceRva || *resourceRva == 0) return IconResources{};

    // Relative virtual addresses to file offsets, through the section table.
    struct Section {
        std::uint32_t rva, extent, raw;
    };
    std::vector<Section> table;
    // The 24 bytes are the signature (4) and the file header (20); each section header takes 40.
    const std::uint64_t first = pe + 24ull + *optionalSize;
    for (std::uint32_t i = 0; i < *sections; ++i) {
        const auto vsize = f.u32(first + 40ull * i + 8);
        const auto rva = f.u32(first + 40ull * i + 12);
        const auto rawSize = f.u32(first + 40ull * i + 16);
        const auto raw = f.u32(first + 40ull * i + 20);
        if (!vsize || !rva || !rawSize || !raw) return std::nullopt;
        table.push_back({*rva, std::max(*vsize, *rawSize), *raw});
    }
    // With a section at address 0x2000 and raw offset 0x600, address 0x2010 becomes offset 0x610.
    // The result may still lie past the end of the file, which FileView::bytes rejects.
    auto toOffset = [&](std::uint32_t rva) -> std::optional<std::uint64_t> {
        for (const auto& s : table)
            if (rva >= s.rva && rva - s.rva < s.extent) return std::uint64_t{s.raw} + (rva - s.rva);
        return std::nullopt;
    };
    const auto base = toOffset(*resourceRva);
    if (!base) return std::nullopt;

    // A leaf: the first language of a resource, then its data entry.
    auto leaf = [&](const DirEntry& e) -> std::optional<Span> {
        std::uint32_t target = e.target;
        if (e.isDirectory) {
            const auto langs = peDirectory(f, *base, e.target);
            if (!langs || langs->empty() || langs->front().isDirectory) return std::nullopt;
            target = langs->front().target;
        }
        // Unlike the targets in the directories, which count from the section's start, the data
        // entry holds a relative virtual address and has to go through toOffset.
        const auto rva = f.u32(*base + target);
        const auto size = f.u32(*base + target + 4);
        if (!rva || !size || *size > kMaxResource) return std::nullopt;
        const auto offset = toOffset(*rva);
        if (!offset) return std::nullopt;
        return Span{*offset, *size};
    };

    const auto types = peDirectory(f, *base, 0);
    if (!types) return std::nullopt;
    IconResources out;
    for (const auto& type : *types) {
        if (!type.isDirectory || (type.id != kIconType && type.id != kGroupIconType)) continue;
        const auto names = peDirectory(f, *base, type.target);
        if (!names) return std::nullopt;
        for (const auto& name : *names) {
            const auto span = leaf(name);
            // A broken resource is skipped without giving up the others, so group indexes count
            // just those that could be located.
            if (!span) continue;
            if (type.id == kGroupIconType) out.groups.push_back(*span);
            else out.images[name.id] = *span;
        }
    }
    return out;
}

// Walks the type blocks until a type id of zero. Running out of file or reaching kMaxEntries
// blocks before that gives nullopt, even if icons were already found.
std::optional<IconResources> neResources(FileView& f, std::uint32_t ne) {
    const auto tableOffset = f.u16(ne + 0x24);
    if (!tableOffset) return std::nullopt;
    const std::uint64_t table = ne + std::uint64_t{*tableOffset};
    const auto shift = f.u16(table);
    // The shift is applied to a 32-bit length below, where 32 or more would be undefined.
    if (!shift || *shift > 24) return std::nullopt;
    IconResources out;
    std::uint64_t at = table + 2;
    for (int types = 0; types < kMaxEntries; ++types) {
        const auto typeId = f.u16(at);
        if (!typeId) return std::nullopt;
        if (*typeId == 0) return out;
        const auto count = f.u16(at + 2);
        if (!count) return std::nullopt;
        // A block header takes 8 bytes and each resource after it 12.
        at += 8;
        for (std::uint32_t i = 0; i < *count; ++i, at += 12) {
            const auto offset = f.u16(at);
            const auto length = f.u16(at + 2);
            const auto id = f.u16(at + 6);
            if (!offset || !length || !id) return std::nullopt;
            // Offsets and lengths are stored in units of 1 << shift: offset 0x40 with shift 4 is
            // byte 0x400.
            const Span span{std::uint64_t{*offset} << *shift, std::uint32_t{*length} << *shift};
            // The top bit marks an integer id, so the group type is stored as 0x800E and the image
            // type as 0x8003.
            if (*typeId == (0x8000 | kGroupIconType)) out.groups.push_back(span);
            else if (*typeId == (0x8000 | kIconType) && (*id & 0x8000) != 0) out.images[*id & 0x7FFF] = span;
        }
    }
    return std::nullopt;
}

std::optional<IconResources> iconResources(FileView& f) {
    const auto mz = f.u16(0);
    const auto header = f.u32(0x3C);
    if (!mz || *mz != 0x5A4D || !header) return std::nullopt;
    const auto sig = f.u16(*header);
    if (!sig) return std::nullopt;
    if (*sig == 0x4550) {  // "PE"
        const auto rest = f.u16(*header + 2);
        if (!rest || *rest != 0) return std::nullopt;
        return peResources(f, *header);
    }
    if (*sig == 0x454E) return neResources(f, *header);  // "NE"
    return std::nullopt;
}

void putLittle(std::string& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) out += static_cast<char>(v & 0xFF);
}

}  // namespace

int iconCount(const std::filesystem::path& file) {
    FileView f(file);
    const auto res = iconResources(f);
    return res ? static_cast<int>(res->groups.size()) : 0;
}

std::optional<std::string> iconFile(const std::filesystem::path& file, int index) {
    FileView f(file);
    const auto res = iconResources(f);
    if (!res || index < 0 || static_cast<std::size_t>(index) >= res->groups.size()) return std::nullopt;
    const Span group = res->groups[static_cast<std::size_t>(index)];
    const auto dir = f.bytes(group.offset, std::min<std::uint32_t>(group.size, kMaxResource));
    if (!dir || dir->size() < 6) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>((*dir)[i])); };
    auto word = [&](std::size_t i) { return byte(i) | byte(i + 1) << 8; };
    // The first word is reserved and the second is 1 for icons; a cursor group has 2 there.
    if (word(0) != 0 || word(2) != 1) return std::nullopt;
    const std::size_t count = word(4);

    // The image closest to 32 x 32, then the deepest colour; each group entry is 14 bytes:
    // width, height, colours, reserved, planes, bits per pixel, size, id.
    std::optional<std::size_t> best;
    long bestDistance = 0;
    std::uint32_t bestBits = 0;
    // The count may claim more than was read, so the loop stops at the last complete entry: 34
    // bytes hold two, 6 + 2 * 14.
    for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= dir->size(); ++i) {
        const std::size_t e = 6 + 14 * i;
        // Entries without a located image cannot win, so the at() below finds its key.
        if (res->images.count(word(e + 12)) == 0) continue;
        // A side of 256 does not fit in a byte and is stored as 0.
        const long w = byte(e) == 0 ? 256 : byte(e);
        const long h = byte(e + 1) == 0 ? 256 : byte(e + 1);
        // 16 x 16 and 48 x 48 are both at distance 32, so depth decides between them; on a full
        // tie the earlier entry stays.
        const long distance = std::labs(w - 32) + std::labs(h - 32);
        const std::uint32_t bits = word(e + 6);
        if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits))
            best = e, bestDistance = distance, bestBits = bits;
    }
    if (!best) return std::nullopt;
    const std::size_t e = *best;
    const Span image = res->images.at(word(e + 12));
    const std::uint32_t declared = word(e + 8) | word(e + 10) << 16;
    // The table's size may round the image up to its alignment; the entry's own size is exact.
    const std::uint32_t size = declared > 0 && declared <= image.size ? declared : image.size;
    const auto data = f.bytes(image.offset, size);
    if (!data) return std::nullopt;

    std::string ico;
    putLittle(ico, 0, 2);
    putLittle(ico, 1, 2);
    putLittle(ico, 1, 2);
    ico.append(dir->substr(e, 4));  // width, height, colours, reserved
    putLittle(ico, word(e + 4), 2);
    putLittle(ico, word(e + 6), 2);
    putLittle(ico, size, 4);
    // The picture starts after the 6-byte header and one 16-byte entry. That entry is two bytes
    // longer than a group's, as this 4-byte offset replaces the 2-byte id.
    putLittle(ico, 22, 4);
    ico += *data;
    return ico;
}

}  // namespace winapi
