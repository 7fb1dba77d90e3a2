#include "page_index.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "dos/error.h"
#include "pagination.h"

namespace kvml::reader {

namespace {
constexpr std::size_t kChunk = 256 << 10;
}

PageCounter::PageCounter(int fd) : fd_(fd), buffer_(kChunk, '\0') {}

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

// A page ends before `start`: the rule begins again.
void PageCounter::pageEnd(std::int64_t start) {
    ++pages_;
    previousEmpty_ = true;
    textSeen_ = false;
    display_ = 0;
    keep(start);
}

// A line ends just before `after`: the rule of PageRule.
void PageCounter::lineEnd(std::int64_t after) {
    const bool empty = lineLength_ == 0;
    lineLength_ = 0;
    display_ += kLineExtra;
    if (!empty) textSeen_ = true;
    const bool isBreak = empty && previousEmpty_ && textSeen_;
    previousEmpty_ = empty;
    if (isBreak) ++breaks_;
    if (isBreak || display_ > kPageCap) pageEnd(after);
}

// Counts base[from, to) byte by byte, base[0] being the byte at position_.
void PageCounter::bytes(const char* base, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const char c = base[i];
        const std::int64_t at = position_ + static_cast<std::int64_t>(i);
        if (c == '\n' && lastCr_) {
            // The LF of a CR LF: a page that ended at the CR begins after it.
            lastCr_ = false;
            if (lastKept_ == at) starts_.back() = lastKept_ = at + 1;
            continue;
        }
        lastCr_ = c == '\r';
        if (c == '\n' || c == '\r') {
            lineEnd(at + 1);
            continue;
        }
        if (lineLength_ == kPageCap) {
            // A piece of a long line is full: its page ends, and the line goes on on the next one
            // from the start of the character the piece would cut.
            const std::size_t back = partialCharacter([&](std::size_t k) {
                return k <= i ? static_cast<unsigned char>(base[i - k]) : tail_[k - i - 1];
            });
            pageEnd(at - static_cast<std::int64_t>(back));
            display_ = lineLength_ = static_cast<std::int64_t>(back);
        }
        ++lineLength_;
        ++display_;
    }
}

// One block of 64 bytes at `at`, given by the masks of its LF and CR bytes, when nothing in it
// can end a page: no empty line (so no break) and the display text within the cap. Counts it and
// gives true; otherwise gives false and leaves it to bytes().
inline bool PageCounter::block(std::uint64_t lf, std::uint64_t cr, std::int64_t at) {
    const std::uint64_t ends = lf | cr;
    if (ends == 0) {
        // The middle of a line: only the cap can end the page.
        if (display_ + 64 > kPageCap) return false;
        display_ += 64;
        lineLength_ += 64;
        lastCr_ = false;
        return true;
    }
    if (lastKept_ >= at) return false;  // a start that may still move past an LF
    const std::uint64_t afterCr = (cr << 1) | static_cast<std::uint64_t>(lastCr_);
    const std::uint64_t afterEnd = (ends << 1) | static_cast<std::uint64_t>(lineLength_ == 0);
    const std::uint64_t lineEnds = ends & ~(lf & afterCr);  // the LF of a CR LF ends no line
    if ((lineEnds & afterEnd) != 0) return false;             // an empty line
    const auto endBytes = static_cast<std::int64_t>(__builtin_popcountll(ends));
    const auto lines = static_cast<std::int64_t>(__builtin_popcountll(lineEnds));
    const std::int64_t display = display_ + (64 - endBytes) + lines * kLineExtra;
    if (display > kPageCap) return false;
    display_ = display;
    lineLength_ = __builtin_clzll(ends);  // the bytes after the last end
    if (lines > 0) {
        previousEmpty_ = false;
        textSeen_ = true;
    }
    lastCr_ = (cr >> 63) != 0;
    return true;
}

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
    if (lineLength_ > 0) lineEnd(position_);
    done_ = true;
}

void PageCounter::feed(const char* data, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += kChunk) scan(data + offset, std::min(kChunk, size - offset));
}

// Counts base[0, n): 64 bytes at a time where nothing can end a page, byte by byte where
// something may.
void PageCounter::scan(const char* base, std::size_t n) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        scanAvx2(base, n);
    else
        scanSse2(base, n);
#else
    scanPlain(base, n);
#endif
    // The last bytes, for a piece of a long line cut early in the next call.
    for (std::size_t i = n > 3 ? n - 3 : 0; i < n; ++i) {
        tail_[2] = tail_[1];
        tail_[1] = tail_[0];
        tail_[0] = static_cast<unsigned char>(base[i]);
    }
    position_ += static_cast<std::int64_t>(n);
}

void PageCounter::scanPlain(const char* base, std::size_t n) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t lf = 0, cr = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            lf |= static_cast<std::uint64_t>(base[i + k] == '\n') << k;
            cr |= static_cast<std::uint64_t>(base[i + k] == '\r') << k;
        }
        if (!block(lf, cr, position_ + static_cast<std::int64_t>(i))) bytes(base, i, i + 64);
    }
    bytes(base, i, n);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void PageCounter::scanAvx2(const char* base, std::size_t n) {
    const __m256i lfs = _mm256_set1_epi8('\n');
    const __m256i crs = _mm256_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 32));
        const std::uint64_t lf = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lfs))) |
                                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lfs)))) << 32;
        const std::uint64_t cr = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, crs))) |
                                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, crs)))) << 32;
        if (!block(lf, cr, position_ + static_cast<std::int64_t>(i))) bytes(base, i, i + 64);
    }
    bytes(base, i, n);
}

void PageCounter::scanSse2(const char* base, std::size_t n) {
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t lf = 0, cr = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + 16 * k));
            lf |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)))) << (16 * k);
            cr |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crs)))) << (16 * k);
        }
        if (!block(lf, cr, position_ + static_cast<std::int64_t>(i))) bytes(base, i, i + 64);
    }
    bytes(base, i, n);
}
#endif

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
