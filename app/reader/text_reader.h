// The reader's state and its page commands: the file as it was handed over, the open file, the
// page count, the current page and the shown page. The pages of the file are counted once, when
// it is opened (a long file on a thread of its own), and every page turn seeks to where its page
// begins, so page n is the same by every path and only the shown page is held in memory.
//
// While a long file is still being counted, Next page reads on as always, and a page not yet
// counted (Last page, Go to page) is shown as soon as the count reaches it: poll() picks up the
// count and any such page waiting to be shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QString>

namespace kvml::reader {

class BackgroundCount;
struct PageCount;

// Where a command came from: a tool button or the Page menu. They differ only when the file
// cannot be reopened.
enum class From { Button, Menu };

class TextReader {
public:
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a file by its DOS name (resolved against the current directory now and at every
    // reopening), counts its pages and shows page 1. Raises dos::BasicError when that fails; the
    // shown text is then empty and no file is open.
    void open(const std::string& name);

    const std::string& fileName() const { return fileName_; }
    bool deleteOnClose = false;

    // The page commands. Each gives true when it showed a page; false when it did nothing (or is
    // waiting for the count). A failed page read raises dos::BasicError, and the shown text is
    // then empty.
    bool firstPage(From from);
    bool previousPage(From from);
    bool nextPage();
    bool lastPage();
    bool goToPage(std::int64_t n);

    // Takes up what the count has found since the last call; true when the panels or the page
    // changed.
    bool poll();
    bool counting() const;
    // Waits until the count is done, then polls (for tests and the benchmark).
    void waitForCount();

    // The shown page.
    std::int64_t currentPage() const { return current_; }
    std::int64_t pageCount() const { return pageCount_; }
    std::int64_t lineCount() const { return lines_; }
    const QString& text() const { return text_; }
    // The bytes of the file the shown page was read from: its first and one past its last.
    std::pair<std::int64_t, std::int64_t> shownBytes() const { return {shownFrom_, position_}; }

    // Closes the open file; when the delete-on-close flag is set, deletes the file that was
    // opened and clears the flag. The file is the one the name found when it was opened, not what
    // the name finds in the current directory of the moment: that may be another file of the
    // same name, which must not be lost.
    void close();
    void closeFiles();

private:
    bool reopen();
    PageCount takeCount();
    void showPage();
    bool showPageNumber(std::int64_t n);

    std::string fileName_;
    std::string openedPath_;  // the absolute DOS path the name had when it was opened
    int fd_ = -1;
    std::int64_t position_ = 0;  // where the shown page ended
    std::int64_t shownFrom_ = 0;  // where it began
    bool atEnd_ = true;          // the shown page ended at the end of the file
    std::int64_t current_ = 1;
    std::int64_t pageCount_ = 0;
    bool estimated_ = false;  // the page count is the estimate of an oversize page
    std::int64_t lines_ = 0;
    QString text_;
    std::unique_ptr<BackgroundCount> count_;
    std::optional<std::int64_t> waiting_;  // a page to show once counted; 0 for the last page
};

// The text of the main window's quick view of a file: its first 1000 bytes when it is longer
// than 999 bytes, otherwise all of it, shown as the reader shows text. Raises dos::BasicError.
QString quickViewText(const std::string& name);

// The message of a failed opening.
inline constexpr char kOpenFailed[] = "Error encountered while trying to open file, please retry.";
inline constexpr char kLeaferTitle[] = "Leafer";

}  // namespace kvml::reader
