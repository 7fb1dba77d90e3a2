// Base64 bodies of MIME messages: the header fields of a part that say a body is base64 and what
// its file is called, and the decoding of the body's lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linepak::base64 {

// The longest header field read, continuation lines included; a longer one is dropped.
constexpr std::size_t kMaxField = 4096;

// Whether a line can be a header field: a field name of printable characters without blanks and
// a colon.
bool isFieldLine(std::string_view line);

// The header fields of one MIME part, fed a field at a time (continuation lines already joined).
class PartHeaders {
public:
    void addField(std::string_view field);
    void clear() { *this = PartHeaders(); }
    bool base64() const { return base64_; }
    // The file name the part gives: Content-Disposition's filename (filename* in RFC 2231 form
    // too), else Content-Type's name; as written, not yet made safe.
    std::optional<std::string> fileName() const;

private:
    bool base64_ = false;
    std::string dispositionName_, typeName_;
};

// The value of parameter `name` of a header field value ("attachment; filename=\"a b.zip\"");
// nothing when it is absent. RFC 2231's `name*=charset''percent-encoded` is decoded.
std::optional<std::string> parameter(std::string_view value, std::string_view name);

// Decodes the characters of a body, piece by piece.
class Decoder {
public:
    // What a piece of characters is to the body.
    enum class Chars { Data, Foreign };
    // Whether every character of `chars` belongs to a base64 body (the alphabet, "=", blanks).
    static Chars classify(std::string_view chars);
    // Decodes `chars` (classified Data) into `out` (room for chars.size() bytes); returns the
    // bytes written. Characters after the padding are dropped and mark the body damaged.
    std::size_t feed(std::string_view chars, unsigned char* out);
    // The body ended: writes the bytes of a last group left without its padding into `out` (room
    // for 2 bytes) and returns their number.
    std::size_t finish(unsigned char* out);
    // The body ended: false when it ended inside a group in a way no encoder writes (a lone
    // character) or data followed its padding.
    bool sound() const { return !damaged_ && filled_ != 1; }
    bool padded() const { return padded_; }

private:
    std::uint32_t bits_ = 0;
    int filled_ = 0; // characters of the current group of four
    bool padded_ = false, damaged_ = false;
};

} // namespace linepak::base64
