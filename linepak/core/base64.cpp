/*
 * Reads what a MIME part says about its body and turns base64 text back into bytes. The header
 * half splits a field at its colon, picks parameters out of the value and keeps the encoding flag
 * and file names in PartHeaders. The body half looks every character up in one table, which
 * classify uses to accept or reject a piece and feed uses to decode it. Decoder carries an
 * unfinished group from one feed call to the next, so pieces must arrive in order, with finish
 * called after the last one.
 */
#include "base64.h"

#include <array>
#include <cctype>

namespace linepak::base64 {

namespace {

// Alphabet values stop at 63, so these three markers cannot collide with a decoded value.
constexpr std::uint8_t kBlank = 0xFE, kPad = 0xFD, kForeign = 0xFF;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kForeign;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    // A line feed is not among the blanks, so a piece that still contains one is classified
    // Foreign.
    t[' '] = t['\t'] = t['\r'] = kBlank;
    t['='] = kPad;
    return t;
}
constexpr std::array<std::uint8_t, 256> kTable = makeTable();

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Returns -1 for a non-digit, which extendedValue tests before it combines two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RFC 2231: charset'language'percent-encoded text. The bytes are kept as they are (a file name is
// bytes here).
std::string extendedValue(std::string_view value) {
    std::size_t first = value.find('\'');
    std::size_t second = first == std::string_view::npos ? first : value.find('\'', first + 1);
    // With fewer than two apostrophes there is no charset prefix to drop, and the whole value is
    // taken as text.
    if (second != std::string_view::npos) value.remove_prefix(second + 1);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A percent sign without two hex digits after it stays as written: "a%20b" gives "a b",
        // while "50%" is unchanged.
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

bool isFieldLine(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    // Only codes 33 to 126 may precede the colon, so a blank before it also disqualifies the line.
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c <= ' ' || c >= 127) return false;
    }
    return true;
}

std::optional<std::string> parameter(std::string_view value, std::string_view name) {
    std::optional<std::string> plain, extended;
    std::size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i;
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
        std::size_t eq = value.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string_view key = trimmed(value.substr(i, eq - i));
        std::size_t j = eq + 1;
        while (j < value.size() && (value[j] == ' ' || value[j] == '\t')) ++j;
        std::string text;
        if (j < value.size() && value[j] == '"') {
            // Semicolons inside the quotes belong to the text; the search for the next parameter
            // starts only where this loop stops.
            for (++j; j < value.size() && value[j] != '"'; ++j) {
                if (value[j] == '\\' && j + 1 < value.size()) ++j;
                text += value[j];
            }
            i = value.find(';', j);
        } else {
            std::size_t end = value.find(';', j);
            text = std::string(trimmed(value.substr(j, end == std::string_view::npos ? std::string_view::npos : end - j)));
            i = end;
        }
        if (equalsIgnoringCase(key, name)) plain = text;
        else if (key.size() == name.size() + 1 && key.back() == '*' && equalsIgnoringCase(key.substr(0, name.size()), name))
            extended = extendedValue(text);
    }
    // The extended form wins wherever it stands in the value; among repeats of the same form the
    // last one counts.
    return extended ? extended : plain;
}

void PartHeaders::addField(std::string_view field) {
    std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view name = trimmed(field.substr(0, colon));
    std::string_view value = trimmed(field.substr(colon + 1));
    if (equalsIgnoringCase(name, "Content-Transfer-Encoding")) {
        // The encoding word ends at the first blank or semicolon. A later field of this name
        // overwrites the flag, even back to false.
        base64_ = equalsIgnoringCase(value.substr(0, value.find_first_of(" \t;")), "base64");
    } else if (equalsIgnoringCase(name, "Content-Disposition")) {
        if (auto file = parameter(value, "filename")) dispositionName_ = *file;
    } else if (equalsIgnoringCase(name, "Content-Type")) {
        if (auto file = parameter(value, "name")) typeName_ = *file;
    }
}

std::optional<std::string> PartHeaders::fileName() const {
    // An empty name counts as absent, so an empty disposition name falls through to the
    // Content-Type one.
    if (!dispositionName_.empty()) return dispositionName_;
    if (!typeName_.empty()) return typeName_;
    return std::nullopt;
}

Decoder::Chars Decoder::classify(std::string_view chars) {
    for (char c : chars)
        if (kTable[static_cast<unsigned char>(c)] == kForeign) return Chars::Foreign;
    return Chars::Data;
}

std::size_t Decoder::feed(std::string_view chars, unsigned char* out) {
    unsigned char* o = out;
    for (char ch : chars) {
        const std::uint8_t v = kTable[static_cast<unsigned char>(ch)];
        if (v == kBlank) continue;
        if (v == kPad) {
            // The first "=" already closed the group, so the second one of "TQ==" has nothing left
            // to do.
            if (padded_) continue;
            // Fewer than two characters hold under 8 bits, not enough for one byte.
            if (filled_ < 2) {
                damaged_ = true;
                continue;
            }
            // Two characters hold 12 bits, the low 4 being filler: "TQ" is 19 * 64 + 16 = 1232,
            // and 1232 >> 4 = 77, "M". Three hold 18 bits with 2 of filler, hence the shifts by 10
            // and 2.
            if (filled_ == 2) *o++ = static_cast<unsigned char>(bits_ >> 4);
            else {
                *o++ = static_cast<unsigned char>(bits_ >> 10);
                *o++ = static_cast<unsigned char>(bits_ >> 2);
            }
            filled_ = 0;
            bits_ = 0;
            padded_ = true;
            continue;
        }
        if (v == kForeign || padded_) {
            damaged_ = true;
            continue;
        }
        bits_ = bits_ << 6 | v;
        if (++filled_ == 4) {
            *o++ = static_cast<unsigned char>(bits_ >> 16);
            *o++ = static_cast<unsigned char>(bits_ >> 8);
            *o++ = static_cast<unsigned char>(bits_);
            filled_ = 0;
            bits_ = 0;
        }
    }
    return static_cast<std::size_t>(o - out);
}

std::size_t Decoder::finish(unsigned char* out) {
    std::size_t n = 0;
    if (filled_ == 2) out[n++] = static_cast<unsigned char>(bits_ >> 4);
    if (filled_ == 3) {
        out[n++] = static_cast<unsigned char>(bits_ >> 10);
        out[n++] = static_cast<unsigned char>(bits_ >> 2);
    }
    // A lone character stays counted, so that sound() still reports it after this call; otherwise
    // the group is cleared and a second call writes nothing.
    if (filled_ != 1) {
        filled_ = 0;
        bits_ = 0;
    }
    return n;
}

} // namespace linepak::base64
