// Where each page of a text begins, found by counting the pages once. A page turn then seeks to
// the page's start instead of reading the text again from its beginning. The index keeps at most
// kMaxEntries starts: when a text has more pages, it keeps the start of every second, fourth, ...
// page, and a page between two kept starts is reached by reading on over the pages before it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvml::reader {

// The result of counting so far.
struct PageCount {
    std::int64_t pages = 1;   // the pages found (a text always has a first page)
    std::int64_t breaks = 0;  // of which ended at a page break
    bool done = false;
    int error = 0;            // the Basic error number that stopped the count, 0 for none
};

// Counts the pages of a file with the rule of pagination.h, in steps of a given number of bytes.
class PageCounter {
public:
    static constexpr std::size_t kMaxEntries = 1 << 20;

    explicit PageCounter(int fd);

    // Counts on over at most `bytes` more bytes; true when the whole file is counted. Raises
    // dos::BasicError for a failed read.
    bool step(std::int64_t bytes);

    // The same in two halves: the bytes that follow those counted so far, and the end of the file.
    void feed(const char* data, std::size_t size);
    void finish();
    std::int64_t position() const { return position_; }
    // pread that raises dos::BasicError; gives the bytes read, 0 at the end.
    static std::size_t readAt(int fd, char* into, std::size_t bytes, std::int64_t position);

    PageCount count() const;
    // The kept start nearest before page n (counted from 1): the page number it is the start of,
    // and its byte position.
    std::pair<std::int64_t, std::int64_t> nearestStart(std::int64_t page) const;

private:
    void scan(const char* base, std::size_t n);
    using MasksOf = void (*)(const char* base, std::size_t count, std::uint64_t* lf, std::uint64_t* cr);
    std::size_t blocks(const char* base, std::size_t n);
    std::size_t blocksWith(const char* base, std::size_t n, MasksOf masks);
#if defined(__x86_64__)
    std::size_t blocksAvx2(const char* base, std::size_t n);
#endif
    void slow(const char* base, std::size_t i, std::size_t n, std::uint64_t lf, std::uint64_t cr);
    void chars(const char* base, std::size_t i, std::size_t count);
    void lineEnd(std::int64_t after);
    void pageEnd(std::int64_t start);
    void keep(std::int64_t position);

    int fd_;
    std::int64_t position_ = 0;  // of the next byte to count
    std::string buffer_;
    // The page being counted. Only what ends a page is looked for: its display text so far (the
    // current line's characters included), the current line's length, the rule's two flags.
    std::int64_t display_ = 0;
    std::int64_t lineLength_ = 0;
    bool previousEmpty_ = true, textSeen_ = false;
    bool lastCr_ = false;         // the byte before position_ is a CR (an LF after it is part of its end)
    unsigned char tail_[3] = {};  // the three bytes before position_, newest first
    std::int64_t lastKept_ = -1;  // the start kept last, while it may still move past an LF
    // The result.
    std::int64_t pages_ = 1;
    std::int64_t breaks_ = 0;
    bool done_ = false;
    std::vector<std::int64_t> starts_{0};  // of pages 1, 1 + stride, 1 + 2 stride, ...
    std::int64_t stride_ = 1;
};

// A PageCounter that counts a file on a thread of its own after a first step on the caller's,
// so a short text is counted at once and a long one without holding up the window. The counter
// has its own file descriptor; closing or destroying it stops the thread.
class BackgroundCount {
public:
    // Counts the first `firstStep` bytes before returning; takes over the descriptor. Raises
    // dos::BasicError when the first step fails, and closes the descriptor then.
    BackgroundCount(int fd, std::int64_t firstStep);
    ~BackgroundCount();
    BackgroundCount(const BackgroundCount&) = delete;
    BackgroundCount& operator=(const BackgroundCount&) = delete;

    PageCount count() const;
    std::pair<std::int64_t, std::int64_t> nearestStart(std::int64_t page) const;
    // Waits until the count is done (for tests and the benchmark).
    void wait() const;

private:
    void run();

    int fd_;
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    PageCounter counter_;
    PageCount count_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kvml::reader
