// A full data line (45 bytes, 60 characters after the length) encoded and decoded sixteen
// characters at a time with SSSE3 where the processor has it. The plain loops are the reference;
// these give the same characters and bytes.
#pragma once

#include <cstddef>

namespace linepak {

class Alphabet;

// Writes the 60 group characters of a 45-byte line at `out` and 4 characters more, which the
// caller overwrites. Reads up to 7 bytes past the line. False (writing nothing) where the processor
// lacks the instructions or the alphabet is not UU or XX.
bool encodeFullLineSimd(const unsigned char* bytes, const Alphabet& alphabet, char* out);

// Decodes the 60 group characters of a full data line (after its length character) into 45 bytes
// at `out`, writing 52 (room for kMaxBytes is enough). Reads up to 4 characters past the 60.
// False where a character does not convert (the caller's plain loop then says what the line is)
// or the processor lacks the instructions; `out` may have been written then.
bool decodeFullLineSimd(const char* chars, bool xx, unsigned char* out);

} // namespace linepak
