/*
 * Turns an entry table into the rows of the visible list. buildList picks the window of entries to
 * show, starting at the offset in scroll mode and covering the whole table otherwise, then gives
 * each entry its text, icon class and icon slot. Hyperlinks and programs are looked into through
 * their host paths, so building costs more than reading the table alone.
 */
#include "browser/list_build.h"

#include <algorithm>

#include "browser/entry_class.h"
#include "browser/entry_table.h"

namespace kvml::browser {

std::string sizeColumn(std::int64_t bytes) {
    if (bytes <= 0) return {};
    // Tenths of a thousand, cut off rather than rounded: 950 gives ".9", 50 gives ".0", and 1999
    // below gives "1".
    if (bytes < 1000) return "." + std::to_string(bytes / 100);
    return std::to_string(bytes / 1000);
}

std::string displayName(std::string_view entry, bool showExtensions) {
    if (showExtensions) return std::string(entry);
    // Cuts at the first period, so "Data.tar.gz" becomes "Data"; without a period find gives npos
    // and the name stays whole.
    return std::string(entry.substr(0, entry.find('.')));
}

std::string rowText(std::string_view sizeColumnText, std::string_view name) {
    std::string text;
    text.reserve(sizeColumnText.size() + 1 + name.size());
    text.append(sizeColumnText).append(1, '\t').append(name);
    return text;
}

int iconSlot(std::size_t row, bool inScrollMode) {
    if (row == 0) return 0;
    if (!inScrollMode) return row <= kRowsWithoutScrolling ? static_cast<int>(row) : 0;
    if (row > kRowsShownScrolling) return 0;
    const std::size_t column = (row - 1) / 8;
    // Eight rows fill a column but slot numbers advance by ten: row 8 gets slot 8, row 9 gets slot
    // 11.
    return static_cast<int>(column * 10 + (row - 1) % 8 + 1);
}

ListBuild buildList(const EntryTable& table, std::int64_t offset, bool showExtensions) {
    ListBuild build;
    const std::size_t total = table.size();
    build.scrollMode = scrollMode(total);
    std::size_t first = 0;
    std::size_t end = total;
    if (build.scrollMode) {
        build.thumb = scrollThumb(offset, total);
        // Clamping to 0..total keeps `first` from passing `end`, whose unsigned difference would
        // wrap in the reserve below.
        first = std::min(static_cast<std::size_t>(std::max<std::int64_t>(offset, 0)), total);
        end = std::min(total, first + kRowsAddedScrolling);
    }
    build.rows.reserve(end - first);

    for (std::size_t i = first; i < end; ++i) {
        Row row;
        row.entry = i;
        row.slot = iconSlot(i - first + 1, build.scrollMode);
        const std::string entry = table.entry(i);
        const FileType type = fileTypeOf(entry);
        std::optional<Hyperlink> link;
        // A hyperlink that yields no value falls through to an ordinary row with size and name.
        if (type == FileType::Hyperlink) link = readHyperlink(table.hostPath(i));
        if (link) {
            row.text = rowText(kHyperlinkMark, link->screenName);
            row.icon = hyperlinkFileClass(*link);
        } else {
            const std::string name = displayName(entry, showExtensions);
            row.text = rowText(sizeColumn(table.fileSize(i)), name);
            if (type == FileType::Program) {
                const bool icons = holdsIcons(table.hostPath(i));
                row.icon = fileClassOf(type, icons);
                // Each program with icons replaces the one before, so the last in the window stays
                // preselected.
                if (icons) build.program = ProgramPreselection{i, name, table.hostPath(i)};
            } else {
                row.icon = fileClassOf(type);
            }
        }
        build.rows.push_back(std::move(row));
    }
    return build;
}

}  // namespace kvml::browser
