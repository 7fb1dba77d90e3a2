// What the file operations need of the main window's browser: the entry and texts it shows, and
// the changes they make it show. The main window implements this over its controls; the
// operations themselves hold no widget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvml {

class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    // The entry table element of the selected file-list row ("\" + name for a directory, a full
    // path in the favourites and last-loaded views); "" when no row is selected.
    virtual std::string selectedEntry() const = 0;
    // The file-name box (txtOpenSave).
    virtual std::string fileNameBox() const = 0;
    virtual void setFileNameBox(const std::string& text) = 0;
    // The file list's first row ("" when the list is empty): the special views begin with " --<".
    virtual std::string firstRow() const = 0;

    // The directory list (dirOpenSave). Setting its path makes it the current directory and
    // rebuilds the browser, as the list's change handler does; a missing directory raises 76.
    virtual std::string directoryListPath() const = 0;
    virtual void setDirectoryListPath(const std::string& path) = 0;
    // The drive list (drvopensave) follows the drive of `path`.
    virtual void setDriveList(const std::string& path) = 0;
    // The directory caption (lblOpenSave(2)).
    virtual void showDirectoryCaption(const std::string& path) = 0;

    // The Open button's type icon and the favourites view's broken-heart mark.
    virtual void hideOpenPreview() = 0;
    virtual void hideBrokenHeart() = 0;

    // The browser refresh: everything rebuilt from the current drive and directory.
    virtual void browserRefresh() = 0;
    // The number of files the hidden file list (filOpenSave) holds.
    virtual std::int64_t hiddenFileCount() const = 0;
    // Takes the selection off the first `rows` display rows of the file list.
    virtual void deselectRows(int rows) = 0;
    // After an erase by drop: refresh the hidden file list, take the entry's row out of the file
    // list and rebuild it, lower the scroll bar's maximum by one, clear the file-name box and the
    // size label, show or hide the page scroller as the browser refresh does, and update the
    // total-size label and the file-count label (fileCountAfterErase, erase_drop.h).
    virtual void entryErased(const std::string& entry) = 0;
};

// The favourites view's first row begins with " --< Close F", the last-loaded view's with
// " --< Close O"; both are special views, whose names are full paths.
bool isFavouritesView(std::string_view firstRow);
bool isSpecialView(std::string_view firstRow);

}  // namespace kvml
