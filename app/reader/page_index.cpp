#include "reader/page_index.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "dos/error.h"
#include "reader/pagination.h"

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

// Takes base[i, i + count) as characters of the current line, base[0] being the byte at
// position_. A line that grows past kPageCap is cut there into a piece that ends its page.
void PageCounter::chars(const char* base, std::size_t i, std::size_t count) {
    while (lineLength_ + static_cast<std::int64_t>(count) > kPageCap) {
        // The piece is full at base[cut]: its page ends, and the line goes on on the next one from
        // the start of the character the piece would cut.
        const auto fit = static_cast<std::size_t>(kPageCap - lineLength_);
        const std::size_t cut = i + fit;
        const std::size_t back = partialCharacter([&](std::size_t k) {
            return k <= cut ? static_cast<unsigned char>(base[cut - k]) : tail_[k - cut - 1];
        });
        pageEnd(position_ + static_cast<std::int64_t>(cut) - static_cast<std::int64_t>(back));
        display_ = lineLength_ = static_cast<std::int64_t>(back);
        i = cut;
        count -= fit;
    }
    lineLength_ += static_cast<std::int64_t>(count);
    display_ += static_cast<std::int64_t>(count);
}

// Counts base[i, i + n) (n <= 64) line end by line end; lf and cr mark its LF and CR bytes.
void PageCounter::slow(const char* base, std::size_t i, std::size_t n, std::uint64_t lf, std::uint64_t cr) {
    const std::uint64_t ends = lf | cr;
    std::size_t k = 0;
    while (k < n) {
        const std::uint64_t rest = ends >> k;
        const std::size_t next = rest != 0 ? k + static_cast<std::size_t>(__builtin_ctzll(rest)) : n;
        if (next > k) {
            chars(base, i + k, next - k);
            lastCr_ = false;
        }
        if (next >= n) break;
        const std::int64_t at = position_ + static_cast<std::int64_t>(i + next);
        const bool isLf = ((lf >> next) & 1) != 0;
        if (isLf && lastCr_) {
            // The LF of a CR LF: a page that ended at the CR begins after it.
            lastCr_ = false;
            if (lastKept_ == at) starts_.back() = lastKept_ = at + 1;
        } else {
            lastCr_ = !isLf;
            lineEnd(at + 1);
        }
        k = next + 1;
    }
}

// The masks of the LF and the CR bytes among base[i, i + n), n <= 64.
static void masksPlain(const char* base, std::size_t i, std::size_t n, std::uint64_t& lf, std::uint64_t& cr) {
    lf = cr = 0;
    for (std::size_t k = 0; k < n; ++k) {
        lf |= static_cast<std::uint64_t>(base[i + k] == '\n') << k;
        cr |= static_cast<std::uint64_t>(base[i + k] == '\r') << k;
    }
}

namespace {

// The part of the count that a block of 64 bytes changes when nothing in it ends a page, held in
// registers while the blocks go by.
struct Running {
    std::int64_t display, lineLength;
    bool lastCr, previousEmpty, textSeen;
};

// One block of 64 bytes, given by the masks of its LF and CR bytes, when nothing in it can end a
// page: no empty line (so no break) and the display text within the cap. Counts it and gives
// true; otherwise gives false and leaves it to PageCounter::slow().
__attribute__((always_inline)) inline bool fastBlock(Running& r, std::uint64_t lf, std::uint64_t cr) {
    const std::uint64_t ends = lf | cr;
    if (ends == 0) {
        // The middle of a line: only the cap can end the page.
        if (r.display + 64 > kPageCap) return false;
        r.display += 64;
        r.lineLength += 64;
        r.lastCr = false;
        return true;
    }
    const std::uint64_t afterCr = (cr << 1) | static_cast<std::uint64_t>(r.lastCr);
    const std::uint64_t afterEnd = (ends << 1) | static_cast<std::uint64_t>(r.lineLength == 0);
    const std::uint64_t lineEnds = ends & ~(lf & afterCr);  // the LF of a CR LF ends no line
    if ((lineEnds & afterEnd) != 0) return false;             // an empty line
    const auto endBytes = static_cast<std::int64_t>(__builtin_popcountll(ends));
    const auto lines = static_cast<std::int64_t>(__builtin_popcountll(lineEnds));
    const std::int64_t display = r.display + (64 - endBytes) + lines * kLineExtra;
    if (display > kPageCap) return false;
    r.display = display;
    r.lineLength = __builtin_clzll(ends);  // the bytes after the last end
    if (lines > 0) {
        r.previousEmpty = false;
        r.textSeen = true;
    }
    r.lastCr = (cr >> 63) != 0;
    return true;
}

}  // namespace

