#include "arj_decoder.h"

#include <array>
#include <vector>

namespace kvmcom {
namespace {

struct Damaged {};

// The compressed bits, most significant first; past the end come zeros, and more than a few
// bytes of them mean the data are damaged.
class BitInput {
public:
    explicit BitInput(const ArjInput& input) : input_(input) {}

    std::uint32_t peek(int count) {
        fill();
        return static_cast<std::uint32_t>(bits_ >> (64 - count));
    }
    void skip(int count) {
        bits_ <<= count;
        held_ -= count;
    }
    std::uint32_t read(int count) {
        if (count == 0) return 0;
        const std::uint32_t value = peek(count);
        skip(count);
        return value;
    }

private:
    void fill() {
        while (held_ <= 56) {
            bits_ |= static_cast<std::uint64_t>(nextByte()) << (56 - held_);
            held_ += 8;
        }
    }
    unsigned char nextByte() {
        while (at_ == size_) {
            if (ended_ || !input_(data_, size_)) {
                ended_ = true;
                // Up to 8 bytes are read ahead of the last bits used; more is a damaged stream.
                if (++beyond_ > 16) throw Damaged{};
                return 0;
            }
            at_ = 0;
        }
        return data_[at_++];
    }

    const ArjInput& input_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0, at_ = 0;
    std::uint64_t bits_ = 0;
    int held_ = 0;
    bool ended_ = false;
    int beyond_ = 0;
};

// A canonical Huffman code from its code lengths (at most 16 bits): the codes of each length
// follow those of the shorter lengths, in symbol order. The first `kFast` bits look up a table;
// longer codes are found length by length. A code of one symbol and no bits stands for a block
// that uses only that symbol.
class HuffmanCode {
public:
    static constexpr int kFast = 10;

    void single(int symbol) {
        single_ = symbol;
    }

    // False when the lengths do not make a whole code.
    bool build(const unsigned char* lengths, int symbols) {
        single_ = -1;
        std::array<int, 17> count{};
        for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
        count[0] = 0;
        std::uint32_t code = 0;
        int offset = 0;
        for (int len = 1; len <= 16; ++len) {
            first_[len] = code;
            offset_[len] = offset;
            count_[len] = count[len];
            code = (code + static_cast<std::uint32_t>(count[len])) << 1;
            offset += count[len];
        }
        // The whole code space used, exactly.
        std::uint64_t space = 0;
        for (int len = 1; len <= 16; ++len) space += static_cast<std::uint64_t>(count[len]) << (16 - len);
        if (space != (1u << 16)) return false;
        sorted_.assign(static_cast<std::size_t>(offset), 0);
        std::array<int, 17> next = offset_;
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0) sorted_[static_cast<std::size_t>(next[lengths[s]]++)] = static_cast<std::uint16_t>(s);
        fast_.fill(Entry{});
        for (int len = 1; len <= kFast; ++len) {
            for (int i = 0; i < count_[len]; ++i) {
                const std::uint32_t c = first_[len] + static_cast<std::uint32_t>(i);
                const std::uint32_t from = c << (kFast - len), to = (c + 1) << (kFast - len);
                for (std::uint32_t f = from; f < to; ++f)
                    fast_[f] = Entry{sorted_[static_cast<std::size_t>(offset_[len] + i)], static_cast<std::uint8_t>(len)};
            }
        }
        return true;
    }

    int decode(BitInput& in) const {
        if (single_ >= 0) return single_;
        const std::uint32_t bits = in.peek(16);
        const Entry e = fast_[bits >> (16 - kFast)];
        if (e.length != 0) {
            in.skip(e.length);
            return e.symbol;
        }
        for (int len = kFast + 1; len <= 16; ++len) {
            const std::uint32_t c = bits >> (16 - len);
            if (c - first_[len] < static_cast<std::uint32_t>(count_[len])) {
                in.skip(len);
                return sorted_[static_cast<std::size_t>(offset_[len]) + (c - first_[len])];
            }
        }
        throw Damaged{};  // cannot happen with a whole code
    }

private:
    struct Entry {
        std::uint16_t symbol = 0;
        std::uint8_t length = 0;
    };
    int single_ = -1;
    std::array<std::uint32_t, 17> first_{};
    std::array<int, 17> offset_{}, count_{};
    std::vector<std::uint16_t> sorted_;
    std::array<Entry, 1u << kFast> fast_{};
};

// The output: a window of the last 64 KiB (more than any distance reaches), handed on whenever it
// fills.
class Window {
public:
    explicit Window(const ArjOutput& output) : output_(output), bytes_(kSize) {}

