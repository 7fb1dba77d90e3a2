#include "zoo_writer.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "archive/command_file.h"

namespace kvmcom {
namespace {

constexpr std::uint32_t kTag = 0xFDC4A7DC;
constexpr std::size_t kHeaderSize = 42;       // the archive header of a type 1 archive
constexpr std::size_t kEntryFixedSize = 58;   // a type 2 directory entry up to its long name

void put8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
void put16(std::string& out, unsigned v) {
    put8(out, v);
    put8(out, v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// An 8.3 name for the short field: the first eight characters of the stem and three of the
// extension, without characters DOS names do not hold.
std::string shortName(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    auto clean = [](std::string part, std::size_t length) {
        part.erase(std::remove_if(part.begin(), part.end(), [](char c) { return c == ' ' || c == '.' || c < 33; }), part.end());
        return part.substr(0, length);
    };
    std::string result = clean(name.substr(0, dot), 8);
    if (dot != std::string::npos) result += "." + clean(name.substr(dot + 1), 3);
    return result.empty() ? "NONAME" : result;
}

// The directory entry of a member, `next` being where the following entry begins.
std::string entry(std::uint32_t next, std::uint32_t dataOffset, const std::string& name, std::uint32_t size,
                  unsigned crc, time_t modified) {
    struct tm t {};
    ::localtime_r(&modified, &t);
    const unsigned date = static_cast<unsigned>(std::max(t.tm_year - 80, 0) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    const unsigned dosTime = static_cast<unsigned>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    std::string e;
    put32(e, kTag);
    put8(e, 2);  // entry type
    put8(e, 0);  // stored
    put32(e, next);
    put32(e, dataOffset);
    put16(e, date);
    put16(e, dosTime);
    put16(e, crc);
    put32(e, size);  // original size
    put32(e, size);  // size now
    put8(e, 2);      // made by 2.1
    put8(e, 1);
    put8(e, 0);      // not deleted
    put8(e, 0);
    put32(e, 0);     // no comment
    put16(e, 0);
    std::string shortField = shortName(name);
    shortField.resize(13, '\0');
    e += shortField;
    const std::size_t nameLength = std::min<std::size_t>(name.size(), 255);
    put16(e, static_cast<unsigned>(2 + nameLength));  // the variable part: lengths and long name
    put8(e, 127);                                      // time zone unknown
    put16(e, 0);
    put8(e, static_cast<unsigned>(nameLength));
    put8(e, 0);  // no directory
    e += name.substr(0, nameLength);
    return e;
}

}  // namespace

unsigned crc16(const std::string& data, unsigned crc) {
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc & 0xFFFF;
}

bool writeZooArchive(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files) {
    std::string out;
    const std::string text = "ZOO 2.10 Archive.\x1a";
    out += text;
    out.resize(20, '\0');
    put32(out, kTag);
    put32(out, kHeaderSize);
    put32(out, static_cast<std::uint32_t>(-static_cast<std::int64_t>(kHeaderSize)));
    put8(out, 2);  // made by 2.0
    put8(out, 0);
    put8(out, 1);  // archive type 1: no comment, no versions
    put32(out, 0);
    put16(out, 0);
    put8(out, 0);
    for (const std::filesystem::path& file : files) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size >= 0xFFFFFFFFLL) return false;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in && !in.eof()) return false;
        const std::string bytes = data.str();
        const std::string name = file.filename().string();
        const std::size_t nameLength = std::min<std::size_t>(name.size(), 255);
        const std::uint64_t here = out.size();
        const std::uint64_t dataOffset = here + kEntryFixedSize + nameLength;
        const std::uint64_t next = dataOffset + bytes.size();
        if (next >= 0xFFFFFFFFULL) return false;
        out += entry(static_cast<std::uint32_t>(next), static_cast<std::uint32_t>(dataOffset), name,
                     static_cast<std::uint32_t>(bytes.size()), crc16(bytes), st.st_mtime);
        out += bytes;
    }
    // The end of the chain: an entry whose next offset is 0.
    std::string last;
    put32(last, kTag);
    put8(last, 2);
    last.resize(kEntryFixedSize, '\0');
    out += last;
    return kvml::archive::writeWholeFile(archive, out);
}

}  // namespace kvmcom
