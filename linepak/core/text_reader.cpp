#include "text_reader.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace linepak {

namespace {

// The first LF or CR in [text, text + size), or nullptr: sixteen bytes at a time where the processor
// has SSE2, since this runs once for every line of a text.
const char* firstLineBreak(const char* text, std::size_t size) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto firstIn = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    };
    if (size >= 16) {
        for (; i + 16 <= size; i += 16)
            if (const int found = firstIn(i)) return text + i + __builtin_ctz(static_cast<unsigned>(found));
        // The last bytes as one more load that ends where the text does; what it sees again was
        // already found clear.
        if (i < size) {
            if (const int found = firstIn(size - 16)) return text + size - 16 + __builtin_ctz(static_cast<unsigned>(found));
        }
        return nullptr;
    }
#endif
    for (; i < size; ++i)
        if (text[i] == '\n' || text[i] == '\r') return text + i;
    return nullptr;
}

}  // namespace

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
    fileEnded_ = false;
    pastZ_ = 0;
    return true;
}

void TextReader::close() {
    file_.close();
    pos_ = end_ = 0;
    atEnd_ = true;
    pastZ_ = 0;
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
            fileEnded_ = true;
            break;
        }
        char* fresh = buffer_.get() + end_;
        end_ += static_cast<std::size_t>(n);
        if (auto* z = static_cast<char*>(std::memchr(fresh, kCtrlZ, static_cast<std::size_t>(n)))) {
            pastZ_ = end_;
            end_ = static_cast<std::size_t>(z - buffer_.get());
            atEnd_ = true;
        }
    }
    // The file stays open after a Ctrl-Z, for passCtrlZ().
    if (atEnd_ && fileEnded_) file_.close();
}

bool TextReader::passCtrlZ() {
    if (pastZ_ == 0 || pos_ != end_) return false;
    // The Ctrl-Z itself is the first character read on; the next one after it stops again.
    const std::size_t from = end_ + 1;
    end_ = pastZ_;
    pastZ_ = 0;
    atEnd_ = fileEnded_;
    if (from < end_)
        if (auto* z = static_cast<char*>(std::memchr(buffer_.get() + from, kCtrlZ, end_ - from))) {
            pastZ_ = end_;
            end_ = static_cast<std::size_t>(z - buffer_.get());
            atEnd_ = true;
        }
    return true;
}

bool TextReader::loneCr(std::size_t at) {
    for (;;) {
        std::size_t i = at;
        while (i < end_ && buffer_[i] == '\r') ++i;
        if (i < end_) return buffer_[i] != '\n';
        // The CRs run to the end of what is read: read on, unless the text ends here or the
        // buffer holds nothing but this line.
        if (atEnd_) return true;
        if (pos_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
            end_ -= pos_;
            at -= pos_;
            pos_ = 0;
        }
        if (end_ >= kBufferSize) return true;
        const std::size_t before = end_;
        while (!atEnd_ && end_ < before + kLookahead && end_ < kBufferSize) {
            long n = file_.read(buffer_.get() + end_, kBufferSize - end_);
            if (n <= 0) {
                failed_ = n < 0;
                atEnd_ = fileEnded_ = true;
                break;
            }
            char* fresh = buffer_.get() + end_;
            end_ += static_cast<std::size_t>(n);
            if (auto* z = static_cast<char*>(std::memchr(fresh, kCtrlZ, static_cast<std::size_t>(n)))) {
                pastZ_ = end_;
                end_ = static_cast<std::size_t>(z - buffer_.get());
                atEnd_ = true;
            }
        }
        if (atEnd_ && fileEnded_) file_.close();
    }
}

bool TextReader::next(TextPiece& piece) {
    if (end_ - pos_ < kLookahead) fill();
    if (pos_ == end_) return false;
    const char* start = buffer_.get() + pos_;
    std::size_t avail = end_ - pos_;
    std::size_t window = avail < kLookahead - 1 ? avail : kLookahead - 1;
    // One pass finds what ends the line: an LF, or a CR, which ends it with the LF after its run
    // of CRs (CR LF, CR CR LF) or, when no LF follows, by itself.
    const char* nl = firstLineBreak(start, window);
    if (nl != nullptr && *nl == '\r') {
        const std::size_t at = static_cast<std::size_t>(nl - start);
        std::size_t after = at;
        while (after < avail && start[after] == '\r') ++after;
        if (after < avail && start[after] == '\n') {
            nl = after < window ? start + after : nullptr;
        } else if (at >= kPieceChars) {
            nl = static_cast<const char*>(std::memchr(nl, '\n', window - at));
        } else if (after < avail || loneCr(pos_ + at)) {
            piece = {std::string_view(buffer_.get() + pos_, at), true, false};
            pos_ += at + 1;
            return true;
        } else {
            start = buffer_.get() + pos_; // reading on may have moved the text
            avail = end_ - pos_;
            window = avail < kLookahead - 1 ? avail : kLookahead - 1;
            nl = static_cast<const char*>(std::memchr(start, '\n', window));
        }
    }
    if (nl) {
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
