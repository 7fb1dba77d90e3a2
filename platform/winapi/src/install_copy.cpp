#include "winapi/install_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/host_names.h"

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

// Gives the unnamed file `fd` the name `name` (relative to the directory `dir`, or AT_FDCWD),
// which must not exist: 0 or the errno (EEXIST when something took the name meanwhile).
int linkUnnamed(int fd, int dir, const char* name) {
    // Straight from the descriptor where the system allows it (it asks for a capability, or a
    // newer kernel); through its name in /proc otherwise, from then on.
    static std::atomic<bool> direct{true};
    if (direct.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
        direct.store(false, std::memory_order_relaxed);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), dir, name, AT_SYMLINK_FOLLOW) != 0) return errno;
    return 0;
}

// Whether unnamed files can be made here at all (their links go through /proc where the system
// asks for a capability), and whether a file system has refused to link them.
bool procFds() {
    static const bool present = ::access("/proc/self/fd", X_OK) == 0;
    return present;
}
std::atomic<bool> unnamedLinks{true};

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
        if (!procFds() || !unnamedLinks.load(std::memory_order_relaxed)) return EOPNOTSUPP;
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
    int link(const std::filesystem::path& target) { return linkUnnamed(fd_, AT_FDCWD, target.c_str()); }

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

// Copies the bytes of `from` (from where it stands to its end) to `to`, counting them in
// `written` and reporting them to options.progress; a completed copy is ok(). `cancelled()` is
// asked between blocks.
template <class Stopped>
InstallResult copyBytes(int from, int to, const InstallOptions& options, std::int64_t& written, Stopped cancelled) {
    const auto wrote = [&](std::int64_t n) {
        written += n;
        if (options.progress) options.progress(written);
    };
    // The kernel's own copy first; a file system or file that does not take it is copied through a
    // buffer from where it stopped.
    bool kernel = !options.write;
    while (kernel) {
        if (cancelled()) return {kInstallCancelled, ECANCELED, written};
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kKernelBlock, 0);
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
            const ssize_t n = ::read(from, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return failure(errno, kInstallCannotReadSource);
            if (n == 0) break;
            if (const int err = writeAll(options.write, to, buffer.data(), static_cast<std::size_t>(n)))
                return failure(err, kInstallCannotCreate);
            wrote(n);
        }
    }
    return {};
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
    // Never waits on a FIFO put in the file's place since the look: what was opened must be a file.
    const int sourceFd = ::open(from.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (sourceFd < 0) {
        const int err = errno;
        return isRetry(err) ? InstallResult{kInstallRetry, err} : InstallResult{kUnopened, err};
    }
    if (struct stat opened {}; ::fstat(sourceFd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(sourceFd);
        return {kUnopened, EISDIR};
    } else {
        sourceStat = opened;
    }
    const Source source(sourceFd);

    if (to.dos.isRoot() || !to.parentExists) return {kInstallCannotCreate, ENOENT};
    // A name that the lookup found nothing under (no file, no link) needs no further look.
    const std::filesystem::path target = to.exists ? replacedFile(to.host) : to.host;
    struct stat old {};
    const bool replacing = to.exists && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && runningProgram(target)) return {kInstallFileInUse, ETXTBSY};
    // A read-only file (no write permission at all, or none for us) is write-protected: it is not
    // replaced, though the directory would let a new file take its name.
    if (replacing && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0))
        return {kInstallCannotCreate, EACCES};

    TempFile temp;
    // A new file is written without a name and linked in when whole: the directory then sees one
    // new entry, as a plain copy would make, and never a half file under any name. A file that
    // replaces another goes through a named temporary file and a rename over the old one.
    const mode_t mode = replacing ? S_IRUSR | S_IWUSR : sourceStat.st_mode & 0777;
    if (replacing || temp.createUnnamed(target.parent_path(), mode) != 0)
        if (const int err = temp.create(target.parent_path(), mode)) return failure(err, kInstallCannotCreate);

    const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    std::int64_t written = 0;
    if (const InstallResult r = copyBytes(source.fd(), temp.fd(), options, written, cancelled); !r.ok()) return r;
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

