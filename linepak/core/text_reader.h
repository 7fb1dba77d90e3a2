// Reads a file as text the way the codec always has: a CR LF pair (or the CR CR LF of a text
// converted twice) is one line end, a Ctrl-Z (0x1A) ends the file, and each read takes at most 62
// characters, stopping after a line end, so a longer line arrives as several pieces. A CR that no
// LF follows (the line end of old Macintosh texts) is a line end of its own.
#pragma once

#include "files.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace linepak {

struct TextPiece {
    std::string_view text; // the characters, without the line end
    bool lineEnd = false;  // the piece ended with a line end
    bool cut = false;      // a long line was cut here: more of the same line follows
};

class TextReader {
public:
    static constexpr std::size_t kPieceChars = 62;

    TextReader();
    bool open(const std::string& path);
    void close();
    // The next piece; false at the end of the text or on a read error (see failed()). The text
    // stays valid until the next call.
    bool next(TextPiece& piece);
    // After a cut piece: appends the rest of its line to `line` while `line` stays within `limit`
    // characters. Past that the rest of the line is read and dropped, and the answer is false.
    bool appendRestOfLine(std::string& line, std::size_t limit);
    bool failed() const { return failed_; }
    // After next() stopped at a Ctrl-Z: reads on past it, the Ctrl-Z being a character of the
    // text (yEnc data holds them). False when the text did not stop at a Ctrl-Z.
    bool passCtrlZ();
    // The identity of the open file.
    std::optional<FileId> id() const { return file_.id(); }

private:
    void fill();
    // Whether the CRs from `at` on are a line end of their own: no LF follows them.
    bool loneCr(std::size_t at);
    InputFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool atEnd_ = true, failed_ = false;
    std::size_t pastZ_ = 0; // after a stop at a Ctrl-Z: the end of what was read beyond it; else 0
    bool fileEnded_ = true;
};

} // namespace linepak
