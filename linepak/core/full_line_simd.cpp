/*
 * Converts a full line in four rounds of 12 bytes and 16 characters, with arithmetic on whole
 * vectors in place of table lookups. Encoding splits bytes into 6-bit values and then adds an
 * offset to reach the alphabet; decoding takes the offset off, gathers a validity mask and packs
 * the values again. A false result from either entry point sends the caller to its plain loop,
 * which is also how processors without SSSE3 are served.
 */
#include "full_line_simd.h"

#include "alphabet.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LINEPAK_HAVE_X86 1
#endif

namespace linepak {

#ifdef LINEPAK_HAVE_X86
namespace {

// Twelve bytes to sixteen 6-bit values, in the order the characters are written.
__attribute__((target("ssse3"))) inline __m128i sixBitValues(const unsigned char* bytes) {
    // Loads 16 bytes but uses 12. The last round starts at byte 36, so its load runs to byte 51,
    // which is why the input buffer needs spare bytes.
    __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    in = _mm_shuffle_epi8(in, _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1));
    // Each 32-bit lane now holds three bytes as two words, first-second and second-third. The
    // multiplications act as a separate shift for each word: t1 gets values 0 and 2, t3 values 1
    // and 3. Bytes 43 61 74 (hex) give words 4361 and 6174, and from them 16, 54, 5, 52.
    const __m128i t0 = _mm_and_si128(in, _mm_set1_epi32(0x0fc0fc00));
    const __m128i t1 = _mm_mulhi_epu16(t0, _mm_set1_epi32(0x04000040));
    const __m128i t2 = _mm_and_si128(in, _mm_set1_epi32(0x003f03f0));
    const __m128i t3 = _mm_mullo_epi16(t2, _mm_set1_epi32(0x01000010));
    return _mm_or_si128(t1, t3);
}

// UU: value + 32, and 0 is the grave accent (96).
__attribute__((target("ssse3"))) inline __m128i uuCharacters(__m128i v) {
    const __m128i zero = _mm_cmpeq_epi8(v, _mm_setzero_si128());
    return _mm_add_epi8(_mm_add_epi8(v, _mm_set1_epi8(32)), _mm_and_si128(zero, _mm_set1_epi8(64)));
}

// XX: "+" for 0, "-" for 1, digits from 2, capitals from 12, lowercase from 38.
__attribute__((target("ssse3"))) inline __m128i xxCharacters(__m128i v) {
    // The offset grows at each gap in the alphabet: 0 + 43 is "+", 1 + 44 is "-", 2 + 46 is "0",
    // 12 + 53 is "A", 38 + 59 is "a".
    __m128i offset = _mm_set1_epi8(43);
    offset = _mm_add_epi8(offset, _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0)), _mm_set1_epi8(1)));
    offset = _mm_add_epi8(offset, _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(1)), _mm_set1_epi8(2)));
    offset = _mm_add_epi8(offset, _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(11)), _mm_set1_epi8(7)));
    offset = _mm_add_epi8(offset, _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(37)), _mm_set1_epi8(6)));
    return _mm_add_epi8(v, offset);
}

template <bool XX> __attribute__((target("ssse3"))) void encodeLine(const unsigned char* bytes, char* out) {
    for (int i = 0; i < 4; ++i, bytes += 12, out += 16) {
        __m128i v = sixBitValues(bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), XX ? xxCharacters(v) : uuCharacters(v));
    }
}

const bool kHaveSsse3 = __builtin_cpu_supports("ssse3");

// SSE2 compares bytes as signed and strictly, hence the bounds moved by one. Bytes from 128 up
// count as negative and fall below any ASCII `low`.
__attribute__((target("ssse3"))) inline __m128i inRange(__m128i c, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(high + 1)), c));
}