// ---- runs of new copies ----

namespace {

// A name that lookUp takes as one name of its own, as it is.
bool plainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("\\/\0", 3)) == std::string_view::npos;
}

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes it: 0 or the errno of close.
    int close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

// A directory of the run as installFile finds a file in it, looked up once.
struct RunDirectory {
    // A name on the way that was found in another case: `given` is not in `parent`, and `found`
    // is the entry the lookup takes for it there.
    struct OtherCase {
        std::filesystem::path parent;
        std::string given;
        std::string found;
    };
    std::string given;    // as the items name it
    bool usable = false;  // found, a directory: its files go the quick way
    Fd fd;                // the directory itself (O_PATH)
    std::filesystem::path host;
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<OtherCase> otherCases;

    // Whether the lookup would find this directory again: its host path still leads to it, and
    // every name found in another case would be found so again (no entry of the given name, and
    // no other entry before it). The directory's own entry in `seen`.
    bool current(struct stat& seen) const {
        if (::stat(host.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_dev != device ||
            seen.st_ino != inode)
            return false;
        for (const OtherCase& each : otherCases) {
            struct stat st {};
            if (::lstat((each.parent / each.given).c_str(), &st) == 0 || errno != ENOENT) return false;
            std::string variant;
            if (!basic::resumeNext([&] { variant = dos::caseVariantIn(each.parent, each.given, nullptr); }) ||
                variant != each.found)
                return false;
        }
        return true;
    }
};

RunDirectory lookUpDirectory(std::string_view given) {
    RunDirectory out;
    out.given = std::string(given);
    if (given.empty()) return out;
    basic::resumeNext([&] {
        // The directory that installFile's own lookup of a file in it goes through.
        dos::DosPath path = dos::fullPath(joined(given, "x"));
        path.names.pop_back();
        const dos::HostName found = dos::lookUp(path, dos::drives());
        if (!found.exists || found.dos.names.size() != path.names.size()) return;
        std::filesystem::path parent = *dos::drives().root(path.drive);
        for (std::size_t i = 0; i < path.names.size(); ++i) {
            if (found.dos.names[i] != path.names[i])
                out.otherCases.push_back({parent, path.names[i], found.dos.names[i]});
            parent /= found.dos.names[i];
        }
        Fd fd(::open(found.host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0) return;
        out.fd = std::move(fd);
        out.host = found.host;
        out.device = st.st_dev;
        out.inode = st.st_ino;
        out.usable = true;
    });
    return out;
}

}  // namespace

struct InstallRun::Directories {
    std::deque<RunDirectory> list;  // a deque: what of() gave stays where it is

