// The decode operation: every encoded body in the text named by InFile, each written to the file
// its begin line names, continued over numbered part files.
#pragma once

#include "codec_instance.h"
#include "results.h"
#include "text_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linepak {

std::int16_t decode(CodecInstance& instance, DocumentOpener& opener);

// Turns one piece of a body into bytes with the codec in use, deciding the codec on the first line
// that tells when it starts undecided (AutoDetect).
class LineDecoder {
public:
    static constexpr int kNonData = -1;
    static constexpr std::size_t kMaxBytes = 63;

    explicit LineDecoder(std::uint8_t type) : type_(type == TypeUU || type == TypeXX ? type : std::uint8_t{TypeAutoDetect}) {}
    // The number of bytes written to `out` (room for kMaxBytes); 0 for a zero-length line;
    // kNonData for a line that does not convert.
    int decode(const TextPiece& piece, unsigned char* out);
    std::uint8_t codec() const { return type_; }

private:
    std::uint8_t type_;
};

// The name a begin line gives, reduced to its last path component so that a decoding writes only
// into the current directory; nothing when the line is not a begin line with a usable name.
std::optional<std::string> beginLineName(std::string_view line);

} // namespace linepak
