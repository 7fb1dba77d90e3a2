#include "text_reader.h"

#include <cstring>

namespace linepak {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kLookahead = TextReader::kPieceChars + 2; // 61 characters and a CR LF
constexpr char kCtrlZ = 0x1A;
} // namespace

// Spare bytes after the buffer: a full line is read a little past its end.
TextReader::TextReader() : buffer_(new char[kBufferSize + 16]()) {}

bool TextReader::open(const std::string& path) {
    close();
    if (!file_.open(path)) return false;
    atEnd_ = false;
    failed_ = false;
    return true;
}

void TextReader::close() {
    file_.close();
    pos_ = end_ = 0;
    atEnd_ = true;
}

void TextReader::fill() {
    if (atEnd_ || end_ - pos_ >= kLookahead) return;
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (!atEnd_ && end_ < kLookahead) {
        long n = file_.read(buffer_.get() + end_, kBufferSize - end_);
        if (n <= 0) {
            failed_ = n < 0;
            atEnd_ = true;
            break;
        }
        char* fresh = buffer_.get() + end_;
        end_ += static_cast<std::size_t>(n);
        if (auto* z = static_cast<char*>(std::memchr(fresh, kCtrlZ, static_cast<std::size_t>(n)))) {
            end_ = static_cast<std::size_t>(z - buffer_.get());
            atEnd_ = true;
        }
    }
    if (atEnd_) file_.close();
}

bool TextReader::next(TextPiece& piece) {
    if (end_ - pos_ < kLookahead) fill();
    if (pos_ == end_) return false;
    const char* start = buffer_.get() + pos_;
    std::size_t avail = end_ - pos_;
    std::size_t window = avail < kLookahead - 1 ? avail : kLookahead - 1;
    if (auto* nl = static_cast<const char*>(std::memchr(start, '\n', window))) {
        std::size_t raw = static_cast<std::size_t>(nl - start);
        // CR LF is one line end, and so are the CR CR LF of a text converted twice: a CR belongs to
        // neither alphabet, so left in a line it would make a short data line not convert.
        std::size_t chars = raw;
        while (chars > 0 && start[chars - 1] == '\r') --chars;
        if (chars <= kPieceChars - 1) {
            piece = {std::string_view(start, chars), true, false};
            pos_ += raw + 1;
            return true;
        }
    }
    // No line end within reach. fill() keeps kLookahead bytes ahead unless the text ends sooner,
    // so whatever is left after this piece is known to be there.
    std::size_t chars = avail < kPieceChars ? avail : kPieceChars;
    pos_ += chars;
    piece = {std::string_view(start, chars), false, pos_ != end_};
    return true;
}

bool TextReader::appendRestOfLine(std::string& line, std::size_t limit) {
    TextPiece piece;
    bool fits = line.size() <= limit;
    while (next(piece)) {
        fits = fits && line.size() + piece.text.size() <= limit;
        if (fits) line.append(piece.text);
        if (!piece.cut) break;
    }
    return fits;
}

} // namespace linepak
