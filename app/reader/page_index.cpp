#include "page_index.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos/error.h"
#include "pagination.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kChunk = 1 << 20;
}

PageCounter::PageCounter(int fd) : fd_(fd), buffer_(kChunk, '\0') {}

void PageCounter::keep(std::int64_t position) {
    // Called for page pages_ (already counted); kept when it falls on the stride.
    if ((pages_ - 1) % stride_ != 0) return;
    starts_.push_back(position);
    if (starts_.size() > kMaxEntries) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < starts_.size(); i += 2) starts_[out++] = starts_[i];
        starts_.resize(out);
        stride_ *= 2;
    }
}

// The rule of PageRule, kept in plain fields so that a count can stop and go on between steps.
void PageCounter::endLine(std::int64_t length) {
    const bool empty = length == 0;
    if (!empty) ruleTextSeen_ = 1;
    ruleDisplay_ += length + kLineExtra;
    const bool isBreak = empty && rulePrevEmpty_ && ruleTextSeen_;
    rulePrevEmpty_ = empty;
    if (!isBreak && ruleDisplay_ <= kPageCap) return;
    if (isBreak) ++breaks_;
    ++pages_;
    startPending_ = true;
    rulePrevEmpty_ = 1;
    ruleTextSeen_ = 0;
    ruleDisplay_ = 0;
}

bool PageCounter::step(std::int64_t bytes) {
    while (!done_ && bytes > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(bytes, kChunk));
        ssize_t got;
        do {
            got = ::pread(fd_, buffer_.data(), want, position_);
        } while (got < 0 && errno == EINTR);
        if (got < 0) throw dos::BasicError(dos::errorFromErrno(errno));
        if (got == 0) {
            if (!atLineStart_) endLine(lineLength_);
            if (startPending_) {
                keep(position_);
                startPending_ = false;
            }
            done_ = true;
            break;
        }
        bytes -= got;
        const char* const base = buffer_.data();
        const char* const end = base + got;
        const char* p = base;
        if (pendingCr_) {
            pendingCr_ = false;
            if (*p == '\n') ++p;
        }
        // Most texts have no CR at all; they are scanned for LF alone.
        const bool hasCr = std::memchr(p, '\r', static_cast<std::size_t>(end - p)) != nullptr;
        while (p != end) {
            if (atLineStart_ && startPending_) {
                keep(position_ + (p - base));
                startPending_ = false;
            }
            atLineStart_ = false;
            const char* t;
            if (!hasCr) {
                t = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            } else {
                t = p;
                while (t != end && *t != '\n' && *t != '\r') ++t;
                if (t == end) t = nullptr;
            }
            if (t == nullptr) {
                lineLength_ += end - p;
                p = end;
                break;
            }
            lineLength_ += t - p;
            p = t + 1;
            if (*t == '\r') {
                if (p != end) {
                    if (*p == '\n') ++p;
                } else {
                    pendingCr_ = true;
                }
            }
            endLine(lineLength_);
            lineLength_ = 0;
            atLineStart_ = true;
        }
        position_ += got;
    }
    return done_;
}

PageCount PageCounter::count() const { return {pages_, breaks_, done_, 0}; }

std::pair<std::int64_t, std::int64_t> PageCounter::nearestStart(std::int64_t page) const {
    const std::int64_t slot = std::clamp<std::int64_t>((page - 1) / stride_, 0, static_cast<std::int64_t>(starts_.size()) - 1);
    return {slot * stride_ + 1, starts_[static_cast<std::size_t>(slot)]};
}

// ---- on a thread ----

BackgroundCount::BackgroundCount(int fd, std::int64_t firstStep) : fd_(fd), counter_(fd) {
    counter_.step(firstStep);
    count_ = counter_.count();
    if (count_.done) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    thread_ = std::thread([this] { run(); });
}

BackgroundCount::~BackgroundCount() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void BackgroundCount::run() {
    // Each step reads and scans 8 MiB under the lock, a few milliseconds: a page turn that asks
    // for a start waits at most that long.
    constexpr std::int64_t kStep = 8 << 20;
    while (!stop_) {
        std::lock_guard lock(mutex_);
        int error = 0;
        bool done = false;
        try {
            done = counter_.step(kStep);
        } catch (const dos::BasicError& e) {
            error = e.number();
            done = true;
        }
        count_ = counter_.count();
        count_.error = error;
        count_.done = done;
        if (done) {
            finished_.notify_all();
            return;
        }
    }
}

PageCount BackgroundCount::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

std::pair<std::int64_t, std::int64_t> BackgroundCount::nearestStart(std::int64_t page) const {
    std::lock_guard lock(mutex_);
    return counter_.nearestStart(page);
}

void BackgroundCount::wait() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return count_.done; });
}

}  // namespace kvml::reader
