#include "tally.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <set>
#include <utility>
#include <string>

namespace kvgraph {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A directory still to read, and the entry its contents add to (kNone: the counted directory).
struct Work {
    std::filesystem::path directory;
    std::size_t entry = kNone;
    bool isEntry = false;  // the directory is that entry itself, not one below it
};

class Counter {
public:
    Counter(Mode mode, const CountOptions& options) : mode_(mode), options_(options) {
        if (mode_ == Mode::Directories) tally_.entries.push_back({.name = {}, .kind = Entry::Kind::FilesHere});
    }
    ~Counter() {
        if (last_) ::closedir(last_);
    }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    Tally run(const std::filesystem::path& directory) {
        std::vector<Work> pending{{directory, kNone, false}};
        while (!pending.empty() && !stopped()) {
            Work work = std::move(pending.back());
            pending.pop_back();
            read(work, pending);
        }
        if (mode_ == Mode::Directories && filesHere_ == 0) tally_.entries.erase(tally_.entries.begin());
        return std::move(tally_);
    }

private:
    bool stopped() {
        if (!tally_.cancelled && options_.cancel && options_.cancel->load(std::memory_order_relaxed))
            tally_.cancelled = true;
        return tally_.cancelled;
    }

    // Opens a directory to read. A tree may go deeper than the longest path the system takes
    // (PATH_MAX): the directory just read stays open, so that its subdirectory, the usual next one,
    // is opened from it by its name alone, and a longer path is walked in pieces.
    DIR* open(const std::filesystem::path& directory) {
        if (options_.openDirectory) return options_.openDirectory(directory);
        if (const char* name = last_ ? nameBelowLast(directory.native()) : nullptr)
            return opened(::openat(::dirfd(last_), name, kOpenFlags));
        if (directory.native().size() < kPiece) return ::opendir(directory.c_str());
        return opened(openInPieces(directory.native()));
    }

    // The name of `path` in the directory just read, when it is one there; compared as text, as
    // the paths of a deep tree are long.
    const char* nameBelowLast(const std::string& path) const {
        const std::string& last = lastPath_.native();
        std::size_t cut = last.size();
        if (path.size() <= cut || path.compare(0, cut, last) != 0) return nullptr;
        if (!last.ends_with('/')) {
            if (path[cut] != '/') return nullptr;
            ++cut;
        }
        if (cut == path.size() || path.find('/', cut) != std::string::npos) return nullptr;
        return path.c_str() + cut;
    }

    static constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    static constexpr std::size_t kPiece = 2048;  // well below PATH_MAX

    static DIR* opened(int fd) {
        if (fd < 0) return nullptr;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            const int error = errno;
            ::close(fd);
            errno = error;
        }
        return dir;
    }

    // Each piece is a run of whole names shorter than kPiece, opened from the one before.
    static int openInPieces(const std::string& path) {
        int fd = AT_FDCWD;
        std::size_t start = 0;
        while (path.size() - start >= kPiece) {
            const std::size_t slash = path.rfind('/', start + kPiece - 1);
            if (slash == std::string::npos || slash <= start) {
                if (fd != AT_FDCWD) ::close(fd);
                errno = ENAMETOOLONG;
                return -1;
            }
            const std::string piece = slash == 0 ? "/" : path.substr(start, slash - start);
            const int next = ::openat(fd, piece.c_str(), kOpenFlags);
            const int error = errno;
            if (fd != AT_FDCWD) ::close(fd);
            if (next < 0) {
                errno = error;
                return -1;
            }
            fd = next;
            start = slash + 1;
        }
        const int last = ::openat(fd, path.c_str() + start, kOpenFlags);
        const int error = errno;
        if (fd != AT_FDCWD) ::close(fd);
        errno = error;
        return last;
    }

    // The directory just read is kept open for its subdirectories.
    void keep(DIR* dir, const std::filesystem::path& directory) {
        if (last_) ::closedir(last_);
        last_ = dir;
        lastPath_ = directory;
    }

    void read(const Work& work, std::vector<Work>& pending) {
        DIR* dir = open(work.directory);
        if (!dir) {
            // A subdirectory that went away since its directory was listed is passed over, as a
            // file that went away is.
            if (errno != ENOENT || work.entry == kNone) noteUnreadable(work, false);
            return;
        }
        const int fd = ::dirfd(dir);
        bool complete = true;
        for (;;) {
            errno = 0;
            const dirent* item = ::readdir(dir);
            if (!item) {
                if (errno != 0) complete = false;
                break;
            }
            const std::string_view name = item->d_name;
            if (name == "." || name == "..") continue;
            if (stopped()) break;
            struct stat info {};
            // Not following links: a link is counted as itself. An entry that went away since the
            // listing is passed over; one that is there but cannot be looked at (a directory that
            // may be listed but not searched) leaves the directory not completely read.
            if (::fstatat(fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) complete = false;
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                if (work.entry == kNone && mode_ == Mode::Files) continue;
                ++tally_.counts.directories;
                std::size_t entry = work.entry;
                bool isEntry = false;
                if (entry == kNone) {
                    tally_.entries.push_back({.name = std::string(name), .kind = Entry::Kind::Directory});
                    entry = tally_.entries.size() - 1;
                    isEntry = true;
                }
                pending.push_back({work.directory / item->d_name, entry, isEntry});
            } else {
                const auto bytes = static_cast<std::uint64_t>(info.st_size);
                // st_blocks counts 512-byte units whatever the file system's block size. A file
                // with several names takes its blocks once: under the first name met, as du has it.
                const bool again = info.st_nlink > 1 && !linked_.insert({info.st_dev, info.st_ino}).second;
                const auto disk = again ? 0u : static_cast<std::uint64_t>(info.st_blocks) * 512u;
                ++tally_.counts.files;
                tally_.counts.bytes += bytes;
                tally_.counts.disk += disk;
                if (work.entry != kNone) {
                    tally_.entries[work.entry].bytes += bytes;
                    tally_.entries[work.entry].disk += disk;
                } else if (mode_ == Mode::Files) {
                    tally_.entries.push_back(
                        {.name = std::string(name), .kind = Entry::Kind::File, .bytes = bytes, .disk = disk});
                } else {
                    tally_.entries.front().bytes += bytes;
                    tally_.entries.front().disk += disk;
                    ++filesHere_;
                }
            }
            if (options_.progress) options_.progress(tally_.counts);
        }
        if (!complete) noteUnreadable(work, true);
        if (options_.openDirectory)
            ::closedir(dir);
        else
            keep(dir, work.directory);
    }

    // `partly`: the directory was listed, but not all of it could be read. The counted directory
    // then keeps what was read.
    void noteUnreadable(const Work& work, bool partly) {
        ++tally_.counts.unreadable;
        if (work.entry == kNone) {
            if (!partly) tally_.rootUnreadable = true;
        } else if (work.isEntry) {
            tally_.entries[work.entry].unreadable = true;
        } else {
            ++tally_.entries[work.entry].unreadableBelow;
        }
    }

    Mode mode_;
    const CountOptions& options_;
    Tally tally_;
    std::uint64_t filesHere_ = 0;
    DIR* last_ = nullptr;
    std::filesystem::path lastPath_;
    std::set<std::pair<dev_t, ino_t>> linked_;  // files with several names met so far
};

}  // namespace

Tally count(const std::filesystem::path& directory, Mode mode, const CountOptions& options) {
    return Counter(mode, options).run(directory);
}

}  // namespace kvgraph