// UU characters run from the space (0) to the grave accent (64, which is 0 in six bits).
__attribute__((target("ssse3"))) inline __m128i uuValues(__m128i c, __m128i& valid) {
    valid = inRange(c, ' ', '`');
    return _mm_and_si128(_mm_sub_epi8(c, _mm_set1_epi8(32)), _mm_set1_epi8(63));
}

__attribute__((target("ssse3"))) inline __m128i xxValues(__m128i c, __m128i& valid) {
    const __m128i minus = _mm_cmpeq_epi8(c, _mm_set1_epi8('-'));
    const __m128i digit = inRange(c, '0', '9');
    const __m128i upper = inRange(c, 'A', 'Z');
    const __m128i lower = inRange(c, 'a', 'z');
    valid = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('+')), _mm_cmpeq_epi8(c, _mm_set1_epi8(' '))),
                         _mm_or_si128(_mm_or_si128(minus, digit), _mm_or_si128(upper, lower)));
    // The classes do not overlap, so at most one mask contributes to a byte. "+" and the space
    // match none of them and stay 0.
    __m128i v = _mm_and_si128(minus, _mm_set1_epi8(1));
    v = _mm_or_si128(v, _mm_and_si128(digit, _mm_sub_epi8(c, _mm_set1_epi8(46))));
    v = _mm_or_si128(v, _mm_and_si128(upper, _mm_sub_epi8(c, _mm_set1_epi8(53))));
    return _mm_or_si128(v, _mm_and_si128(lower, _mm_sub_epi8(c, _mm_set1_epi8(59))));
}

template <bool XX> __attribute__((target("ssse3"))) bool decodeLine(const char* chars, unsigned char* out) {
    __m128i allValid = _mm_set1_epi8(-1);
    for (int i = 0; i < 4; ++i, chars += 16, out += 12) {
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
        if (i == 3) {
            // Only 12 characters of the last load belong to the line; the rest count as spaces.
            c = _mm_or_si128(_mm_and_si128(c, _mm_setr_epi32(-1, -1, -1, 0)), _mm_setr_epi32(0, 0, 0, 0x20202020));
        }
        __m128i valid;
        __m128i v = XX ? xxValues(c, valid) : uuValues(c, valid);
        allValid = _mm_and_si128(allValid, valid);
        // Four 6-bit values to three bytes, in each 32-bit lane, then the lanes' bytes in order.
        const __m128i pairs = _mm_maddubs_epi16(v, _mm_set1_epi32(0x01400140));
        // The step before made 64 * first + second of each pair; this one makes 4096 * first pair
        // + second pair. Values 16, 54, 5, 52 become 0x436 and 0x174, then 0x436174, whose bytes
        // lie lowest first in memory, so the shuffle reverses them.
        const __m128i lanes = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        const __m128i bytes =
            _mm_shuffle_epi8(lanes, _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        // Stores 16 bytes of which 12 count; the next round overwrites the other four, and the
        // last round ends at byte 52.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    // A bad character does not stop the loop; it clears its bit in the mask and the whole line is
    // refused here.
    return _mm_movemask_epi8(allValid) == 0xFFFF;
}

} // namespace

bool encodeFullLineSimd(const unsigned char* bytes, const Alphabet& alphabet, char* out) {
    if (!kHaveSsse3) return false;
    // Alphabets are told apart by address, so only the two shared objects take the fast path.
    if (&alphabet == &Alphabet::uu()) encodeLine<false>(bytes, out);
    else if (&alphabet == &Alphabet::xx()) encodeLine<true>(bytes, out);
    else return false;
    return true;
}

bool decodeFullLineSimd(const char* chars, bool xx, unsigned char* out) {
    if (!kHaveSsse3) return false;
    return xx ? decodeLine<true>(chars, out) : decodeLine<false>(chars, out);
}

#else

// Without x86 both report false, and the encoder uses encodeLine() for full lines too.
bool encodeFullLineSimd(const unsigned char*, const Alphabet&, char*) { return false; }
bool decodeFullLineSimd(const char*, bool, unsigned char*) { return false; }

#endif

} // namespace linepak
