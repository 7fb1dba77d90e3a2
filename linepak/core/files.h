// Plain file access for the codec: an input read in large blocks and an output written through a
// large buffer. An output is written to a fresh temporary file beside its target and renamed into
// place only when it is complete, so a link under the target's name is replaced, never written
// through, and an existing file survives a failed or killed run whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linepak {

// A file's identity: device and inode, whatever name reaches it.
struct FileId {
    std::uint64_t device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
};

// The identity of the file a path names, the path itself when it is a symbolic link (a rename
// over it replaces the link); nothing when there is no such file.
std::optional<FileId> fileIdOf(const std::string& path);
// The identity of the file a path reaches, through links: what opening it would read.
std::optional<FileId> fileIdReached(const std::string& path);
bool isOneOf(const std::optional<FileId>& id, const std::vector<FileId>& ids);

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
    std::optional<FileId> id() const;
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
    ~OutputFile();

    // Creates a fresh temporary file in the directory of `path`; nothing under `path` changes
    // until commit(). A device or pipe under `path` is opened and written directly instead; a
    // directory fails.
    bool create(const std::string& path);
    const std::string& target() const { return target_; }
    bool isOpen() const { return fd_ >= 0; }
    // A temporary file is there (open, or closed and not yet renamed or kept).
    bool pending() const { return !temp_.empty() || direct_; }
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
    // Writes what is buffered and goes on writing at `offset` from the start of the file. False
    // (and failed()) where the output cannot seek, as a pipe cannot.
    bool seekTo(std::int64_t offset);
    // Writes what is buffered and closes the file. False if any write failed.
    bool close();
    // Closes the file and renames it to its target, replacing what was there. False, the target
    // untouched, if any write or the rename failed; the temporary file stays until discard(),
    // keepAs() or the destructor.
    bool commit();
    // Writes what is buffered and keeps what was written under `name`, or `name` with a number
    // appended where `name` exists already; no existing file is replaced. Returns the name used,
    // or nothing (the temporary file removed) when it could not be kept.
    std::optional<std::string> keepAs(const std::string& name);
    // Closes and removes the temporary file.
    void discard();
    bool failed() const { return failed_; }

    static constexpr std::size_t kBufferSize = 1 << 20;

private:
    void flush();
    void writeSlow(const void* bytes, std::size_t size);
    bool writeAll(const char* bytes, std::size_t size);
    void waitForWriter();
    void stopWriter();
    int fd_ = -1;
    bool direct_ = false;
    std::string temp_, target_;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;
    // A long output is written on a thread of its own, one full buffer while the next one fills.
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

} // namespace linepak
