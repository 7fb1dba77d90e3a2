// Open directories, and writing a file without leaving a half file behind.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvml::zipdetail {

// An open directory, closed when dropped.
class DirectoryFd {
public:
    DirectoryFd() = default;
    explicit DirectoryFd(int fd) : fd_(fd) {}
    DirectoryFd(DirectoryFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DirectoryFd& operator=(DirectoryFd&& other) noexcept;
    DirectoryFd(const DirectoryFd&) = delete;
    DirectoryFd& operator=(const DirectoryFd&) = delete;
    ~DirectoryFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens a directory the caller named (a symbolic link to a directory is accepted there).
DirectoryFd openDirectory(const std::filesystem::path& host);

struct ReplaceOptions {
    std::optional<std::time_t> modified;  // the file's modification time
    std::optional<mode_t> mode;           // its permission bits; the umask's choice otherwise
    // Execute bits to add to the umask's choice, each only where the file is readable by the same
    // class (owner, group, others): a program keeps its execute permission, and the umask still
    // decides who may read it.
    mode_t execute = 0;
};

// Writes the file `name` in `dir`: `fill` writes the contents into the descriptor it gets and
// returns zipOk or a failure (zip_result.h). Only when it succeeds is the temporary file renamed
// to `name`, replacing an existing file (or a symbolic link, which is never followed); otherwise
// the temporary file is removed. Returns fill's result, or zipWriteFailed.
int writeReplacing(const DirectoryFd& dir, const std::string& name, const std::function<int(int fd)>& fill,
                   const ReplaceOptions& options = {});

// The process id in a temporary name of writeReplacing's, nothing for any other name.
std::optional<pid_t> temporaryWriter(std::string_view name);

// Removes the temporary files that writers killed before they finished left in `dir`.
void removeStaleTemporaries(const DirectoryFd& dir);

// Writes all of `size` bytes; false on a failure.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace kvml::zipdetail
