// The reader's pages. A text is read as whole lines, ended by LF, CR LF or a lone CR. A page ends
// at a page break (an empty line directly after another empty line, once a non-empty line has been
// read on the page), at the line that takes its display text past the page cap, or at the end of
// the text. Every pass over a text (counting, going to a page, showing one) starts each page the
// same way: the previous line counts as empty and no text has been seen, so page n is the same
// page by every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvml::reader {

// The display text of a page may pass this many characters by one line at most.
inline constexpr std::int64_t kPageCap = 32000;
// What each line adds to the display text besides its own characters: three blanks before it,
// CR LF after it.
inline constexpr std::int64_t kLineExtra = 5;

enum class PageEnd { None, Break, Cap };

// The page-break rule and the cap for one page, fed one line at a time.
class PageRule {
public:
    // Takes a line of `length` characters; says whether the page ends after it, and why.
    PageEnd feed(std::int64_t length) {
        const bool empty = length == 0;
        if (!empty) textSeen_ = true;
        display_ += length + kLineExtra;
        const bool isBreak = empty && previousEmpty_ && textSeen_;
        previousEmpty_ = empty;
        if (isBreak) return PageEnd::Break;
        if (display_ > kPageCap) return PageEnd::Cap;
        return PageEnd::None;
    }
    // The start of a page.
    void reset() { *this = PageRule(); }

private:
    bool previousEmpty_ = true;
    bool textSeen_ = false;
    std::int64_t display_ = 0;
};

// The bytes of one line that a page holds. A longer line (a text without line ends, a binary
// file) is read past to its end but held only this far: it passes the cap all the same, so the
// page still ends after it, and the page stays about the size of the cap.
inline constexpr std::size_t kLineKept = kPageCap + 8;

// A file read as lines from a byte position, through a buffer of its own. Raises dos::BasicError
// for a failed read.
class LineInput {
public:
    LineInput(int fd, std::int64_t position);
    // The next line without its end, its first kLineKept bytes at most (cut at the start of a
    // UTF-8 character); false at the end of the file.
    bool next(std::string& line);
    // The position of the first byte not yet taken as part of a line.
    std::int64_t position() const { return position_; }

private:
    bool fill();
    int fd_;
    std::int64_t position_;  // of buffer_[at_]
    std::string buffer_;
    std::size_t at_ = 0;
    std::size_t size_ = 0;
    bool eof_ = false;
};

// One page as the reader shows it.
struct Page {
    std::string display;      // "   " + line + "\n" for every line read, as stored (UTF-8 or code page 437)
    std::int64_t lines = 0;   // the non-empty lines
    PageEnd end = PageEnd::None;
    std::int64_t next = 0;    // where the following page begins
};

// Reads the page that begins at the input's position.
Page readPage(LineInput& in);
// Reads past the page that begins at the input's position; false when the input was at its end.
bool skipPage(LineInput& in);

}  // namespace kvml::reader
