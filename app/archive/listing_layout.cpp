/*
 * Lays out archive members as fixed-column text in the style of four DOS archivers. writeListing
 * puts a title and column heads above an edge line, then a line from listingLine for each member,
 * the same edge again and a total. The listing parser finds fields by character position and takes
 * only what lies between the two edges, so a changed width, head or edge here must be matched
 * there.
 */
#include "archive/listing_layout.h"

#include <algorithm>
#include <cstdio>

namespace kvml::archive {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A number right-aligned in `width` columns; a number too wide keeps its last digits, as a DOS
// column of fixed width would.
std::string right(std::int64_t value, std::size_t width) {
    // Negative values print as 0. In 9 columns 1234567890 becomes "234567890", which keeps the
    // columns after it in place.
    std::string digits = std::to_string(std::max<std::int64_t>(value, 0));
    if (digits.size() > width) digits = digits.substr(digits.size() - width);
    return std::string(width - digits.size(), ' ') + digits;
}

std::string left(const std::string& text, std::size_t width) {
    // A long name is never cut; it pushes the later columns right, and the parser works out the
    // shift from the line's length.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string format(const char* pattern, int a, int b, int c, int d, int e, int f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e, f);
    return buffer;
}

// "yy-mm-dd hh:mm:ss"
std::string stamp(const ListedMember& m) {
    // Adding 100 before the second remainder keeps the result from 0 to 99 even for a negative
    // year: 1998 gives 98, and -1 gives 99.
    return format("%02d-%02d-%02d %02d:%02d:%02d", ((m.year % 100) + 100) % 100, m.month, m.day, m.hour, m.minute, m.second);
}

// Thousandths (ARJ) or tenths of a percent (LHA) of the compressed size against the original;
// a member with no data counts as stored.
std::int64_t ratio(const ListedMember& m, std::int64_t scale) {
    if (m.originalSize <= 0) return scale;
    // Adding half the divisor rounds to the nearest: 2 bytes of 3 at scale 1000 is 2001 / 3 = 667.
    // The clamp then makes a member that grew when packed count as stored.
    const std::int64_t r = (m.compressedSize * scale + m.originalSize / 2) / m.originalSize;
    return std::clamp<std::int64_t>(r, 0, scale);
}

// A member's name as a DOS column holds it: blanks for characters that would break the line.
std::string lineSafe(std::string name) {
    // A line break would split the member over two lines, and a tab would add a column to the rows
    // the parser builds with tabs.
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return name;
}

}  // namespace

std::string listingLine(const ListedMember& member, ListingKind kind) {
    const std::string name = lineSafe(member.name);
    switch (kind) {
        case ListingKind::Arc: {
            // The clamp keeps the index inside kMonths; a month of 0 prints as Jan.
            const int month = std::clamp(member.month, 1, 12) - 1;
            char date[16];
            std::snprintf(date, sizeof date, "%02d %s %02d", member.day, kMonths[month], ((member.year % 100) + 100) % 100);
            // The size ends at character 28 and the date starts at 30, where the parser reads
            // them.
            return left(name, 12) + std::string(7, ' ') + right(member.originalSize, 9) + " " + date;
        }
        case ListingKind::Arj: {
            const std::int64_t r = ratio(member, 1000);
            char ratioText[8];
            // The ratio starts at character 36: 29 prints as "0.029" and a stored member as
            // "1.000", whose leading 1 the parser takes as no saving.
            std::snprintf(ratioText, sizeof ratioText, "%d.%03d", static_cast<int>(r / 1000), static_cast<int>(r % 1000));
            return left(name, 12) + " " + right(member.originalSize, 10) + " " + right(member.compressedSize, 10) + " " +
                   ratioText + " " + stamp(member);
        }
        case ListingKind::Lha: {
            const std::int64_t r = ratio(member, 1000);
            char ratioText[8];
            // The same character 36 starts this field: 459 prints as " 45.9%" and a stored member
            // as "100.0%".
            std::snprintf(ratioText, sizeof ratioText, "%3d.%d%%", static_cast<int>(r / 10), static_cast<int>(r % 10));
            return "  " + left(name, 12) + "  " + right(member.originalSize, 8) + "  " + right(member.compressedSize, 8) + " " +
                   ratioText + " " + stamp(member);
        }
        case ListingKind::Zoo: {
            // This column gives the share saved, not the share left: 30 bytes from 100 give 70%,
            // and a stored or empty member 0%.
            const std::int64_t saving = 100 - ratio(member, 100);
            char cf[8];
            // Capped at 99 so the field stays three characters wide, even for a member with a
            // compressed size of 0.
            std::snprintf(cf, sizeof cf, "%2d%%", static_cast<int>(std::min<std::int64_t>(saving, 99)));
            const std::string when = format("%02d%02d %04d %02d:%02d", member.month, member.day, member.year, member.hour,
                                            member.minute, 0);
            // The name comes last, from character 51 on, so a long one moves no other column.
            return right(member.originalSize, 8) + "  " + cf + " " + right(member.compressedSize, 8) + "  " + when +
                   std::string(11, ' ') + name;
        }
    }
    return {};
}

std::string writeListing(const std::vector<ListedMember>& members, ListingKind kind, const std::string& archiveName) {
    std::string head, edge;
    switch (kind) {
        case ListingKind::Arc:
            head = "Name                  Length Date";
            edge = "============       ========= =========";
            break;
        case ListingKind::Arj:
            head = "Filename       Original Compressed Ratio DateTime modified";
            edge = "------------ ---------- ---------- ----- -----------------";
            break;
        case ListingKind::Lha:
            head = "  Name          Original    Packed  Ratio DateTime modified";
            edge = "--------------  --------  -------- ------ -----------------";
            break;
        case ListingKind::Zoo:
            head = "Length    CF  Size Now  Date      Time       Name";
            edge = "--------  --- --------  ---- ----------           ------------";
            break;
    }
    std::string out = "Archive " + lineSafe(archiveName) + "\r\n" + head + "\r\n" + edge + "\r\n";
    std::int64_t original = 0;
    for (const ListedMember& m : members) {
        out += listingLine(m, kind) + "\r\n";
        original += m.originalSize;
    }
    // The second edge ends the block for the parser, so the total line after it is not taken for a
    // member.
    out += edge + "\r\n";
    out += right(static_cast<std::int64_t>(members.size()), 6) + " files " + right(original, 12) + "\r\n";
    return out;
}

}  // namespace kvml::archive