// The blocks of base[0, n): their masks are made for a run of blocks at a time (the bytes stay in
// the nearest cache meanwhile), then the blocks are counted. Gives the end of the last whole block.
// (Inlined into each of the versions below, so that it uses what the processor has.)
__attribute__((always_inline)) inline std::size_t PageCounter::blocksWith(const char* base, std::size_t n, MasksOf masks) {
    constexpr std::size_t kRun = 64;  // blocks: 4 KiB
    std::uint64_t lfs[kRun], crs[kRun];
    Running r{display_, lineLength_, lastCr_, previousEmpty_, textSeen_};
    std::size_t i = 0;
    while (i + 64 <= n) {
        const std::size_t count = std::min(kRun, (n - i) / 64);
        masks(base + i, count, lfs, crs);
        for (std::size_t b = 0; b < count; ++b, i += 64) {
            // A page that began at a CR may still move past an LF in this block.
            if (lastKept_ < position_ + static_cast<std::int64_t>(i) && fastBlock(r, lfs[b], crs[b])) continue;
            display_ = r.display;
            lineLength_ = r.lineLength;
            lastCr_ = r.lastCr;
            previousEmpty_ = r.previousEmpty;
            textSeen_ = r.textSeen;
            slow(base, i, 64, lfs[b], crs[b]);
            r = Running{display_, lineLength_, lastCr_, previousEmpty_, textSeen_};
        }
    }
    display_ = r.display;
    lineLength_ = r.lineLength;
    lastCr_ = r.lastCr;
    previousEmpty_ = r.previousEmpty;
    textSeen_ = r.textSeen;
    return i;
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

// Counts base[0, n): 64 bytes at a time where nothing can end a page, line end by line end
// where something may.
void PageCounter::scan(const char* base, std::size_t n) {
    const std::size_t whole = blocks(base, n);
    if (whole < n) {
        std::uint64_t lf, cr;
        masksPlain(base, whole, n - whole, lf, cr);
        slow(base, whole, n - whole, lf, cr);
    }
    // The last bytes, for a piece of a long line cut early in the next call.
    for (std::size_t i = n > 3 ? n - 3 : 0; i < n; ++i) {
        tail_[2] = tail_[1];
        tail_[1] = tail_[0];
        tail_[0] = static_cast<unsigned char>(base[i]);
    }
    position_ += static_cast<std::int64_t>(n);
}

namespace {

#if defined(__x86_64__)
__attribute__((target("avx2"))) void masksAvx2(const char* base, std::size_t count, std::uint64_t* lf, std::uint64_t* cr) {
    const __m256i lfs = _mm256_set1_epi8('\n');
    const __m256i crs = _mm256_set1_epi8('\r');
    for (std::size_t b = 0; b < count; ++b, base += 64) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + 32));
        lf[b] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, lfs))) |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, lfs)))) << 32;
        cr[b] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, crs))) |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, crs)))) << 32;
    }
}

void masksSse2(const char* base, std::size_t count, std::uint64_t* lf, std::uint64_t* cr) {
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    for (std::size_t b = 0; b < count; ++b, base += 64) {
        lf[b] = cr[b] = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * k));
            lf[b] |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)))) << (16 * k);
            cr[b] |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crs)))) << (16 * k);
        }
    }
}
#endif

}  // namespace

