// The encode operation: the file named by InFile as UU or XX text, split over numbered part files
// when LinesPerFile asks for it.
#pragma once

#include "codec_instance.h"

#include <cstddef>
#include <cstdint>

namespace linepak {

constexpr std::size_t kBytesPerLine = 45;

std::int16_t encode(CodecInstance& instance);

// Writes one data line for `n` (0 to 45) bytes, without its line end, and returns its length
// (1 + 4 groups per three bytes). `out` needs room for 61 characters.
std::size_t encodeLine(const unsigned char* bytes, std::size_t n, const class Alphabet& alphabet, char* out);

} // namespace linepak
