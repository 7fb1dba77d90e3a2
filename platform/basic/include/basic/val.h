// Basic's Val: the number at the start of a text.
#pragma once

#include <string_view>

namespace basic {

// Blanks, tabs and line feeds are skipped wherever they stand (" 3 4" gives 34). Then an optional sign,
// digits with an optional decimal point, and an optional exponent ("E" or "D", with an optional sign
// and at least one digit) are read up to the first character that cannot continue the number; "12abc"
// gives 12, "1e3" 1000, and a text without a leading number 0. A text that begins with "&H" is read as
// hexadecimal, with "&O" or "&" as octal; as in Basic, a value that fits 16 bits is taken as a 16-bit
// signed number ("&HFFFF" gives -1), one that fits 32 bits as a 32-bit signed number, a larger one as
// 64-bit. A decimal number beyond the range of a double gives an infinite value, as does a hexadecimal
// or octal one beyond 64 bits.
double Val(std::string_view text);

} // namespace basic
