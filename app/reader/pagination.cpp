/*
 * Splits the text behind a file descriptor into lines, and the lines into pages. Each page call
 * pulls lines from the LineInput it is given and feeds their lengths to a fresh PageRule until
 * that ends the page, so calls in turn on one input walk through the text. Reading is by pread at
 * a tracked position, so the descriptor's own offset is neither used nor moved.
 */
#include "reader/pagination.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos/error.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

LineInput::LineInput(int fd, std::int64_t position) : fd_(fd), position_(position), buffer_(kBufferSize, '\0') {}

// Called only with the buffer used up, when position_ is also the file offset just past it.
bool LineInput::fill() {
    if (eof_) return false;
    ssize_t got;
    do {
        got = ::pread(fd_, buffer_.data(), buffer_.size(), position_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw dos::BasicError(dos::errorFromErrno(errno));
    at_ = 0;
    size_ = static_cast<std::size_t>(got);
    if (got == 0) eof_ = true;
    return got > 0;
}

bool LineInput::next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (at_ == size_ && !fill()) return any;
        any = true;
        const char* begin = buffer_.data() + at_;
        const char* end = buffer_.data() + size_;
        const char* limit = begin + std::min(static_cast<std::size_t>(end - begin), static_cast<std::size_t>(kPageCap) - line.size());
        const char* p = begin;
        while (p != limit && *p != '\n' && *p != '\r') ++p;
        line.append(begin, p);
        position_ += p - begin;
        at_ += p - begin;
        // Tested before *p is read, since end lies past the bytes held; the line goes on in the
        // next buffer.
        if (p == end) continue;
        if (*p != '\n' && *p != '\r') {
            // A piece of kPageCap bytes and the line goes on: the rest is the next line read,
            // with the bytes of a character the piece would cut.
            const std::size_t back = partialCharacter([&](std::size_t k) { return line[line.size() - k]; });
            line.resize(line.size() - back);
            position_ -= static_cast<std::int64_t>(back);
            // The cut character may have begun in the previous buffer: with back 2 and at_ 1, its
            // first byte is no longer held.
            if (at_ >= back) {
                at_ -= back;
            } else {
                at_ = size_ = 0;  // read again from the position
            }
            return true;
        }
        const char ending = *p;
        ++at_;
        ++position_;
        if (ending == '\r') {
            // A CR as the buffer's last byte needs the next buffer to show whether an LF belongs
            // to it.
            if (at_ == size_) fill();
            if (at_ < size_ && buffer_[at_] == '\n') {
                ++at_;
                ++position_;
            }
        }
        return true;
    }
}

Page readPage(LineInput& in) {
    Page page;
    PageRule rule;
    std::string line;
    while (in.next(line)) {
        if (!line.empty()) ++page.lines;
        page.display.append("   ").append(line).push_back('\n');
        page.end = rule.feed(static_cast<std::int64_t>(line.size()));
        if (page.end != PageEnd::None) break;
    }
    // The position counts bytes consumed, not bytes buffered, so it is exactly where the next page
    // starts.
    page.next = in.position();
    return page;
}

// Feeds the rule the same lengths as readPage, so it stops at the same place; false only when no
// text was left.
bool skipPage(LineInput& in) {
    PageRule rule;
    std::string line;
    bool any = false;
    while (in.next(line)) {
        any = true;
        if (rule.feed(static_cast<std::int64_t>(line.size())) != PageEnd::None) break;
    }
    return any;
}

}  // namespace kvml::reader
