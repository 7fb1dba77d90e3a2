#include "reader/pagination.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos/error.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;

// Drops a UTF-8 character that the cut of a long line has left incomplete, so that the page is
// not taken for code page 437 because of it. At most three bytes go: the line keeps more than
// the cap.
void trimPartialCharacter(std::string& line) {
    for (std::size_t back = 1; back <= 3 && back <= line.size(); ++back) {
        const auto b = static_cast<unsigned char>(line[line.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t needs = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (needs > back) line.resize(line.size() - back);
        return;
    }
}
}

LineInput::LineInput(int fd, std::int64_t position) : fd_(fd), position_(position), buffer_(kBufferSize, '\0') {}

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
        if (at_ == size_ && !fill()) {
            if (line.size() == kLineKept) trimPartialCharacter(line);
            return any;
        }
        any = true;
        const char* begin = buffer_.data() + at_;
        const char* end = buffer_.data() + size_;
        const char* p = begin;
        while (p != end && *p != '\n' && *p != '\r') ++p;
        const std::size_t room = kLineKept - std::min(line.size(), kLineKept);
        line.append(begin, std::min(static_cast<std::size_t>(p - begin), room));
        position_ += p - begin;
        at_ += p - begin;
        if (p == end) continue;
        if (line.size() == kLineKept) trimPartialCharacter(line);
        const char ending = *p;
        ++at_;
        ++position_;
        if (ending == '\r') {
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
    page.next = in.position();
    return page;
}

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
