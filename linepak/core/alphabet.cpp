/*
 * Expands each 64-character string into look-up tables, once, when uu() or xx() is first called.
 * Encoding and decoding then share those constant objects.
 */
#include "alphabet.h"

#include <cstring>

namespace linepak {

namespace {
const char kUU[] = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
const char kXX[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(sizeof kUU == 65 && sizeof kXX == 65);
} // namespace

Alphabet::Alphabet(const char* chars) {
    index_.fill(kInvalid);
    for (unsigned i = 0; i < 64; ++i) {
        chars_[i] = chars[i];
        index_[static_cast<unsigned char>(chars[i])] = static_cast<std::uint8_t>(i);
    }
    decode_ = index_;
    // Set after the copy, so index_ still lacks the space and contains() rejects it.
    decode_[' '] = 0;
    for (unsigned k = 0; k < 4; ++k)
        for (unsigned c = 0; c < 256; ++c)
            group_[k][c] = decode_[c] == kInvalid ? 0xFF000000u : std::uint32_t{decode_[c]} << (18 - 6 * k);
    // The high six bits pick the first character. Copying bytes keeps that order in memory
    // whatever the machine's byte order.
    for (unsigned v = 0; v < 4096; ++v) {
        unsigned char pair[2] = {static_cast<unsigned char>(chars_[v >> 6]), static_cast<unsigned char>(chars_[v & 63])};
        std::memcpy(&pairs_[v], pair, 2);
    }
}

const Alphabet& Alphabet::uu() {
    static const Alphabet a(kUU);
    return a;
}

const Alphabet& Alphabet::xx() {
    static const Alphabet a(kXX);
    return a;
}

} // namespace linepak
