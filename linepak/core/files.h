// Plain file access for the codec: an input read in large blocks and an output written through a
// large buffer. Both close themselves; an output that could not be written in full says so.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace linepak {

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { close(); }

    // Opens a regular file (or anything else that is not a directory) for reading.
    bool open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    std::int64_t size() const;
    // Reads up to `size` bytes; 0 at the end, -1 on a read error.
    long read(void* into, std::size_t size);
    void close();

private:
    int fd_ = -1;
};

class OutputFile {
public:
    OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { close(); }

    // Creates the file, or truncates it when it exists.
    bool create(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    void write(const void* bytes, std::size_t size) {
        if (size <= kBufferSize - used_) {
            std::copy_n(static_cast<const char*>(bytes), size, buffer_.get() + used_);
            used_ += size;
        } else {
            writeSlow(bytes, size);
        }
    }
    // Room for at least `size` bytes at the end of the buffer, to be committed with commit().
    char* reserve(std::size_t size) {
        if (kBufferSize - used_ < size) flush();
        return buffer_.get() + used_;
    }
    void commit(std::size_t size) { used_ += size; }
    // Writes what is buffered and closes the file. False if any write failed.
    bool close();
    bool failed() const { return failed_; }

    static constexpr std::size_t kBufferSize = 1 << 20;

private:
    void flush();
    void writeSlow(const void* bytes, std::size_t size);
    int fd_ = -1;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;
};

} // namespace linepak
