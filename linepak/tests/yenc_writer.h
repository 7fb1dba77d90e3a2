// A small yEnc writer for the tests and the benchmark: single-part and multi-part texts, escaping
// the bytes yEnc must escape ("=" + value + 64 for NUL, LF, CR and "=") and, as many encoders do,
// a tab or blank at the start or end of a line and a period at its start.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace linepak::test {

inline std::uint32_t crcOf(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline std::string hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The data lines of `bytes`, `line` characters long (an escape may make one a character longer),
// each ended by `eol`.
inline std::string yencLines(std::string_view bytes, std::size_t line = 128, std::string_view eol = "\r\n") {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + bytes.size() / line * eol.size() + 16);
    std::size_t column = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(bytes[i]) + 42);
        const bool lineEnds = column + 1 >= line || i + 1 == bytes.size();
        bool escape = c == 0 || c == '\n' || c == '\r' || c == '=';
        escape = escape || ((c == '\t' || c == ' ') && (column == 0 || lineEnds)) || (c == '.' && column == 0);
        if (escape) {
            out += '=';
            out += static_cast<char>(static_cast<unsigned char>(c + 64));
            column += 2;
        } else {
            out += static_cast<char>(c);
            ++column;
        }
        if (column >= line) {
            out += eol;
            column = 0;
        }
    }
    if (column > 0) out += eol;
    return out;
}

// A single-part file.
inline std::string yencSingle(const std::string& name, std::string_view bytes, std::size_t line = 128) {
    return "=ybegin line=" + std::to_string(line) + " size=" + std::to_string(bytes.size()) + " name=" + name +
           "\r\n" + yencLines(bytes, line) + "=yend size=" + std::to_string(bytes.size()) +
           " crc32=" + hex8(crcOf(bytes)) + "\r\n";
}

// Part `part` (from 1) of `total` of a file, holding bytes [from, to) of `whole`.
inline std::string yencPart(const std::string& name, std::string_view whole, int part, int total, std::size_t from,
                            std::size_t to, std::size_t line = 128) {
    const std::string_view bytes = whole.substr(from, to - from);
    return "=ybegin part=" + std::to_string(part) + " total=" + std::to_string(total) + " line=" +
           std::to_string(line) + " size=" + std::to_string(whole.size()) + " name=" + name + "\r\n" +
           "=ypart begin=" + std::to_string(from + 1) + " end=" + std::to_string(to) + "\r\n" +
           yencLines(bytes, line) + "=yend size=" + std::to_string(bytes.size()) + " part=" + std::to_string(part) +
           " pcrc32=" + hex8(crcOf(bytes)) + " crc32=" + hex8(crcOf(whole)) + "\r\n";
}

} // namespace linepak::test
