#include "reader/page_index.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "dos/error.h"
#include "reader/pagination.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kChunk = 256 << 10;
}

PageCounter::PageCounter(int fd) : fd_(fd), buffer_(kChunk, '\0'), ends_(kChunk) {}

void PageCounter::keep(std::int64_t position) {
    // Called for page pages_ (already counted); kept when it falls on the stride.
    lastKept_ = -1;
    if ((pages_ - 1) % stride_ != 0) return;
    starts_.push_back(position);
    lastKept_ = position;
    if (starts_.size() > kMaxEntries) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < starts_.size(); i += 2) starts_[out++] = starts_[i];
        starts_.resize(out);
        stride_ *= 2;
        if (starts_.back() != position) lastKept_ = -1;
    }
}

// The rule of PageRule, kept in plain fields so that a count can stop and go on between steps.
// True when the page ends after the line.
bool PageCounter::endLine(std::int64_t length) {
    const bool empty = length == 0;
    if (!empty) ruleTextSeen_ = 1;
    ruleDisplay_ += length + kLineExtra;
    const bool isBreak = empty && rulePrevEmpty_ && ruleTextSeen_;
    rulePrevEmpty_ = empty;
    if (!isBreak && ruleDisplay_ <= kPageCap) return false;
    if (isBreak) ++breaks_;
    ++pages_;
    rulePrevEmpty_ = 1;
    ruleTextSeen_ = 0;
    ruleDisplay_ = 0;
    return true;
}

namespace {

// Writes the offsets of the LF and CR bytes of base[0, n) to `ends`; gives their number.
std::size_t lineEndsPlain(const char* base, std::size_t n, std::uint32_t* ends, std::size_t from = 0) {
    std::size_t count = 0;
    for (std::size_t i = from; i < n; ++i)
        if (base[i] == '\n' || base[i] == '\r') ends[count++] = static_cast<std::uint32_t>(i);
    return count;
}

#if defined(__x86_64__)
// The same, 64 bytes at a time.
__attribute__((target("avx2"))) std::size_t lineEndsAvx2(const char* base, std::size_t n, std::uint32_t* ends) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 32));
        const auto low = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(a, lf), _mm256_cmpeq_epi8(a, cr))));
        const auto high = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(b, lf), _mm256_cmpeq_epi8(b, cr))));
        for (std::uint64_t mask = low | (static_cast<std::uint64_t>(high) << 32); mask != 0; mask &= mask - 1)
            ends[count++] = static_cast<std::uint32_t>(i + static_cast<std::size_t>(__builtin_ctzll(mask)));
    }
    return count + lineEndsPlain(base, n, ends + count, i);
}

std::size_t lineEndsSse2(const char* base, std::size_t n, std::uint32_t* ends) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        for (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
             mask != 0; mask &= mask - 1)
            ends[count++] = static_cast<std::uint32_t>(i + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
    return count + lineEndsPlain(base, n, ends + count, i);
}
#endif

std::size_t lineEnds(const char* base, std::size_t n, std::uint32_t* ends) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? lineEndsAvx2(base, n, ends) : lineEndsSse2(base, n, ends);
#else
    return lineEndsPlain(base, n, ends);
#endif
}

}  // namespace

bool PageCounter::step(std::int64_t bytes) {
    while (!done_ && bytes > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(bytes, kChunk));
        const std::size_t got = readAt(fd_, buffer_.data(), want, position_);
        if (got == 0) {
            finish();
            break;
        }
        bytes -= static_cast<std::int64_t>(got);
        feed(buffer_.data(), got);
    }
    return done_;
}

std::size_t PageCounter::readAt(int fd, char* into, std::size_t bytes, std::int64_t position) {
    ssize_t got;
    do {
        got = ::pread(fd, into, bytes, position);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw dos::BasicError(dos::errorFromErrno(errno));
    return static_cast<std::size_t>(got);
}

void PageCounter::finish() {
    // A last line without a line end is a line too.
    if (!atLineStart_ && endLine(lineLength_)) keep(position_);
    done_ = true;
}

void PageCounter::feed(const char* data, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += kChunk) scan(data + offset, std::min(kChunk, size - offset));
}

