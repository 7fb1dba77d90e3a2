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

class Reader final : public basic::ByteSource {
public:
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    // Opens a regular file for reading; false when it cannot be opened (errno tells why).
    bool open(const std::filesystem::path& path);
    int fd() const { return fd_; }
    std::int64_t size() const { return size_; }

    int peek() override { return pos_ < end_ || fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
    int get() override { return pos_ < end_ || fill() ? static_cast<unsigned char>(buffer_[pos_++]) : -1; }
    // The next line without its LF, CR LF or lone CR; nothing at the end of the file. A line longer than
    // kLongestLine is read past in bounded memory: only its first kLongestLine bytes are given,
    // and lineCut() says so. Where the line lies in the file, whatever its length, for a copy
    // (Output::copyLine).
    std::optional<std::string> line();
    bool lineCut() const { return lineCut_; }
    std::int64_t lineStart() const { return lineStart_; }
    std::int64_t lineLength() const { return lineLength_; }
    // The next field as the field reader takes it (a lone CR ends it as a line end does), its
    // first kLongestLine + 1 bytes at most; nothing at the end of the file.
    std::optional<std::string> field();
    // Up to `count` bytes; fewer at the end.
    std::string bytes(std::size_t count);
    // Where the next byte is read from; reading goes on from `offset`.
    std::int64_t position() const { return filled_ - static_cast<std::int64_t>(end_ - pos_); }
    void seek(std::int64_t offset);

private:
    bool fill();
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    std::int64_t filled_ = 0;  // bytes read from the file into the buffer so far
    std::int64_t lineStart_ = 0, lineLength_ = 0;
    bool lineCut_ = false;
};

// Longer than any line the mail tools act on: a begin line, a header line, a data line.
inline constexpr std::size_t kLongestLine = 64 * 1024;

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
    // The line `in` read last, whole even when it was cut, and CR LF.
    void copyLine(const Reader& in, std::string_view text);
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
