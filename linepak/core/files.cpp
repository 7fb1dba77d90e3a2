#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

std::int64_t InputFile::size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return st.st_size;
}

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

OutputFile::OutputFile() : buffer_(new char[kBufferSize]) {}

bool OutputFile::create(const std::string& path) {
    close();
    failed_ = false;
    if (path.empty()) return false;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

void OutputFile::flush() {
    const char* p = buffer_.get();
    std::size_t left = used_;
    while (left > 0 && !failed_) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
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

bool OutputFile::close() {
    if (fd_ < 0) return !failed_;
    flush();
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    return !failed_;
}

} // namespace linepak
