#include "dos/name_fold.h"

#include <locale.h>
#include <wctype.h>

namespace dos {
namespace {

// Characters outside Unicode that stand for bytes that are not UTF-8.
constexpr char32_t rawByteBase = 0x110000;

// The case tables of the C.UTF-8 locale; nothing when the C library lacks it (then only ASCII folds).
locale_t unicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t lower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (c >= rawByteBase) return c;
    const locale_t locale = unicodeLocale();
    if (locale == static_cast<locale_t>(nullptr)) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

// Decodes one UTF-8 sequence at name[i], advancing i; a malformed sequence yields its first byte raw.
char32_t decode(std::string_view name, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(name[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    }
    if (length == 0 || i + length > name.size()) {
        ++i;
        return rawByteBase + lead;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return rawByteBase + lead;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return rawByteBase + lead;
    }
    i += length;
    return c;
}

}  // namespace

std::u32string foldName(std::string_view name) {
    std::u32string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) out += lower(decode(name, i));
    return out;
}

bool sameName(std::string_view a, std::string_view b) { return a == b || foldName(a) == foldName(b); }

}  // namespace dos
