// The reader's pages. A text is read as whole lines, ended by LF, CR LF or a lone CR. A page ends
// at a page break (an empty line directly after another empty line, once a non-empty line has been
// read on the page), at the line that takes its display text past the page cap, or at the end of
// the text. A line longer than the cap is taken in pieces of kPageCap bytes (a piece ends before a
// UTF-8 character that it would cut in two): each piece but the last ends its page, and the next
// page goes on with the rest of the line, so every byte of the line is on some page, in order.
// Every pass over a text (counting, going to a page, showing one) starts each page the same way:
// the previous line counts as empty and no text has been seen, so page n is the same page by
// every path.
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

// How many bytes at the end of a piece of kPageCap bytes belong to a UTF-8 character that the
// piece would cut in two (0 to 3): they go on the next page with the rest of the line.
// `before(k)` gives the byte k places before the end of the piece (k = 1, 2, 3).
template <typename Before>
std::size_t partialCharacter(Before&& before) {
    for (std::size_t back = 1; back <= 3; ++back) {
        const auto b = static_cast<unsigned char>(before(back));
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t needs = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return needs > back ? back : 0;
    }
    return 0;
}

// A file read as lines from a byte position, through a buffer of its own. Raises dos::BasicError
// for a failed read.
class LineInput {
public:
    LineInput(int fd, std::int64_t position);
    // The next line without its end, or the next piece of a line longer than kPageCap bytes;
    // false at the end of the file.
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
