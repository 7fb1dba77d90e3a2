// Test fixture: writes small Windows program files (PE and NE) that hold only icon resources,
// as a resource compiler lays them out, so that the icon reader is tried on real file layouts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace winapi::testing {

// One image of an icon: its size and colour depth, and its bytes as an .ico file holds them
// (a DIB with its mask, or a PNG).
struct IconImage {
    int width = 32;
    int height = 32;
    int bitCount = 32;
    std::string data;
};

using IconGroup = std::vector<IconImage>;

namespace detail {

inline void put(std::string& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) out += static_cast<char>(v & 0xFF);
}

inline void putAt(std::string& out, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) out[at + static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
}

inline void padTo(std::string& out, std::size_t alignment) {
    while (out.size() % alignment != 0) out += '\0';
}

// The group directory of an icon whose images have the ids first, first + 1, ...
inline std::string groupDirectory(const IconGroup& group, std::uint32_t first) {
    std::string out;
    put(out, 0, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(group.size()), 2);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const IconImage& im = group[i];
        out += static_cast<char>(im.width >= 256 ? 0 : im.width);
        out += static_cast<char>(im.height >= 256 ? 0 : im.height);
        out += '\0';  // colour count: none for 8 bits and more
        out += '\0';
        put(out, 1, 2);
        put(out, static_cast<std::uint32_t>(im.bitCount), 2);
        put(out, static_cast<std::uint32_t>(im.data.size()), 4);
        put(out, first + static_cast<std::uint32_t>(i), 2);
    }
    return out;
}

inline std::string dosHeader() {
    std::string out = "MZ";
    out.resize(0x40, '\0');
    putAt(out, 0x3C, 0x40, 4);
    return out;
}

