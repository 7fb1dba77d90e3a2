// What the chart shows of a tally: its rows largest first with their size and share texts, the
// total line, the progress line and the window title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tally.h"

namespace kvgraph {

// The name the files directly in the counted directory go under in "$%" mode.
inline constexpr std::string_view kFilesHereName = "(files in this directory)";

struct Row {
    std::string name;
    std::uint64_t bytes = 0;
    std::string size;   // "1,234,567 bytes"
    std::string share;  // "12.5%"
    std::string note;   // "could not be read", ...; empty when all was read
};

// "1,234,567 bytes", "1 byte".
std::string sizeText(std::uint64_t bytes);

// The share of `part` in `whole` in percent with one decimal, "12.5%"; "0.0%" when the whole is 0.
std::string shareText(std::uint64_t part, std::uint64_t whole);

// The entries as rows by the size `measure` picks, largest first (equal sizes by name). When the
// counted directory could not be read, one row says so under `directoryName`.
std::vector<Row> chartRows(const Tally& tally, std::string_view directoryName, Measure measure);

// "Total: 12,345 bytes in 3 files and 2 directories; 1 directory could not be read", with
// " (cancelled: partial result)" after a cancel. "$#" mode names no directories.
std::string totalLine(const Tally& tally, Mode mode, Measure measure);

// "Counting... 1,234 files, 56 directories, 12,345,678 bytes".
std::string progressLine(const Progress& progress, Mode mode, Measure measure);

// The chart as text for scripts: a line per row, its name, size and share (and its note, when it
// has one) separated by tabs, with control characters in names written as \xNN so that each row
// stays one line; then the total line.
std::string printedChart(const std::vector<Row>& rows, const std::string& total);

// "Graph files - C:\DOCS", "Graph directory - C:\DOCS".
std::string windowTitle(std::string_view directoryName, Mode mode);

}  // namespace kvgraph