#if defined(__x86_64__)
// With the bit counts of the processor where it has them; otherwise they are calls.
__attribute__((target("popcnt"))) std::size_t PageCounter::blocksAvx2(const char* base, std::size_t n) {
    return blocksWith(base, n, masksAvx2);
}
#endif

std::size_t PageCounter::blocks(const char* base, std::size_t n) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    if (avx2) return blocksAvx2(base, n);
    return blocksWith(base, n, masksSse2);
#else
    return blocksWith(base, n, [](const char* from, std::size_t count, std::uint64_t* lf, std::uint64_t* cr) {
        for (std::size_t b = 0; b < count; ++b) masksPlain(from, 64 * b, 64, lf[b], cr[b]);
    });
#endif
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
    // The text is read by one or two threads of their own, in turn, into a ring of buffers of 1 MiB,
    // small enough to stay in the processor's caches while this thread counts them: reading (a
    // copy out of the page cache) and counting overlap. Each buffer is counted under the lock,
    // well under a millisecond, so a page turn that asks for a start waits at most that long.
    constexpr std::size_t kStep = 1 << 20;
    constexpr std::size_t kSlots = 4;
    // Two readers where the processors leave room for them beside this thread and the window's;
    // one where they do not.
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const bool roomy = ::sched_getaffinity(0, sizeof processors, &processors) != 0 || CPU_COUNT(&processors) >= 4;
    const std::size_t kReaders = roomy ? 2 : 1;
    struct Slot {
        std::string bytes = std::string(kStep, '\0');
        std::size_t size = 0;
        int error = 0;
        bool ready = false;
    };
    std::vector<Slot> slots(kSlots);
    std::mutex ring;
    std::condition_variable changed;
    std::size_t consumed = 0;  // buffers counted
    bool quit = false;
    const std::int64_t start = counter_.position();
    const auto readInto = [&](std::size_t reader) {
        for (std::size_t n = reader;; n += kReaders) {
            Slot& slot = slots[n % kSlots];
            {
                std::unique_lock lock(ring);
                changed.wait(lock, [&] { return quit || n < consumed + kSlots; });
                if (quit) return;
            }
            std::size_t got = 0;
            int error = 0;
            try {
                const std::int64_t at = start + static_cast<std::int64_t>(n * kStep);
                while (got < kStep) {
                    const std::size_t more = PageCounter::readAt(fd_, slot.bytes.data() + got, kStep - got, at + static_cast<std::int64_t>(got));
                    if (more == 0) break;
                    got += more;
                }
            } catch (const dos::BasicError& e) {
                error = e.number();
            }
            std::lock_guard lock(ring);
            slot.size = got;
            slot.error = error;
            slot.ready = true;
            changed.notify_all();
            if (got < kStep || error != 0) return;  // the end of the file, or a failed read
        }
    };
    std::vector<std::thread> readers;
    for (std::size_t r = 0; r < kReaders; ++r) readers.emplace_back(readInto, r);
    for (std::size_t n = 0;; ++n) {
        Slot& slot = slots[n % kSlots];
        {
            std::unique_lock lock(ring);
            changed.wait(lock, [&] { return stop_ || slot.ready; });
            if (stop_) break;
        }
        // A buffer that is not full holds the end of the file.
        const bool done = slot.size < kStep || slot.error != 0;
        {
            std::lock_guard lock(mutex_);
            if (slot.error == 0) {
                counter_.feed(slot.bytes.data(), slot.size);
                if (done) counter_.finish();
            }
            count_ = counter_.count();
            count_.error = slot.error;
            count_.done = done;
            if (done) finished_.notify_all();
        }
        std::lock_guard lock(ring);
        slot.ready = false;
        ++consumed;
        changed.notify_all();
        if (done) break;
    }
    {
        std::lock_guard lock(ring);
        quit = true;
        changed.notify_all();
    }
    for (std::thread& reader : readers) reader.join();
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
