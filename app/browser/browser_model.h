// The browser's state and its two routines, the browser refresh and the list build, as the main
// window calls them. The window owns the widgets and puts what these return into them.
//
// Costs: a refresh reads the directory once (entry_table.h); a scroll step builds only the rows in
// view (at most 31), whatever the size of the directory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/entry_table.h"
#include "browser/list_build.h"
#include "browser/scroll_mode.h"

namespace kvml::browser {

// What the main window shows after a refresh.
struct BrowserView {
    // The current directory: the drive list, the directory list, the hidden file list's path and
    // the path caption `lblOpenSave(2)`.
    std::string directory;
    std::string directoryCount;  // the counters' texts
    std::string fileCount;
    std::string totalSize;  // the "Size All:" value
    bool pageScrollerVisible = false;
    // Set the bar's value to 0 before its maximum (the change this causes is passed over).
    bool resetScrollBar = false;
    std::int64_t scrollMaximum = 0;
    ListBuild list;  // the rows in view
};

class Browser {
public:
    explicit Browser(std::string pattern = std::string(kInitialPattern));

    // The hidden file list's pattern ("Show files...", a pattern typed in the file-name box).
    // The next refresh applies it.
    const std::string& pattern() const { return pattern_; }
    // Called now and then on the caller's thread while a long read of a directory runs (see
    // EntryTable::read); none by default.
    void setWhileReading(std::function<void()> whileReading) { whileReading_ = std::move(whileReading); }
    void setPattern(std::string pattern) { pattern_ = std::move(pattern); }

    // The browser refresh: makes `directory` (the directory list's path; "" for the current
    // directory) current, with errors ignored, reads it, sets the offset to 0 and builds the list.
    BrowserView refresh(std::string_view directory, bool browserPageVisible, bool showExtensions);

    // The bar's value changed: the new offset and its rows; nothing for the change that the last
    // refresh caused by resetting the bar.
    std::optional<ListBuild> scrollBarChanged(std::int64_t value, bool showExtensions);

    // The list build at the present offset (after the show-extensions setting changes).
    ListBuild listBuild(bool showExtensions) const;

    // Reads the same directory again and rebuilds the list, keeping the offset (brought within the
    // new maximum). For the update after a file is erased and for the timer.
    BrowserView reread(bool browserPageVisible, bool showExtensions);

    // The timer's file-count check: when the directory no longer lists as many files as the
    // table, reread(); otherwise nothing. While the directory is unchanged since it was last read
    // or counted (its stamp) this costs one stat.
    std::optional<BrowserView> checkFileCount(bool browserPageVisible, bool showExtensions);

    const EntryTable& entries() const { return table_; }
    std::int64_t offset() const { return offset_; }

    // The last-loaded view fills the file list with names of full paths kept here: element r is
    // the entry of row r (row 0 is the view's closing row). The next refresh clears them.
    void setViewEntries(std::vector<std::string> entries) { viewEntries_ = std::move(entries); }
    const std::vector<std::string>& viewEntries() const { return viewEntries_; }

private:
    BrowserView view(bool browserPageVisible, bool showExtensions) const;
    void trustFrom(const DirectoryStamp& stamp, std::chrono::system_clock::time_point at);

    std::string pattern_;
    EntryTable table_;
    std::function<void()> whileReading_;
    std::int64_t offset_ = 0;
    ScrollBarMark mark_;
    std::vector<std::string> viewEntries_;
    // The stamp under which the table's file count was last seen to hold; trusted when the
    // directory had not changed for a while before that, so that a later change must move it.
    DirectoryStamp countStamp_;
    bool countStampTrusted_ = false;
};

}  // namespace kvml::browser
