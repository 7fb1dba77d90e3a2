#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

namespace linepak {

bool InputFile::open(const std::string& path) {
    close();
    if (path.empty()) return false;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        close();
        return false;
    }
    return true;
}

// Zero also stands for a pipe or device, whose length is unknown; the encoder then starts at part
// 0 and splits, if asked, while it reads.
std::int64_t InputFile::size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return st.st_size;
}

std::optional<FileId> InputFile::id() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The encoder compares this with the open input's id(): a hard link to the input matches, a
// symbolic link to it does not.
std::optional<FileId> fileIdOf(const std::string& path) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<FileId> fileIdReached(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool isOneOf(const std::optional<FileId>& id, const std::vector<FileId>& ids) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

// A call interrupted by a signal is repeated. Fewer bytes than asked is neither an error nor the
// end, so LineSource loops until 0.
long InputFile::read(void* into, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(fd_, into, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return -1;
    }
}

void InputFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

struct OutputFile::Writer {
    std::unique_ptr<char[]> spare{new char[kBufferSize]};
    std::mutex mutex;
    std::condition_variable changed;
    const char* bytes = nullptr;  // the buffer being written, nothing when the writer is idle
    std::size_t size = 0;
    bool failed = false;
    bool quit = false;
    std::thread thread;
};

OutputFile::OutputFile() : buffer_(new char[kBufferSize]) {}
OutputFile::~OutputFile() { discard(); }

bool OutputFile::writeAll(const char* p, std::size_t left) {
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Waits until the buffer handed to the writer is written, and takes up its outcome.
void OutputFile::waitForWriter() {
    if (!writer_) return;
    std::unique_lock lock(writer_->mutex);
    writer_->changed.wait(lock, [&] { return writer_->bytes == nullptr; });
    if (writer_->failed) failed_ = true;
}

void OutputFile::stopWriter() {
    if (!writer_) return;
    waitForWriter();
    {
        std::lock_guard lock(writer_->mutex);
        writer_->quit = true;
    }
    writer_->changed.notify_all();
    writer_->thread.join();
    writer_.reset();
}

bool OutputFile::create(const std::string& path) {
    // Drops an output still pending; failed_ is cleared separately because discard() leaves it.
    discard();
    failed_ = false;
    if (path.empty()) return false;
    // A device or a pipe holds no file to protect, and renaming over it would replace the node:
    // it is written directly (never through a link). A directory cannot be replaced by a file.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return false;
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) return false;
        direct_ = true;
        target_ = path;
        return true;
    }
    // A name of its own in the target's directory, created exclusively: whatever exists, links
    // included, is never opened.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    // For out/a.uue the directory is out/; for a bare name npos + 1 wraps to 0 and leaves it
    // empty. The counter varies the names within one process.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[32];
        std::snprintf(tail, sizeof tail, ".linepak-%08x%04x.tmp", random(), counter++ & 0xFFFF);
        std::string temp = dir + tail;
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = temp;
            target_ = path;
            return true;
        }
        // Only a name already taken is worth another try; a missing directory would fail again.
        if (errno != EEXIST) return false;
    }
    return false;
}

void OutputFile::flush() {
    if (used_ == 0 || failed_) {
        used_ = 0;
        return;
    }
    // A short output, or the end of one written so far by this thread, is written here; the
    // writer starts with the first buffer that had to be flushed for room.
    if (!writer_ && used_ < kBufferSize / 2) {
        if (!writeAll(buffer_.get(), used_)) failed_ = true;
        used_ = 0;
        return;
    }
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        writer_->thread = std::thread([this, w = writer_.get()] {
            std::unique_lock lock(w->mutex);
            for (;;) {
                w->changed.wait(lock, [&] { return w->quit || w->bytes != nullptr; });
                if (w->bytes == nullptr) return;
                const char* bytes = w->bytes;
                const std::size_t size = w->size;
                lock.unlock();
                const bool written = writeAll(bytes, size);
                lock.lock();
                if (!written) w->failed = true;
                w->bytes = nullptr;
                w->changed.notify_all();
            }
        });
    }
    waitForWriter();
    if (failed_) {
        used_ = 0;
        return;
    }
    {
        std::lock_guard lock(writer_->mutex);
        writer_->bytes = buffer_.get();
        writer_->size = used_;
    }
    writer_->changed.notify_all();
    std::swap(buffer_, writer_->spare);
    used_ = 0;
}

void OutputFile::writeSlow(const void* bytes, std::size_t size) {
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        if (used_ == kBufferSize) flush();
        std::size_t n = std::min(size, kBufferSize - used_);
        std::copy_n(p, n, buffer_.get() + used_);
        used_ += n;
        p += n;
        size -= n;
    }
}

bool OutputFile::seekTo(std::int64_t offset) {
    flush();
    // What the writer still holds belongs before the seek: it must land where it was written.
    waitForWriter();
    if (!failed_ && (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)) failed_ = true;
    return !failed_;
}

bool OutputFile::close() {
    if (fd_ < 0) return !failed_;
    flush();
    stopWriter();
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    return !failed_;
}

bool OutputFile::commit() {
    if (direct_) {
        direct_ = false;
        return close();
    }
    // Closing comes before the rename, so a failed last write or close leaves the target alone.
    if (temp_.empty() || !close() || ::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    return true;
}

std::optional<std::string> OutputFile::keepAs(const std::string& name) {
    if (temp_.empty()) {
        discard();
        return std::nullopt;
    }
    close();
    for (int n = 1; n < 1000; ++n) {
        // For a name x the candidates are x, x2, x3 and so on up to x999.
        std::string candidate = n == 1 ? name : name + std::to_string(n);
        // Renamed only where nothing has the name: no existing file is replaced.
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0 ||
            (errno == EINVAL && ::link(temp_.c_str(), candidate.c_str()) == 0)) {
            ::unlink(temp_.c_str());
            temp_.clear();
            return candidate;
        }
        if (errno != EEXIST) break;
    }
    discard();
    return std::nullopt;
}

void OutputFile::discard() {
    stopWriter();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    direct_ = false;
    used_ = 0;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

} // namespace linepak
