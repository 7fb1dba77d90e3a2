// The decoder of ARJ's compression methods: 1 to 3 (LZ77 with static Huffman blocks, a window of
// 26,624 bytes) and 4 (LZ77 with unary-prefixed lengths and distances). Stored members (0) need no
// decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace kvmcom {

// Hands out the member's compressed bytes in pieces: sets `data` and `size`, false at the end.
using ArjInput = std::function<bool(const unsigned char*& data, std::size_t& size)>;
using ArjOutput = std::function<bool(const unsigned char* data, std::size_t size)>;

// Decodes `originalSize` bytes of `method` (1 to 4) from `input` to `output`. False when the data
// are damaged (a code that cannot be, a distance before the start, the input exhausted well
// before the output is whole) or `output` fails.
bool decodeArjData(int method, std::uint64_t originalSize, const ArjInput& input, const ArjOutput& output);

}  // namespace kvmcom
