/*
 * Turns yEnc keyword lines into checked values and yEnc data characters back into bytes, and
 * computes the CRC-32 those bytes are checked by. The three parsers share one path: the keyword is
 * matched, the remaining words are walked one at a time, and each known key goes through a strict
 * decimal or hex reader. Unknown keys are passed over, while one bad value in a known key rejects
 * the whole line. Nothing is kept between calls; the caller carries the escape flag and the
 * running CRC from piece to piece.
 */
#include "yenc.h"

#include <zlib.h>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace linepak::yenc {

namespace {

// Two numbers up to this limit can be added or subtracted in 64 bits without overflow.
constexpr std::int64_t kMaxNumber = std::int64_t{1} << 56;

// The "key=value" words of a keyword line after its keyword, one at a time. "name=" takes the
// rest of the line, blanks and all.
class Words {
public:
    explicit Words(std::string_view rest) : rest_(rest) {}
    bool next(std::string_view& key, std::string_view& value) {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
        if (rest_.empty()) return false;
        std::size_t eq = rest_.find('=');
        std::size_t blank = rest_.find_first_of(" \t");
        // A blank before the next "=" means the current word has no value: in "foo size=5" the
        // blank is at 3 and the "=" at 8, so only "foo" is dropped. The empty key returned for it
        // matches nothing in the parsers, and their loops go on.
        if (eq == std::string_view::npos || (blank != std::string_view::npos && blank < eq)) {
            // A word without a value: skipped.
            rest_.remove_prefix(blank == std::string_view::npos ? rest_.size() : blank);
            key = value = {};
            return true;
        }
        key = rest_.substr(0, eq);
        rest_.remove_prefix(eq + 1);
        // Since the name swallows the rest of the line, a key written after it becomes part of the
        // name.
        if (key == "name") {
            value = rest_;
            rest_ = {};
        } else {
            std::size_t end = rest_.find_first_of(" \t");
            value = rest_.substr(0, end);
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        }
        return true;
    }

private:
    // A view into the caller's line: keys and values handed out are valid only as long as its
    // characters are.
    std::string_view rest_;
};

std::optional<std::int64_t> number(std::string_view text) {
    // Eighteen digits stay below 2^63, so the loop cannot overflow; the range is checked after it.
    // Signs are refused as non-digits, so a result is never negative.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxNumber) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> hex(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // Eight hex digits fill the 32 bits exactly; a ninth would shift the first one out.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

// The words after `keyword` ("=ybegin"), which must be followed by a blank; nothing otherwise.
std::optional<Words> after(std::string_view line, std::string_view keyword) {
    if (!line.starts_with(keyword) || line.size() <= keyword.size()) return std::nullopt;
    char c = line[keyword.size()];
    if (c != ' ' && c != '\t') return std::nullopt;
    return Words(line.substr(keyword.size()));
}

} // namespace

std::optional<Begin> parseBegin(std::string_view line) {
    auto words = after(line, "=ybegin");
    if (!words) return std::nullopt;
    Begin begin;
    bool haveSize = false, haveName = false;
    std::string_view key, value;
    while (words->next(key, value)) {
        if (key == "name") {
            // Trailing blanks are the line's, not the name's.
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            begin.name = std::string(value);
            haveName = !value.empty();
        } else if (key == "size") {
            auto n = number(value);
            if (!n) return std::nullopt;
            begin.size = *n;
            haveSize = true;
        } else if (key == "part") {
            auto n = number(value);
            if (!n || *n < 1) return std::nullopt;
            begin.part = *n;
        } else if (key == "total") {
            auto n = number(value);
            if (!n || *n < 1) return std::nullopt;
            begin.total = *n;
        }
    }
    // Size needs its own flag because 0 is a valid size and also the default.
    if (!haveSize || !haveName) return std::nullopt;
    return begin;
}

std::optional<Part> parsePart(std::string_view line) {
    auto words = after(line, "=ypart");
    if (!words) return std::nullopt;
    Part part;
    std::string_view key, value;
    while (words->next(key, value)) {
        if (key == "begin" || key == "end") {
            auto n = number(value);
            if (!n) return std::nullopt;
            (key == "begin" ? part.begin : part.end) = *n;
        }
    }
    // A missing key leaves 0 and fails here too. With begin=100001 and end=200000 the part holds
    // 100000 bytes, as both ends count.
    if (part.begin < 1 || part.end < part.begin) return std::nullopt;
    return part;
}

std::optional<End> parseEnd(std::string_view line) {
    auto words = after(line, "=yend");
    if (!words) return std::nullopt;
    End end;
    std::string_view key, value;
    while (words->next(key, value)) {
        if (key == "size") {
            auto n = number(value);
            if (!n) return std::nullopt;
            end.size = *n;
        } else if (key == "part") {
            auto n = number(value);
            if (!n) return std::nullopt;
            end.part = *n;
        } else if (key == "pcrc32" || key == "crc32") {
            // A check that cannot be read is no check passed: the line is not taken as an end.
            auto crc = hex(value);
            if (!crc) return std::nullopt;
            (key == "pcrc32" ? end.partCrc : end.crc) = *crc;
        }
    }
    // Still -1 when no size was given, as number() yields nothing below 0.
    if (end.size < 0) return std::nullopt;
    return end;
}

std::size_t decodeData(std::string_view chars, unsigned char* out, bool& escaped) {
    const auto* c = reinterpret_cast<const unsigned char*>(chars.data());
    const auto* e = c + chars.size();
    unsigned char* o = out;
    while (c < e) {
        if (escaped) {
            escaped = false;
            *o++ = static_cast<unsigned char>(*c++ - 106);
            continue;
        }
#ifdef __SSE2__
        // Sixteen characters at a time while none of them is "=", CR or LF: each is its byte + 42.
        while (e - c >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')),
                                                 _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                              _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
            // The plain step below then takes one character, and the outer loop tries sixteen
            // again from the next.
            if (_mm_movemask_epi8(special) != 0) break;
            // Output never gets ahead of input, so with sixteen characters left there is room for
            // sixteen bytes.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_sub_epi8(v, _mm_set1_epi8(42)));
            c += 16;
            o += 16;
        }
        // The blocks may have used up the input exactly; the read below would then pass its end.
        if (c == e) break;
#endif
        const unsigned char ch = *c++;
        if (ch == '=') escaped = true;
        else if (ch != '\r' && ch != '\n') *o++ = static_cast<unsigned char>(ch - 42);
    }
    return static_cast<std::size_t>(o - out);
}

std::uint32_t crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        // zlib takes the length as a uInt, which may be narrower than size_t, so large buffers go
        // in steps of at most 1 GiB.
        const uInt n = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        // Without the leading "::" the call would find this function and recurse.
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, n));
        bytes += n;
        size -= n;
    }
    return crc;
}

std::uint32_t crc32Combine(std::uint32_t first, std::uint32_t second, std::int64_t secondLength) {
    // Order matters: the length is that of the piece that comes later in the file. No bytes are
    // read again.
    return static_cast<std::uint32_t>(::crc32_combine(first, second, static_cast<z_off_t>(secondLength)));
}

} // namespace linepak::yenc
