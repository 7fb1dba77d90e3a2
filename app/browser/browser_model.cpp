/*
 * Keeps one directory's entry table and the scroll offset into it, and builds from them the texts
 * and rows a window shows. A refresh moves the process to the directory, reads it and starts again
 * at offset 0; a scroll step only rebuilds rows from the table already read. The periodic check
 * compares directory stamps first, counts files only when the stamp cannot vouch for the table,
 * and rereads when the counts differ.
 */
#include "browser/browser_model.h"

#include <algorithm>
#include <utility>

#include "browser/browser_counts.h"
#include "browser/browser_navigation.h"
#include "dos/current_dir.h"
#include "dos/error.h"

namespace kvml::browser {
namespace {

// A directory whose last change is at least this much older than a read cannot change again
// without its stamp moving, whatever the file system's timestamp granularity (2 s at worst).
constexpr std::chrono::seconds kStampMargin{2};

std::string currentDirectory() {
    try {
        return dos::curDir();
    } catch (const dos::BasicError&) {
        return {};
    }
}

}  // namespace

Browser::Browser(std::string pattern) : pattern_(std::move(pattern)) {}

BrowserView Browser::refresh(std::string_view directory, bool browserPageVisible, bool showExtensions) {
    if (!directory.empty()) enterDirectory(directory);  // errors ignored: the current one is shown
    viewEntries_.clear();
    // Reads wherever the process now is, not the argument, so a failed move lists the directory
    // that is still current.
    table_ = EntryTable::read(currentDirectory(), pattern_, 0, whileReading_);
    trustFrom(table_.stamp(), table_.readAt());
    // Must see the old offset, so it comes before the offset is set to 0.
    const bool resetBar = mark_.reset(offset_);
    offset_ = 0;
    BrowserView v = view(browserPageVisible, showExtensions);
    v.resetScrollBar = resetBar;
    return v;
}

std::optional<ListBuild> Browser::scrollBarChanged(std::int64_t value, bool showExtensions) {
    // A change the mark claims leaves the offset as it was.
    if (!mark_.take()) return std::nullopt;
    offset_ = std::max<std::int64_t>(value, 0);
    return listBuild(showExtensions);
}

ListBuild Browser::listBuild(bool showExtensions) const { return buildList(table_, offset_, showExtensions); }

BrowserView Browser::reread(bool browserPageVisible, bool showExtensions) {
    // The table's own directory is preferred, since the process may have moved elsewhere since the
    // read.
    const std::string directory = table_.directory().empty() ? currentDirectory() : table_.directory();
    table_ = EntryTable::read(directory, pattern_, 0, whileReading_);
    trustFrom(table_.stamp(), table_.readAt());
    // A shorter table pulls the offset back: offset 40 with a new maximum of 25 becomes 25.
    offset_ = std::min(offset_, scrollMaximum(table_.size()));
    return view(browserPageVisible, showExtensions);
}

std::optional<BrowserView> Browser::checkFileCount(bool browserPageVisible, bool showExtensions) {
    const std::filesystem::path& host = table_.hostDirectory();
    if (host.empty()) return std::nullopt;
    // Taken before the count, so that a change during the count leaves an older stamp behind and
    // the next check counts again.
    const DirectoryStamp now = stampOf(host);
    if (countStampTrusted_ && now == countStamp_) return std::nullopt;
    const auto countedAt = std::chrono::system_clock::now();
    const std::int64_t files = std::max<std::int64_t>(countFiles(host, pattern_), 0);
    if (files != static_cast<std::int64_t>(table_.fileCount())) return reread(browserPageVisible, showExtensions);
    trustFrom(now, countedAt);
    return std::nullopt;
}

void Browser::trustFrom(const DirectoryStamp& stamp, std::chrono::system_clock::time_point at) {
    countStamp_ = stamp;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch());
    // With a directory modified at 10.0 s, a read at 11.5 s is not trusted (10.0 is not below
    // 9.5), but one at 12.5 s is.
    countStampTrusted_ =
        stamp.valid && stamp.modifiedNs < (sinceEpoch - std::chrono::nanoseconds(kStampMargin)).count();
}

BrowserView Browser::view(bool browserPageVisible, bool showExtensions) const {
    BrowserView v;
    v.directory = currentDirectory();
    v.directoryCount = refreshCountText(static_cast<std::int64_t>(table_.directoryCount()), Counted::Directories);
    v.fileCount = refreshCountText(static_cast<std::int64_t>(table_.fileCount()), Counted::Files);
    v.totalSize = totalSizeText(table_.totalSize());
    v.pageScrollerVisible = pageScrollerVisible(table_.size(), browserPageVisible);
    v.scrollMaximum = scrollMaximum(table_.size());
    v.list = listBuild(showExtensions);
    return v;
}

}  // namespace kvml::browser
