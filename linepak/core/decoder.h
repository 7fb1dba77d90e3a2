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
#include <vector>

namespace linepak {

std::int16_t decode(CodecInstance& instance, DocumentOpener& opener);

// Turns one piece of a body into bytes with the codec in use. Under AutoDetect the codec is
// decided by the first line that tells: a character only one alphabet has, or, for a line made
// only of characters both share, which codec's length character matches the line's length. Lines
// that tell neither are held until a later line, the end of the body or the input's name decides.
class LineDecoder {
public:
    static constexpr int kNonData = -1;
    static constexpr std::size_t kMaxBytes = 63;
    static constexpr std::size_t kMaxHeld = 64;

    explicit LineDecoder(std::uint8_t type) : type_(type == TypeUU || type == TypeXX ? type : std::uint8_t{TypeAutoDetect}) {}
    bool decided() const { return type_ != TypeAutoDetect; }
    // While undecided: decides the codec from `piece` where it tells, or holds it (true: the piece
    // is held and must not be decoded now). When the held lines reach kMaxHeld, the name decides:
    // XX for an input whose extension is .XXE (`xxName`), UU otherwise.
    bool holdUndecided(const TextPiece& piece, bool xxName);
    // Decides by the name where nothing else has.
    void settle(bool xxName) {
        if (!decided()) type_ = xxName ? TypeXX : TypeUU;
    }
    // The held lines, in order, to be decoded once the codec is decided.
    std::vector<std::string> takeHeld() { return std::move(held_); }
    // The number of bytes written to `out` (room for kMaxBytes); 0 for a zero-length line;
    // kNonData for a line that does not convert. Undecided, the UU alphabet is used (only lines of
    // spaces or of characters neither alphabet takes reach it then).
    int decode(const TextPiece& piece, unsigned char* out);
    std::uint8_t codec() const { return type_; }

private:
    std::uint8_t type_;
    std::vector<std::string> held_;
};

// The longest begin line read; a longer one is text. Far above any real file name.
constexpr std::size_t kMaxBeginLine = 4096;

// The name a begin line gives, reduced to its last path component so that a decoding writes only
// into the current directory. A begin line is "begin", blanks, an octal mode, blanks, then the
// name, which ends at the next blank; anything else, or a line without a usable name, is text.
std::optional<std::string> beginLineName(std::string_view line);

} // namespace linepak
