/*
 * Builds the tab-separated row shown for a zip member and takes the name and the sizes back out of
 * such a row. The row text itself carries the values, so the column order written by zipViewRow
 * has to match the indexes that zipRowSizes reads.
 */
#include "archive/archive_rows.h"

#include <vector>

#include "basic/format.h"
#include "basic/strings.h"

namespace kvml::archive {
namespace {

std::vector<std::string_view> columns(std::string_view row) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = row.find('\t', start);
        // Empty columns are kept, so later indexes do not shift: "a", TAB, TAB, "b" gives three
        // columns.
        out.push_back(row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

std::int64_t number(std::string_view text) {
    std::int64_t value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            any = true;
            // Stops before the next multiplication could overflow and returns the digits read so
            // far.
            if (value > (INT64_MAX - 9) / 10) return value;
            value = value * 10 + (c - '0');
        } else if (any || c != ' ') {
            break;
        }
    }
    return value;
}

}  // namespace

std::int64_t savingPercent(std::int64_t compressed, std::int64_t uncompressed) {
    if (uncompressed <= 0) return 0;
    const long double saving = static_cast<long double>(uncompressed - compressed) * 100.0L / uncompressed;
    // The cast cuts toward zero, so half is added away from zero first: 1 byte of 3 gives 66.67,
    // then 67.17, then 67.
    return static_cast<std::int64_t>(saving < 0 ? saving - 0.5L : saving + 0.5L);
}

std::string zipViewRow(const ZipMemberInfo& member) {
    return member.name + "\t" + member.date + "   " + basic::Left(member.time, 5) + "\t" +
           std::to_string(member.compressedSize) + "\t" + std::to_string(member.uncompressedSize) + "\t" +
           basic::Format(savingPercent(member.compressedSize, member.uncompressedSize), "##") + "%";
}

std::string memberNameOfRow(std::string_view row) {
    // With neither separator present, end is npos and substr takes the whole row.
    const std::size_t end = row.find_first_of("\t\n");
    return basic::RTrim(row.substr(0, end));
}

std::optional<std::string> memberNameToOpen(std::string_view row) {
    std::string name = basic::LCase(memberNameOfRow(row));
    if (name.empty() || name.front() == '*' || name == " ") return std::nullopt;
    return name;
}

RowSizes zipRowSizes(std::string_view row) {
    const auto cols = columns(row);
    RowSizes sizes;
    if (cols.size() > 2) sizes.compressed = number(cols[2]);
    if (cols.size() > 3) sizes.uncompressed = number(cols[3]);
    return sizes;
}

}  // namespace kvml::archive