    void put(unsigned char byte) {
        bytes_[at_++] = byte;
        ++written_;
        if (at_ == kSize) flush();
    }
    void copy(std::uint32_t distance, std::uint32_t length) {
        if (distance >= written_) throw Damaged{};
        std::size_t from = (at_ + kSize - distance - 1) & (kSize - 1);
        while (length-- > 0) {
            put(bytes_[from]);
            from = (from + 1) & (kSize - 1);
        }
    }
    void flush() {
        if (at_ != 0 && !output_(bytes_.data(), at_)) throw Damaged{};
        at_ = 0;
    }
    std::uint64_t written() const { return written_; }

private:
    static constexpr std::size_t kSize = 1u << 16;
    const ArjOutput& output_;
    std::vector<unsigned char> bytes_;
    std::size_t at_ = 0;
    std::uint64_t written_ = 0;
};

constexpr int kThreshold = 3;
constexpr int kLiteralsAndLengths = 255 + 256 + 2 - kThreshold;  // 510
constexpr int kDistanceCodes = 17;
constexpr int kLengthCodes = 19;

// The code lengths of the code-length code or of the distance code.
void readSmallLengths(BitInput& in, HuffmanCode& code, int symbols, int countBits, int special) {
    const int n = static_cast<int>(in.read(countBits));
    if (n == 0) {
        const int symbol = static_cast<int>(in.read(countBits));
        if (symbol >= symbols) throw Damaged{};
        code.single(symbol);
        return;
    }
    if (n > symbols) throw Damaged{};
    std::array<unsigned char, 32> lengths{};
    int i = 0;
    while (i < n) {
        const std::uint32_t bits = in.peek(16);
        int length = static_cast<int>(bits >> 13);
        if (length == 7) {
            for (std::uint32_t mask = 1u << 12; mask & bits; mask >>= 1) ++length;
            if (length > 16) throw Damaged{};
        }
        in.skip(length < 7 ? 3 : length - 3);
        lengths[static_cast<std::size_t>(i++)] = static_cast<unsigned char>(length);
        if (i == special) {
            int zeros = static_cast<int>(in.read(2));
            if (i + zeros > symbols) throw Damaged{};
            while (zeros-- > 0) lengths[static_cast<std::size_t>(i++)] = 0;
        }
    }
    if (!code.build(lengths.data(), symbols)) throw Damaged{};
}

// The code lengths of the literal-and-length code, themselves coded with `lengthCode`.
void readLiteralLengths(BitInput& in, const HuffmanCode& lengthCode, HuffmanCode& code) {
    const int n = static_cast<int>(in.read(9));
    if (n == 0) {
        const int symbol = static_cast<int>(in.read(9));
        if (symbol >= kLiteralsAndLengths) throw Damaged{};
        code.single(symbol);
        return;
    }
    if (n > kLiteralsAndLengths) throw Damaged{};
    std::array<unsigned char, kLiteralsAndLengths> lengths{};
    int i = 0;
    while (i < n) {
        const int c = lengthCode.decode(in);
        if (c > 2) {
            lengths[static_cast<std::size_t>(i++)] = static_cast<unsigned char>(c - 2);
            continue;
        }
        const int zeros = c == 0 ? 1 : c == 1 ? static_cast<int>(in.read(4)) + 3 : static_cast<int>(in.read(9)) + 20;
        if (i + zeros > kLiteralsAndLengths) throw Damaged{};
        for (int z = 0; z < zeros; ++z) lengths[static_cast<std::size_t>(i++)] = 0;
    }
    if (!code.build(lengths.data(), kLiteralsAndLengths)) throw Damaged{};
}

void decodeHuffman(BitInput& in, Window& out, std::uint64_t size) {
    HuffmanCode lengthCode, literals, distances;
    std::uint32_t block = 0;
    while (out.written() < size) {
        if (block == 0) {
            block = in.read(16);
            readSmallLengths(in, lengthCode, kLengthCodes, 5, 3);
            readLiteralLengths(in, lengthCode, literals);
            readSmallLengths(in, distances, kDistanceCodes, 5, -1);
            if (block == 0) throw Damaged{};
        }
        --block;
        const int symbol = literals.decode(in);
        if (symbol < 256) {
            out.put(static_cast<unsigned char>(symbol));
            continue;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(symbol - 256 + kThreshold);
        std::uint32_t distance = static_cast<std::uint32_t>(distances.decode(in));
        if (distance != 0) distance = (1u << (distance - 1)) + in.read(static_cast<int>(distance - 1));
        out.copy(distance, length);
    }
}

// A number in method 4's form: ones that each add the next power of two, a zero (unless the
// widest is reached), then `width` plain bits.
std::uint32_t readUnary(BitInput& in, int startWidth, int stopWidth) {
    std::uint32_t value = 0, power = 1u << startWidth;
    int width = startWidth;
    for (; width < stopWidth; ++width) {
        if (in.read(1) == 0) break;
        value += power;
        power <<= 1;
    }
    return value + in.read(width);
}

void decodeFastest(BitInput& in, Window& out, std::uint64_t size) {
    while (out.written() < size) {
        const std::uint32_t length = readUnary(in, 0, 7);
        if (length == 0) {
            out.put(static_cast<unsigned char>(in.read(8)));
            continue;
        }
        const std::uint32_t distance = readUnary(in, 9, 13);
        out.copy(distance, length - 1 + kThreshold);
    }
}

}  // namespace

bool decodeArjData(int method, std::uint64_t originalSize, const ArjInput& input, const ArjOutput& output) {
    if (method < 1 || method > 4) return false;
    std::uint64_t total = 0;
    const ArjOutput counted = [&](const unsigned char* data, std::size_t size) {
        // A match may run past the member's end; what lies past it is not the member's.
        if (total + size > originalSize) size = static_cast<std::size_t>(originalSize - total);
        total += size;
        return size == 0 || output(data, size);
    };
    try {
        BitInput in(input);
        Window out(counted);
        if (method == 4) decodeFastest(in, out, originalSize);
        else decodeHuffman(in, out, originalSize);
        out.flush();
    } catch (const Damaged&) {
        return false;
    }
    return total == originalSize;
}

}  // namespace kvmcom
