// File access for the mail tools: an input read in large blocks (bytes, lines, fields) and an
// output written to a temporary file beside its target and renamed into place once complete,
// so that a failed or broken-off merge never leaves a half-written file under the real name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "basic/field_reader.h"

namespace mailtools {

class Reader : public basic::ByteSource {
public:
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    // Opens a regular file for reading; false when it cannot be opened (errno tells why).
    bool open(const std::filesystem::path& path);
    int fd() const { return fd_; }
    std::int64_t size() const { return size_; }

    int peek() override;
    int get() override;
    // The next line without its LF or CR LF; nothing at the end of the file.
    std::optional<std::string> line();
    // The next field as the field reader takes it; nothing at the end of the file.
    std::optional<std::string> field();
    // Up to `count` bytes; fewer at the end.
    std::string bytes(std::size_t count);

private:
    bool fill();
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0;
};

class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // An output that was not committed is discarded: the target stays as it was.
    ~Output();

    // Starts the temporary file for `target`. With `keepExisting`, what the target holds now is
    // copied first, so that the new bytes are appended to it. False (errno set) on failure.
    bool create(const std::filesystem::path& target, bool keepExisting = false);
    void write(std::string_view bytes);
    // The text and CR LF.
    void line(std::string_view text);
    // `count` bytes of the open file `fromFd` from `offset` on, copied by the kernel where it can.
    void copy(int fromFd, std::int64_t offset, std::int64_t count);
    // Writes what is buffered and renames the file over its target. False (errno set) when any
    // write failed or the rename did; the target then stays as it was.
    bool commit();
    bool isOpen() const { return fd_ >= 0; }

private:
    void flush();
    void fail(int error);
    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path target_, temp_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// The name of an existing entry of `directory` that differs from `name` only in case (the exact
// name first), or `name` itself: a DOS name finds its file whatever its case.
std::string existingSpelling(const std::filesystem::path& directory, const std::string& name);

// The system's text for errno `error`, as the run-time error it stands for.
std::string errorText(int error);

}  // namespace mailtools