void PageCounter::scan(const char* base, std::size_t n) {
    std::size_t lineStart = 0;  // where the current line's bytes in this piece begin
    // Where an LF is the second half of a CR LF, whose CR ended the line already.
    std::size_t lfOfCrLf = pendingCr_ ? 0 : static_cast<std::size_t>(-1);
    const auto lineEnd = [&](std::size_t t) {
        if (base[t] == '\n' && t == lfOfCrLf) {
            lineStart = t + 1;
            if (lastKept_ == position_ + static_cast<std::int64_t>(t)) starts_.back() = lastKept_ = lastKept_ + 1;
            return;
        }
        const std::int64_t length = lineLength_ + static_cast<std::int64_t>(t - lineStart);
        lineLength_ = 0;
        lineStart = t + 1;
        if (base[t] == '\r') lfOfCrLf = t + 1;
        if (endLine(length)) keep(position_ + static_cast<std::int64_t>(t) + 1);
    };
    const std::size_t count = lineEnds(base, n, ends_.data());
    for (std::size_t e = 0; e < count; ++e) lineEnd(ends_[e]);
    lineLength_ += static_cast<std::int64_t>(n - lineStart);
    atLineStart_ = lineStart == n;
    pendingCr_ = lfOfCrLf == n;
    position_ += static_cast<std::int64_t>(n);
}

PageCount PageCounter::count() const { return {pages_, breaks_, done_, 0}; }

std::pair<std::int64_t, std::int64_t> PageCounter::nearestStart(std::int64_t page) const {
    const std::int64_t slot = std::clamp<std::int64_t>((page - 1) / stride_, 0, static_cast<std::int64_t>(starts_.size()) - 1);
    return {slot * stride_ + 1, starts_[static_cast<std::size_t>(slot)]};
}

// ---- on a thread ----

BackgroundCount::BackgroundCount(int fd, std::int64_t firstStep) : fd_(fd), counter_(fd) {
    try {
        counter_.step(firstStep);
    } catch (...) {
        // No destructor runs for a constructor that throws: the descriptor is closed here.
        ::close(fd_);
        throw;
    }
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
    // The text is read in steps of 8 MiB, each read while the step before is counted, so that
    // reading and counting overlap. Each step is counted under the lock, a few milliseconds: a
    // page turn that asks for a start waits at most that long.
    constexpr std::size_t kStep = 8 << 20;
    std::string buffers[2] = {std::string(kStep, '\0'), std::string(kStep, '\0')};
    std::int64_t position = counter_.position();
    const auto read = [this](char* into, std::int64_t at) {
        return std::async(std::launch::async, [this, into, at] { return PageCounter::readAt(fd_, into, kStep, at); });
    };
    int current = 0;
    std::future<std::size_t> next = read(buffers[current].data(), position);
    while (!stop_) {
        int error = 0;
        bool done = false;
        try {
            const std::size_t got = next.get();
            position += static_cast<std::int64_t>(got);
            if (got > 0) next = read(buffers[1 - current].data(), position);
            std::lock_guard lock(mutex_);
            if (got == 0) {
                counter_.finish();
                done = true;
            } else {
                counter_.feed(buffers[current].data(), got);
            }
        } catch (const dos::BasicError& e) {
            error = e.number();
            done = true;
        }
        current = 1 - current;
        std::lock_guard lock(mutex_);
        count_ = counter_.count();
        count_.error = error;
        count_.done = done;
        if (done) {
            finished_.notify_all();
            return;
        }
    }
    // Stopped: the read under way ends before the buffers go.
    if (next.valid()) next.wait();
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