inline void save(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace detail

// A 32-bit PE file with one .rsrc section: the images get ids 1, 2, ... in order; icon groups
// ids 1, 2, ...
inline void writePeProgram(const std::filesystem::path& file, const std::vector<IconGroup>& groups) {
    using namespace detail;
    std::vector<std::string> images;
    std::vector<std::string> directories;
    for (const auto& g : groups) {
        directories.push_back(groupDirectory(g, static_cast<std::uint32_t>(images.size() + 1)));
        for (const auto& im : g) images.push_back(im.data);
    }
    const std::uint32_t sectionRva = 0x1000;
    const std::size_t nI = images.size(), nG = directories.size();

    // Directories, then one data entry per resource, then the data.
    const std::size_t iconDir = 16 + 2 * 8;
    const std::size_t groupDir = iconDir + 16 + 8 * nI;
    const std::size_t langDirs = groupDir + 16 + 8 * nG;
    const std::size_t dataEntries = langDirs + 24 * (nI + nG);
    std::size_t dataAt = dataEntries + 16 * (nI + nG);

    std::string rsrc;
    auto directory = [&](std::size_t ids) {
        put(rsrc, 0, 4), put(rsrc, 0, 4), put(rsrc, 0, 2), put(rsrc, 0, 2);
        put(rsrc, 0, 2), put(rsrc, static_cast<std::uint32_t>(ids), 2);
    };
    directory(2);
    put(rsrc, 3, 4), put(rsrc, 0x80000000u | static_cast<std::uint32_t>(iconDir), 4);
    put(rsrc, 14, 4), put(rsrc, 0x80000000u | static_cast<std::uint32_t>(groupDir), 4);
    directory(nI);
    for (std::size_t i = 0; i < nI; ++i)
        put(rsrc, static_cast<std::uint32_t>(i + 1), 4), put(rsrc, 0x80000000u | static_cast<std::uint32_t>(langDirs + 24 * i), 4);
    directory(nG);
    for (std::size_t i = 0; i < nG; ++i)
        put(rsrc, static_cast<std::uint32_t>(i + 1), 4), put(rsrc, 0x80000000u | static_cast<std::uint32_t>(langDirs + 24 * (nI + i)), 4);
    for (std::size_t k = 0; k < nI + nG; ++k) {
        directory(1);
        put(rsrc, 0x409, 4), put(rsrc, static_cast<std::uint32_t>(dataEntries + 16 * k), 4);
    }
    std::vector<const std::string*> blobs;
    for (const auto& s : images) blobs.push_back(&s);
    for (const auto& s : directories) blobs.push_back(&s);
    for (const std::string* blob : blobs) {
        dataAt = (dataAt + 7) / 8 * 8;
        put(rsrc, sectionRva + static_cast<std::uint32_t>(dataAt), 4);
        put(rsrc, static_cast<std::uint32_t>(blob->size()), 4);
        put(rsrc, 0, 4), put(rsrc, 0, 4);
        dataAt += blob->size();
    }
    for (const std::string* blob : blobs) {
        padTo(rsrc, 8);
        rsrc += *blob;
    }
    padTo(rsrc, 0x200);

    std::string out = dosHeader();
    out += std::string("PE\0\0", 4);
    put(out, 0x14C, 2);  // i386
    put(out, 1, 2);      // one section
    put(out, 0, 4), put(out, 0, 4), put(out, 0, 4);
    put(out, 224, 2);     // optional header size
    put(out, 0x0102, 2);  // executable, 32-bit
    const std::size_t optional = out.size();
    out.resize(optional + 224, '\0');
    putAt(out, optional, 0x10B, 2);                      // PE32
    putAt(out, optional + 92, 16, 4);                    // data directories
    putAt(out, optional + 96 + 16, sectionRva, 4);       // resource table
    putAt(out, optional + 96 + 20, static_cast<std::uint32_t>(rsrc.size()), 4);
    out += std::string(".rsrc\0\0\0", 8);
    put(out, static_cast<std::uint32_t>(rsrc.size()), 4);
    put(out, sectionRva, 4);
    put(out, static_cast<std::uint32_t>(rsrc.size()), 4);
    put(out, 0x200, 4);
    put(out, 0, 4), put(out, 0, 4), put(out, 0, 2), put(out, 0, 2);
    put(out, 0x40000040u, 4);  // initialised data, readable
    padTo(out, 0x200);
    out += rsrc;
    save(file, out);
}

// A 16-bit NE file whose resources are aligned to 16 bytes (so that the table's lengths round
// the images up): images get ids 1, 2, ..., icon groups ids 1, 2, ...
inline void writeNeProgram(const std::filesystem::path& file, const std::vector<IconGroup>& groups) {
    using namespace detail;
    constexpr int shift = 4;
    std::vector<std::string> images;
    std::vector<std::string> directories;
    for (const auto& g : groups) {
        directories.push_back(groupDirectory(g, static_cast<std::uint32_t>(images.size() + 1)));
        for (const auto& im : g) images.push_back(im.data);
    }
    std::string out = dosHeader();
    const std::size_t ne = out.size();
    out += "NE";
    out.resize(ne + 0x40, '\0');
    putAt(out, ne + 0x24, 0x40, 2);  // resource table right after the header
    const std::size_t table = out.size();
    put(out, shift, 2);
    const std::size_t tableSize = 2 + (8 + 12 * images.size()) + (8 + 12 * directories.size()) + 2;
    std::size_t dataAt = (table + tableSize + 15) / 16 * 16;
    std::vector<const std::string*> blobs;
    auto typeInfo = [&](std::uint32_t type, const std::vector<std::string>& items) {
        put(out, 0x8000 | type, 2);
        put(out, static_cast<std::uint32_t>(items.size()), 2);
        put(out, 0, 4);
        for (std::size_t i = 0; i < items.size(); ++i) {
            put(out, static_cast<std::uint32_t>(dataAt >> shift), 2);
            put(out, static_cast<std::uint32_t>((items[i].size() + 15) >> shift), 2);
            put(out, 0x1030, 2);  // moveable, pure, discardable
            put(out, 0x8000 | static_cast<std::uint32_t>(i + 1), 2);
            put(out, 0, 2), put(out, 0, 2);
            dataAt += (items[i].size() + 15) / 16 * 16;
            blobs.push_back(&items[i]);
        }
    };
    typeInfo(3, images);
    typeInfo(14, directories);
    put(out, 0, 2);
    putAt(out, ne + 0x26, static_cast<std::uint32_t>(out.size() - ne), 2);  // resident names follow
    for (const std::string* blob : blobs) {
        padTo(out, 16);
        out += *blob;
    }
    padTo(out, 16);
    save(file, out);
}

}  // namespace winapi::testing
