#include "archive/listing_parser.h"

#include <algorithm>
#include <cctype>

namespace kvml::archive {
namespace {

// Characters `first` to `last` of `line`, counted from 1; only those that exist.
std::string mid(std::string_view line, std::size_t first, std::size_t last) {
    if (first == 0 || first > line.size() || last < first) return {};
    return std::string(line.substr(first - 1, std::min(last, line.size()) - first + 1));
}

char at(std::string_view line, std::size_t position) {
    return position >= 1 && position <= line.size() ? line[position - 1] : ' ';
}

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// How far a long name moved the columns after it.
std::size_t shiftOf(std::string_view line, ListingKind kind) {
    std::size_t width = 0;
    switch (kind) {
        case ListingKind::Arc: width = kArcLineWidth; break;
        case ListingKind::Arj: width = kArjLineWidth; break;
        case ListingKind::Lha: width = kLhaLineWidth; break;
        case ListingKind::Zoo: return 0;
    }
    return line.size() > width ? line.size() - width : 0;
}

// A block edge: ARJ, ZOO and LHA mark it with "--" at characters 4 and 5, ARC with "=" at
// character 24. The rest of an edge line is only rule characters and blanks, so a member whose
// name happens to hold "--" at those places does not end the block.
bool isEdge(std::string_view line, ListingKind kind) {
    const char rule = kind == ListingKind::Arc ? '=' : '-';
    const bool marked = kind == ListingKind::Arc ? at(line, 24) == '=' : at(line, 4) == '-' && at(line, 5) == '-';
    if (!marked) return false;
    return std::all_of(line.begin(), line.end(), [rule](char c) { return c == rule || c == ' ' || c == '\t'; });
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

bool listingKindOf(std::string_view extension, ListingKind& kind) {
    std::string ext{extension};
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "arc") kind = ListingKind::Arc;
    else if (ext == "arj") kind = ListingKind::Arj;
    else if (ext == "lzh") kind = ListingKind::Lha;
    else if (ext == "zoo") kind = ListingKind::Zoo;
    else return false;
    return true;
}

int listingRatio(std::string_view line, ListingKind kind) {
    const std::size_t s = shiftOf(line, kind);
    // The ratio field begins at character 36 in both layouts ("0.029" for ARJ, " 45.9%" for
    // LHA); a "1" there is a member that was stored as it is.
    if (at(line, 36 + s) == '1') return 0;
    const std::size_t tens = (kind == ListingKind::Arj ? 38 : 37) + s;
    return 100 - (digit(at(line, tens)) * 10 + digit(at(line, tens + 1)));
}

std::string listingRow(std::string_view line, ListingKind kind, ListingUse use) {
    const std::size_t s = shiftOf(line, kind);
    const std::string tab = "\t";
    switch (kind) {
        case ListingKind::Arc:
            // The size column is shown whole in both uses: cutting it to characters 20-26 when
            // viewing would drop its last two digits.
            return mid(line, 1, 12 + s) + tab + "    " + mid(line, 30 + s, 38 + s) + tab + tab + mid(line, 20 + s, 28 + s);
        case ListingKind::Arj: {
            const std::string original = mid(line, 16 + s, 23 + s);
            const std::string compressed = mid(line, 27 + s, 34 + s);
            const std::string sizes = use == ListingUse::Opening ? original + tab + compressed : compressed + tab + original;
            return mid(line, 1, 12 + s) + tab + mid(line, 42 + s, 55 + s) + tab + sizes + tab +
                   std::to_string(listingRatio(line, kind)) + "%";
        }
        case ListingKind::Lha:
            return mid(line, 3, 14 + s) + tab + mid(line, 43 + s, 56 + s) + tab + mid(line, 27 + s, 34 + s) + tab +
                   mid(line, 17 + s, 24 + s) + tab + std::to_string(listingRatio(line, kind)) + "%";
        case ListingKind::Zoo: {
            std::string name = upper(mid(line, 51, line.size()));
            if (name.size() < 9) name += "    ";
            return name + tab + mid(line, 25, 28) + mid(line, 30, 39) + tab + mid(line, 15, 22) + tab + mid(line, 1, 8) +
                   tab + mid(line, 11, 13);
        }
    }
    return {};
}

std::vector<std::string> parseListing(std::string_view text, ListingKind kind, ListingUse use) {
    std::vector<std::string> rows;
    bool inBlock = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (isEdge(line, kind)) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (!inBlock || isBlankLine(line)) continue;
        if (rows.size() < kListingTableLines) rows.push_back(listingRow(line, kind, use));
    }
    return rows;
}

}  // namespace kvml::archive
