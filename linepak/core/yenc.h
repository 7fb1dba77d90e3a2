// yEnc, the binary encoding of news postings: its keyword lines (=ybegin, =ypart, =yend), its data
// characters and the CRC-32 its checks use.
//
//   =ybegin part=2 total=3 line=128 size=300000 name=holiday.jpg
//   =ypart begin=100001 end=200000
//   ...data lines: each byte + 42, and "=" + (byte + 106) for the bytes an encoder escapes...
//   =yend size=100000 part=2 pcrc32=89AB12CD crc32=01234567
//
// A single-part file has no "part=" and no =ypart line. The name runs to the end of the =ybegin
// line and may hold blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linepak::yenc {

// The longest keyword line read; a longer one is text.
constexpr std::size_t kMaxKeywordLine = 4096;

struct Begin {
    std::int64_t part = 0;  // 0: a single-part file
    std::int64_t total = 0; // 0: not given
    std::int64_t size = 0;  // the size of the whole file
    std::string name;       // as written, not yet made safe
};

struct Part {
    std::int64_t begin = 0, end = 0; // 1-based, inclusive
};

struct End {
    std::int64_t size = -1, part = 0;
    std::optional<std::uint32_t> partCrc, crc;
};

// Each reads a whole keyword line (without its line end); nothing when the line is not one or a
// value it needs is missing or out of range.
std::optional<Begin> parseBegin(std::string_view line);
std::optional<Part> parsePart(std::string_view line);
std::optional<End> parseEnd(std::string_view line);

// Decodes data characters into `out` (room for chars.size() bytes) and returns the number of bytes
// written. `escaped` carries an "=" that ended the previous piece of the same line into this one.
// CR and LF are not data and are skipped.
std::size_t decodeData(std::string_view chars, unsigned char* out, bool& escaped);

// The CRC-32 that yEnc's checks use (the one of zip and Ethernet), continued from `crc`.
std::uint32_t crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t size);
// The CRC-32 of two pieces one after the other, from their CRCs and the second piece's length.
std::uint32_t crc32Combine(std::uint32_t first, std::uint32_t second, std::int64_t secondLength);

} // namespace linepak::yenc
