#include "pagination.h"

#include <unistd.h>

#include <cerrno>

#include "dos/error.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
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
        if (at_ == size_ && !fill()) return any;
        any = true;
        const char* begin = buffer_.data() + at_;
        const char* end = buffer_.data() + size_;
        const char* p = begin;
        while (p != end && *p != '\n' && *p != '\r') ++p;
        line.append(begin, p);
        position_ += p - begin;
        at_ += p - begin;
        if (p == end) continue;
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
