// The list build: the rows of the file list that are in view, made from the entry table. The list
// holds only those rows (at most 31), so building it costs the same on any size of directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/file_class.h"
#include "browser/scroll_mode.h"

namespace kvml::browser {

class EntryTable;

// A hyperlink's row: this mark, a TAB and the link's screen name.
inline constexpr std::string_view kHyperlinkMark = "   <>";

// The size column: empty for 0 bytes; a period and the hundreds for 1 to 999 bytes (512 gives
// ".5", 99 gives ".0"); the thousands from 1000 bytes on (2,345,678 gives "2345").
std::string sizeColumn(std::int64_t bytes);

// The name a row shows: the entry, or when extensions are not shown the entry without the text
// from its first period on ("readme.txt" -> "readme", "a.tar.gz" -> "a").
std::string displayName(std::string_view entry, bool showExtensions);

// A row's text: the size column, a TAB and the name.
std::string rowText(std::string_view sizeColumnText, std::string_view name);

// The icon slot of row `row` (1 first): the slots stand in three columns of ten beside the list's
// three columns (1-10, 11-20, 21-30). Without scroll mode row r uses slot r; in scroll mode rows
// 1-8 use slots 1-8, rows 9-16 slots 11-18, rows 17-24 slots 21-28, and later rows none (0).
int iconSlot(std::size_t row, bool inScrollMode);

struct Row {
    std::size_t entry = 0;  // index into the entry table
    std::string text;       // what the list shows
    browser::FileClass icon = browser::FileClass::Other;
    int slot = 0;           // its icon slot, 0 for none
};

// The last program of the build whose file holds icons: its first icon goes onto the Open
// button's type icon and, while the browser page is visible, its display name into the file-name
// box as the pre-selected entry.
struct ProgramPreselection {
    std::size_t entry = 0;
    std::string displayName;
    std::filesystem::path hostFile;
};

struct ListBuild {
    std::vector<Row> rows;
    bool scrollMode = false;
    std::optional<ScrollThumb> thumb;  // in scroll mode: where the page scroller's thumb goes
    // Nothing: clear the file-name box and the size label and show the default preview picture.
    std::optional<ProgramPreselection> program;
};

// The rows for the table from `offset` on: every entry when the table fits (30 or fewer), else
// 31 entries from `offset` (fewer at the end of the table).
ListBuild buildList(const EntryTable& table, std::int64_t offset, bool showExtensions);

}  // namespace kvml::browser
