/*
 * Turns a tally into the texts of the chart, both for display and for printing. chartRows orders
 * the entries and fills each row through the size, share and note helpers; printedChart then joins
 * finished rows with a total line made separately. The measure passed in picks which size is used,
 * so rows and total agree only when both are given the same one. Nothing here changes the tally.
 */
#include "chart_text.h"

#include <algorithm>

#include "basic/format.h"

namespace kvgraph {

namespace {

std::string numberText(std::uint64_t n) { return basic::Format(n, "#,##0"); }

// Only exactly 1 takes the singular, so zero reads "0 files".
std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
    return numberText(n) + " " + std::string(n == 1 ? one : many);
}

std::string noteOf(const Entry& entry) {
    // A failure of the entry itself takes precedence over the count of unreadable directories
    // below it.
    if (entry.unreadable) return entry.bytes == 0 ? "could not be read" : "could not be read completely";
    if (entry.unreadableBelow > 0)
        return counted(entry.unreadableBelow, "directory", "directories") + " below could not be read";
    return {};
}

}  // namespace

std::string sizeText(std::uint64_t bytes) { return counted(bytes, "byte", "bytes"); }

std::string shareText(std::uint64_t part, std::uint64_t whole) {
    // An empty whole gives 0 instead of a division by zero. The part becomes a double before it is
    // multiplied, so a large 64-bit size cannot overflow: 1 of 8 gives 100.0 / 8 = 12.5.
    const double percent = whole == 0 ? 0.0 : static_cast<double>(part) * 100.0 / static_cast<double>(whole);
    return basic::Format(percent, "##0.0") + "%";
}

std::vector<Row> chartRows(const Tally& tally, std::string_view directoryName, Measure measure) {
    std::vector<Row> rows;
    if (tally.rootUnreadable) {
        rows.push_back({.name = std::string(directoryName), .bytes = 0, .size = sizeText(0),
                        .share = shareText(0, 0), .note = "could not be read"});
        return rows;
    }
    // Pointers are sorted instead of entries, which leaves the tally untouched and copies no
    // entry; they stay valid because the tally is not changed meanwhile.
    std::vector<const Entry*> order;
    order.reserve(tally.entries.size());
    for (const Entry& entry : tally.entries) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [measure](const Entry* a, const Entry* b) {
        // Sizes are compared under the chosen measure, so switching the measure can reorder the
        // rows.
        if (sizeOf(*a, measure) != sizeOf(*b, measure)) return sizeOf(*a, measure) > sizeOf(*b, measure);
        return a->name < b->name;
    });
    rows.reserve(order.size());
    for (const Entry* entry : order) {
        // The share is taken of the tally's overall count, not of the sum of the rows.
        rows.push_back({.name = entry->kind == Entry::Kind::FilesHere ? std::string(kFilesHereName) : entry->name,
                        .bytes = sizeOf(*entry, measure),
                        .size = sizeText(sizeOf(*entry, measure)),
                        .share = shareText(sizeOf(*entry, measure), sizeOf(tally.counts, measure)),
                        .note = noteOf(*entry)});
    }
    return rows;
}

std::string totalLine(const Tally& tally, Mode mode, Measure measure) {
    const Progress& c = tally.counts;
    std::string line = "Total: " + sizeText(sizeOf(c, measure)) + " in " + counted(c.files, "file", "files");
    if (mode == Mode::Directories) line += " and " + counted(c.directories, "directory", "directories");
    if (c.unreadable > 0) line += "; " + counted(c.unreadable, "directory", "directories") + " could not be read";
    if (tally.cancelled) line += " (cancelled: partial result)";
    return line;
}

std::string progressLine(const Progress& progress, Mode mode, Measure measure) {
    std::string line = "Counting... " + counted(progress.files, "file", "files") + ", ";
    if (mode == Mode::Directories) line += counted(progress.directories, "directory", "directories") + ", ";
    return line + sizeText(sizeOf(progress, measure));
}

std::string printedChart(const std::vector<Row>& rows, const std::string& total) {
    auto visible = [](const std::string& name) {
        std::string shown;
        for (const char c : name) {
            // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed
            // and pass for control characters; as it is, UTF-8 names come through unchanged.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                static const char digits[] = "0123456789ABCDEF";
                shown += "\\x";
                // High half first, then low: a newline, 0x0A, gives digits 0 and A and prints as
                // \x0A.
                shown += digits[byte >> 4];
                shown += digits[byte & 15];
            } else {
                shown += c;
            }
        }
        return shown;
    };
    std::string text;
    for (const Row& row : rows) {
        text += visible(row.name) + "\t" + row.size + "\t" + row.share;
        // A row without a note has three fields and no trailing tab; one with a note has four.
        if (!row.note.empty()) text += "\t" + row.note;
        text += "\n";
    }
    return text + total + "\n";
}

std::string windowTitle(std::string_view directoryName, Mode mode) {
    return std::string(mode == Mode::Files ? "Graph files - " : "Graph directory - ") + std::string(directoryName);
}

}  // namespace kvgraph