    const RunDirectory& of(std::string_view given) {
        for (const RunDirectory& each : list)
            if (each.given == given) return each;
        list.push_back(lookUpDirectory(given));
        return list.back();
    }
};

namespace {

// The largest file a run copies itself.
constexpr off_t kRunFileLimit = off_t{1} << 20;

// One file on its way: read into an unnamed file beside its destination.
struct Staged {
    enum class State { Ready, Other, Cancelled };
    State state = State::Other;
    Fd file;
    std::int64_t bytes = 0;
};

// Reads the item's source into an unnamed file in its destination directory, as installFile
// would for a new file; `dropped` or the cancel stops it. `progress` gets the bytes written so far.
Staged stage(const InstallItem& item, const RunDirectory& from, const RunDirectory& to,
             const std::atomic<bool>* cancel, const std::atomic<bool>& dropped,
             const std::function<void(std::int64_t)>& progress) {
    Staged out;
    if (!plainName(item.sourceName) || !plainName(item.destinationName)) return out;
    if (!procFds() || !unnamedLinks.load(std::memory_order_relaxed)) return out;
    struct stat seen {};
    if (!from.usable || !to.usable || !from.current(seen)) return out;
    const std::string sourceName(item.sourceName);
    // A file under its exact name, or a link there to a file, as installFile takes it.
    struct stat source {};
    if (::fstatat(from.fd.get(), sourceName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) return out;
    if (S_ISLNK(source.st_mode) && ::fstatat(from.fd.get(), sourceName.c_str(), &source, 0) != 0) return out;
    if (!S_ISREG(source.st_mode)) return out;
    // A large file goes through installFile, with its own lines in the progress window while it
    // is copied.
    if (source.st_size > kRunFileLimit) return out;
    const Fd in(::openat(from.fd.get(), sourceName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in || ::fstat(in.get(), &source) != 0 || !S_ISREG(source.st_mode) || source.st_size > kRunFileLimit) return out;
    // The destination name is looked at only when the file's turn comes: a look now would wait
    // for the directory while the file before it is linked there.
    Fd file(::openat(to.fd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC | O_NOCTTY, source.st_mode & 0777));
    if (!file) return out;
    InstallOptions options;
    options.progress = progress;
    const auto stopped = [&] {
        return dropped.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed));
    };
    const InstallResult r = copyBytes(in.get(), file.get(), options, out.bytes, stopped);
    if (r.flags & kInstallCancelled) out.state = Staged::State::Cancelled;
    if (!r.ok()) return out;
    out.file = std::move(file);
    out.state = Staged::State::Ready;
    return out;
}

// Links a staged file in under its destination name when that is still a new name there: true,
// or false with nothing changed.
bool commit(const InstallItem& item, const RunDirectory& to, Staged& staged) {
    struct stat seen {};
    if (!to.current(seen)) return false;
    const std::string name(item.destinationName);
    struct stat st {};
    if (::fstatat(to.fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
    bool variant = false;
    basic::resumeNext([&] { variant = !dos::caseVariantIn(to.host, name, &seen).empty(); },
                      [&](int) { variant = true; });
    if (variant) return false;
    if (const int err = linkUnnamed(staged.file.get(), to.fd.get(), name.c_str())) {
        // A file system that makes such files but does not link them: installFile names them.
        if (err != EEXIST && !isRetry(err) && !isFull(err) && !isInUse(err))
            unnamedLinks.store(false, std::memory_order_relaxed);
        return false;
    }
    if (staged.file.close() != 0) {
        ::unlinkat(to.fd.get(), name.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace

InstallRun::InstallRun() : directories_(std::make_unique<Directories>()) {}
InstallRun::~InstallRun() = default;

namespace {

// How many files may be read ahead of the one whose turn it is, and by how many threads: two
// readers keep ahead of the linking even when the system holds one of them up for a moment (a
// third only contends with them in the file system).
constexpr std::size_t kAhead = 8;
constexpr int kReaders = 2;
constexpr std::size_t kStopped = SIZE_MAX;
// How long a wait spins before it sleeps.
constexpr int kSpinMicros = 50;

// Waits until `value` holds `wanted` or kStopped. It spins for a while first: the other side is
// mostly a file's few system calls away, and a thread that sleeps on every file is woken on the
// waker's processor, where the two then take turns instead of working side by side.
std::size_t awaitValue(const std::atomic<std::size_t>& value, std::size_t wanted) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicros);
    for (int spin = 1;; ++spin) {
        const std::size_t now = value.load(std::memory_order_acquire);
        if (now == wanted || now == kStopped) return now;
        if (spin % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
    for (;;) {
        const std::size_t now = value.load(std::memory_order_acquire);
        if (now == wanted || now == kStopped) return now;
        value.wait(now, std::memory_order_acquire);
    }
}

void publish(std::atomic<std::size_t>& value, std::size_t to) {
    value.store(to, std::memory_order_release);
    value.notify_all();
}

// A place for one file read ahead. Item i uses slot i % kAhead once `turn` is i; `ready` becomes
// i + 1 when it is staged.
struct Slot {
    std::atomic<std::size_t> turn{0};
    std::atomic<std::size_t> ready{0};
    std::atomic<std::int64_t> written{0};
    Staged staged;
};

}  // namespace

InstallRunResult InstallRun::copyNew(std::span<const InstallItem> items, const InstallRunOptions& options) {
    // The directories are looked up afresh for each call: the current directories may have moved.
    directories_->list.clear();
    InstallRunResult result;
    const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    std::array<Slot, kAhead> slots;
    for (std::size_t j = 0; j < kAhead; ++j) slots[j].turn.store(j);
    std::atomic<std::size_t> claimed{0};
    std::atomic<std::size_t> head{0};   // the item whose turn it is
    std::atomic<std::int64_t> done{0};  // the bytes of the items before it
    std::atomic<bool> dropped{false};   // the run is over: what is being read ahead is not wanted
    std::mutex directoriesLock;
    const auto directory = [&](std::string_view given) -> const RunDirectory& {
        const std::lock_guard lock(directoriesLock);
        return directories_->of(given);
    };
    const auto stageItem = [&](std::size_t i, Slot& slot) {
        slot.written.store(0, std::memory_order_relaxed);
        const std::function<void(std::int64_t)> progress = [&, i](std::int64_t written) {
            slot.written.store(written, std::memory_order_relaxed);
            // Only the file whose turn it is shows: the bytes of those after it may yet be dropped.
            if (options.progress && head.load(std::memory_order_acquire) == i)
                options.progress(done.load(std::memory_order_relaxed) + written);
        };
        try {
            const InstallItem& item = items[i];
            slot.staged = stage(item, directory(item.sourceDirectory), directory(item.destinationDirectory),
                                options.cancel, dropped, progress);
        } catch (...) {
            slot.staged = Staged();
        }
    };

    // Readers take the items in the order they come, each into its slot once the slot is free.
    const auto read = [&] {
        for (;;) {
            const std::size_t i = claimed.fetch_add(1, std::memory_order_relaxed);
            if (i >= items.size()) return;
            Slot& slot = slots[i % kAhead];
            if (awaitValue(slot.turn, i) == kStopped) return;
            stageItem(i, slot);
            publish(slot.ready, i + 1);
        }
    };
    std::vector<std::thread> readers;
    const auto stopReaders = [&] {
        dropped.store(true, std::memory_order_relaxed);
        for (Slot& slot : slots) publish(slot.turn, kStopped);
        for (std::thread& reader : readers) reader.join();
        readers.clear();
    };
    try {
        for (int r = 0; r < kReaders; ++r) readers.emplace_back(read);
    } catch (...) {
        // No thread to spare: the files are read here, one at a time.
        stopReaders();
        dropped.store(false, std::memory_order_relaxed);
    }
    const bool ahead = !readers.empty();
    struct Finally {
        const decltype(stopReaders)& stop;
        ~Finally() { stop(); }
    } finally{stopReaders};

    const auto copyInTurn = [&] {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (cancelled()) {
                result.stop = InstallRunResult::Stop::Cancelled;
                return;
            }
            if (std::chrono::steady_clock::now() >= options.until) {
                result.stop = InstallRunResult::Stop::Time;
                return;
            }
            Slot& slot = slots[i % kAhead];
            if (ahead)
                awaitValue(slot.ready, i + 1);
            else
                stageItem(i, slot);
            Staged staged = std::move(slot.staged);
            if (staged.state == Staged::State::Cancelled || (staged.state == Staged::State::Ready && cancelled())) {
                result.stop = InstallRunResult::Stop::Cancelled;
                return;
            }
            if (staged.state != Staged::State::Ready ||
                !commit(items[i], directory(items[i].destinationDirectory), staged)) {
                result.stop = InstallRunResult::Stop::Other;
                return;
            }
            result.bytes.push_back(staged.bytes);
            done.fetch_add(staged.bytes, std::memory_order_relaxed);
            head.store(i + 1, std::memory_order_release);
            // The next file may have been read in part already: its bytes so far show now.
            if (options.progress) {
                const std::int64_t next =
                    i + 1 < items.size() ? slots[(i + 1) % kAhead].written.load(std::memory_order_relaxed) : 0;
                options.progress(done.load(std::memory_order_relaxed) + next);
            }
            if (ahead) {
                slot.written.store(0, std::memory_order_relaxed);
                publish(slot.turn, i + kAhead);
            }
        }
    };
    try {
        copyInTurn();
    } catch (...) {
        // What was linked stays reported; the rest goes through installFile.
        result.stop = InstallRunResult::Stop::Other;
    }
    return result;
}

}  // namespace winapi
