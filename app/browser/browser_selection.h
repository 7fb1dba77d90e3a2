// The file list's mouse-down (selection), its double-click and the file-name box's size label,
// as what the main window should do. Opening is the open routine's (the window calls it on
// DoubleClickAction::Open); nothing here opens anything.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "browser/browser_navigation.h"
#include "browser/browser_notice.h"

namespace kvml::browser {

class Browser;

// What the file list shows, told by its first row.
enum class ListView {
    Browser,     // the entries of the browsed directory
    Favourites,  // first row begins with " --< Close F"
    LastLoaded,  // first row begins with " --< Close O"
};
inline constexpr std::string_view kCloseFavouritesRow = " --< Close FAV window >--";
inline constexpr std::string_view kCloseLastLoadedRow = " --< Close Open window >--";
ListView listViewOf(std::string_view firstRow);

enum class Preview {
    Keep,         // the preview picture stays as it is
    Directory,    // the directory icon
    ProgramIcon,  // the first icon of `previewProgram`, when it has one
};

struct Selection {
    // The view's closing row: clear the list, run the browser refresh, hide the broken heart.
    bool closesView = false;
    std::string entry;     // the selected entry (what the open routine and the other commands take)
    std::string fileName;  // the file-name box's text
    // The size label after the box's own change (sizeLabelText) has run: its text, or nothing to
    // leave it as that change left it.
    std::optional<std::string> sizeLabel;
    Preview preview = Preview::Keep;
    std::filesystem::path previewProgram;
    std::string dragEntry;  // what a drag that starts here carries
};

// Mouse-down on row `row` (0 first) whose text is `rowText`; `firstRow` is the list's first row.
// In the browser's own view the entry is the table's element at row + offset; in the favourites
// view it is the row's text; in the last-loaded view the browser's view entry at the row itself.
Selection selectRow(const Browser& browser, std::size_t row, std::string_view rowText, std::string_view firstRow);

// The file-name box's change: "" (clear) for a text that begins with "*", otherwise the named
// file's size with thousands separators; nothing (leave the label) when there is no such file.
std::optional<std::string> sizeLabelText(std::string_view fileNameBox);

// Double-click on the file list.
enum class DoubleClickAction {
    Open,                     // run the open routine on the selected entry
    EnterFavouriteDirectory,  // enterFavouriteDirectory(directory)
};
struct DoubleClick {
    DoubleClickAction action = DoubleClickAction::Open;
    std::string directory;
};
// A box text that ends with "*" in the favourites view is a favourite directory: the text without
// its "*". Anything else is opened.
DoubleClick doubleClick(std::string_view fileNameBox, ListView view);

inline constexpr std::string_view kFavouriteGone =
    "  That directory no longer exists, please remove from favorites list by dropping on the broken heart.";
inline constexpr std::string_view kFavouriteGoneTitle = "She's ga aah oh oh-oh on";

// Goes to a favourite directory. When it no longer exists (error 76) the notice is shown, then
// the box is cleared and the browser refreshed; another failure is passed over.
struct FavouriteEntry {
    Move move;
    std::optional<Notice> notice;
};
FavouriteEntry enterFavouriteDirectory(std::string_view directory);

}  // namespace kvml::browser
