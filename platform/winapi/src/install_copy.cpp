#include "winapi/install_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"

namespace winapi {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// A block of the kernel's own copy: small enough that a cancel is seen within milliseconds even on
// a slow disk, large enough that the calls cost nothing.
constexpr std::size_t kKernelBlock = std::size_t{8} << 20;
constexpr int kTempAttempts = 100;

std::string joined(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += name;
    return path;
}

bool isRetry(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }
bool isFull(int err) { return err == ENOSPC || err == EDQUOT; }
bool isInUse(int err) { return err == ETXTBSY || err == EBUSY; }

// A failure of a step: the passing and the full-disk conditions are the same at every step; any
// other error is the step's own.
InstallResult failure(int err, unsigned stepFlag) {
    if (isRetry(err)) return {kInstallRetry, err};
    if (isFull(err)) return {kInstallOutOfSpace, err};
    return {stepFlag, err};
}

// Where the bytes finally go: the destination, or the file a symbolic link there points to.
std::filesystem::path replacedFile(const std::filesystem::path& destination) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(destination, ec)) return destination;
    const auto resolved = std::filesystem::weakly_canonical(destination, ec);
    return ec ? destination : resolved;
}

std::string randomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(8, 'x');
    for (char& c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

// The temporary file beside the destination, open for writing, removed again unless released.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    // 0, or the errno of the last attempt.
    int create(const std::filesystem::path& directory, mode_t mode) {
        for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
            const std::filesystem::path candidate = directory / (".kvml-copy-" + randomSuffix());
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (fd >= 0) {
                fd_ = fd;
                path_ = candidate;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    // A file without a name in `directory`, which appears under its name only once it is whole
    // (link()); 0, or the errno (a file system that has no such files gives EOPNOTSUPP or EISDIR).
    // It costs the directory nothing until then, and a copy killed halfway leaves nothing behind.
    int createUnnamed(const std::filesystem::path& directory, mode_t mode) {
        static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
        if (!procFds || !unnamedLinks.load(std::memory_order_relaxed)) return EOPNOTSUPP;
        const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0) return errno;
        fd_ = fd;
        unnamed_ = true;
        return 0;
    }
    bool unnamed() const { return unnamed_; }
    // A file system that makes such files but will not link them: named temporary files from then on.
    static void noUnnamedLinks() { unnamedLinks.store(false, std::memory_order_relaxed); }

    // Gives the unnamed file the name `target`, which must not exist: 0 or the errno (EEXIST when
    // something took the name meanwhile).
    int link(const std::filesystem::path& target) {
        // Straight from the descriptor where the system allows it (it asks for a capability, or a
        // newer kernel); through its name in /proc otherwise, from then on.
        static std::atomic<bool> direct{true};
        if (direct.load(std::memory_order_relaxed)) {
            if (::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
            if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
            direct.store(false, std::memory_order_relaxed);
        }
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
        return 0;
    }

    // Gives the unnamed file a temporary name beside `target`, as create() would have: 0 or the errno.
    int name(const std::filesystem::path& directory) {
        for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
            const std::filesystem::path candidate = directory / (".kvml-copy-" + randomSuffix());
            const int err = link(candidate);
            if (err == 0) {
                path_ = candidate;
                unnamed_ = false;
                return 0;
            }
            if (err != EEXIST) return err;
        }
        return EEXIST;
    }

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Closes the file: 0 or the errno of close.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    // The file now has the destination's name: nothing is left to remove.
    void release() { path_.clear(); }

private:
    int fd_ = -1;
    std::filesystem::path path_;
    bool unnamed_ = false;
    static inline std::atomic<bool> unnamedLinks{true};
};

class Source {
public:
    explicit Source(int fd) : fd_(fd) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Whether the destination is a program that is running: the host refuses to open it for writing.
// Opening it this way changes nothing in the file.
bool runningProgram(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ETXTBSY;
}

// Writes all of `size` bytes; EINTR repeats the write. 0 or the errno.
int writeAll(const InstallWrite& write, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write ? write(fd, data, size) : ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // a write that makes no progress would never end
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

InstallResult installFile(std::string_view sourceDirectory, std::string_view destinationDirectory,
                          std::string_view sourceName, std::string_view destinationName,
                          const InstallOptions& options) {
    constexpr unsigned kUnopened = kInstallCannotReadSource | kInstallSourceUnopened;
    const auto locatedSource = basic::valueOrNothing([&] { return dos::locate(joined(sourceDirectory, sourceName)); });
    if (!locatedSource) return {kUnopened, ENOENT};
    const auto locatedDestination = basic::valueOrNothing([&] { return dos::locate(joined(destinationDirectory, destinationName)); });
    if (!locatedDestination) return {kInstallCannotCreate, ENOENT};
    const dos::HostName& from = *locatedSource;
    const dos::HostName& to = *locatedDestination;

    struct stat sourceStat {};
    // Only a file is copied: a pipe or a device is not even opened.
    // The lookup's own look at a plain file (not a link) needs no second one.
    if (!from.exists) return {kUnopened, ENOENT};
    if (S_ISREG(from.mode)) {
        sourceStat.st_mode = static_cast<mode_t>(from.mode);
        sourceStat.st_size = static_cast<off_t>(from.size);
    } else if (::stat(from.host.c_str(), &sourceStat) != 0) {
        return {kUnopened, ENOENT};
    }
    if (!S_ISREG(sourceStat.st_mode)) return {kUnopened, EISDIR};
    const int sourceFd = ::open(from.host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (sourceFd < 0) {
        const int err = errno;
        return isRetry(err) ? InstallResult{kInstallRetry, err} : InstallResult{kUnopened, err};
    }
    const Source source(sourceFd);

    if (to.dos.isRoot() || !to.parentExists) return {kInstallCannotCreate, ENOENT};
    // A name that the lookup found nothing under (no file, no link) needs no further look.
    const std::filesystem::path target = to.exists ? replacedFile(to.host) : to.host;
    struct stat old {};
    const bool replacing = to.exists && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && runningProgram(target)) return {kInstallFileInUse, ETXTBSY};

    TempFile temp;
    // A new file is written without a name and linked in when whole: the directory then sees one
    // new entry, as a plain copy would make, and never a half file under any name. A file that
    // replaces another goes through a named temporary file and a rename over the old one.
    const mode_t mode = replacing ? S_IRUSR | S_IWUSR : sourceStat.st_mode & 0777;
    if (replacing || temp.createUnnamed(target.parent_path(), mode) != 0)
        if (const int err = temp.create(target.parent_path(), mode)) return failure(err, kInstallCannotCreate);

    const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    std::int64_t written = 0;
    const auto wrote = [&](std::int64_t n) {
        written += n;
        if (options.progress) options.progress(written);
    };
    // The kernel's own copy first; a file system or file that does not take it is copied through a
    // buffer from where it stopped.
    bool kernel = !options.write;
    while (kernel) {
        if (cancelled()) return {kInstallCancelled, ECANCELED, written};
        const ssize_t n = ::copy_file_range(source.fd(), nullptr, temp.fd(), nullptr, kKernelBlock, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF ||
                      errno == EPERM)) {
            kernel = false;
            break;
        }
        if (n < 0) {
            InstallResult r = failure(errno, errno == EIO ? kInstallCannotReadSource : kInstallCannotCreate);
            r.bytesWritten = written;
            return r;
        }
        // Nothing at all may also be a file whose size says nothing (as those of /proc): read it.
        if (n == 0) {
            kernel = written > 0;
            break;
        }
        wrote(n);
    }
    if (!kernel) {
        std::vector<char> buffer(kBufferSize);
        for (;;) {
            if (cancelled()) return {kInstallCancelled, ECANCELED, written};
            const ssize_t n = ::read(source.fd(), buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return failure(errno, kInstallCannotReadSource);
            if (n == 0) break;
            if (const int err = writeAll(options.write, temp.fd(), buffer.data(), static_cast<std::size_t>(n)))
                return failure(err, kInstallCannotCreate);
            wrote(n);
        }
    }
    if (cancelled()) return {kInstallCancelled, ECANCELED, written};

    if (replacing) {
        // Best effort: a file we may not give away stays ours.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int owned = ::fchown(temp.fd(), old.st_uid, old.st_gid);
        }
        if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) return failure(errno, kInstallCannotCreate);
    }
    // A file that replaces another is on the disk before it takes the name, so a crash leaves one of
    // the two whole. A file system that cannot flush (EINVAL) has nothing to flush to.
    if (replacing && ::fsync(temp.fd()) != 0 && errno != EINVAL) return failure(errno, kInstallCannotCreate);
    // A cancel that came while the file was flushed still leaves the old file as it is.
    if (cancelled()) return {kInstallCancelled, ECANCELED, written};
    if (temp.unnamed()) {
        int err = temp.link(target);
        if (err == 0) {
            if ((err = temp.close()) != 0) {
                ::unlink(target.c_str());
                return failure(err, kInstallCannotCreate);
            }
            return {0, 0, written};
        }
        // Something took the name meanwhile: the file replaces it as a named one would.
        if (isInUse(err)) return {kInstallFileInUse, err};
        if (isRetry(err) || isFull(err)) return failure(err, kInstallCannotRename);
        // Links refused (a file system without them): the copy is made again, the named way.
        if (err != EEXIST) {
            TempFile::noUnnamedLinks();
            return {kInstallRetry, err};
        }
        if ((err = temp.name(target.parent_path())) != 0) return failure(err, kInstallCannotCreate);
    }
    if (const int err = temp.close()) return failure(err, kInstallCannotCreate);

    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        const int err = errno;
        if (isInUse(err)) return {kInstallFileInUse, err};
        return failure(err, kInstallCannotRename);
    }
    temp.release();

    // Make the replacing rename itself durable.
    if (replacing)
        if (const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    return {0, 0, written};
}

}  // namespace winapi
