// The UU and XX alphabets: 64 characters each, a 6-bit value selects the character at that index.
#pragma once

#include <array>
#include <cstdint>

namespace linepak {

class Alphabet {
public:
    static constexpr std::uint8_t kInvalid = 0xFF;

    static const Alphabet& uu();
    static const Alphabet& xx();
    // The encoder writes XX for type 1 and UU for everything else.
    static const Alphabet& forEncoding(std::uint8_t type) { return type == 1 ? xx() : uu(); }

    char at(unsigned value) const { return chars_[value & 63]; }
    bool contains(unsigned char c) const { return index_[c] != kInvalid; }
    // The value of a character when decoding: a space is 0, an alphabet character its index,
    // anything else kInvalid.
    std::uint8_t decode(unsigned char c) const { return decode_[c]; }
    // Two characters for each 12-bit value, so a group of three bytes encodes with two look-ups.
    const std::array<std::uint16_t, 4096>& pairs() const { return pairs_; }
    // The decoded value of a character at position k (0..3) of a group, already shifted into its
    // place in the group's 24 bits; a character that does not decode sets bit 24 or above.
    const std::array<std::uint32_t, 256>& groupPart(unsigned k) const { return group_[k]; }

private:
    explicit Alphabet(const char* chars);
    std::array<char, 64> chars_{};
    std::array<std::uint8_t, 256> index_{};
    std::array<std::uint8_t, 256> decode_{};
    std::array<std::uint16_t, 4096> pairs_{};
    std::array<std::uint32_t, 256> group_[4]{};
};

} // namespace linepak
