#include "tally.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>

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

    DIR* open(const std::filesystem::path& directory) const {
        if (options_.openDirectory) return options_.openDirectory(directory);
        return ::opendir(directory.c_str());
    }

    void read(const Work& work, std::vector<Work>& pending) {
        DIR* dir = open(work.directory);
        if (!dir) {
            noteUnreadable(work);
            return;
        }
        const int fd = ::dirfd(dir);
        for (;;) {
            errno = 0;
            const dirent* item = ::readdir(dir);
            if (!item) {
                if (errno != 0) noteUnreadable(work);
                break;
            }
            const std::string_view name = item->d_name;
            if (name == "." || name == "..") continue;
            if (stopped()) break;
            struct stat info {};
            // Not following links: a link is counted as itself. An entry that went away since the
            // listing is passed over.
            if (::fstatat(fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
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
                ++tally_.counts.files;
                tally_.counts.bytes += bytes;
                if (work.entry != kNone) {
                    tally_.entries[work.entry].bytes += bytes;
                } else if (mode_ == Mode::Files) {
                    tally_.entries.push_back({.name = std::string(name), .kind = Entry::Kind::File, .bytes = bytes});
                } else {
                    tally_.entries.front().bytes += bytes;
                    ++filesHere_;
                }
            }
            if (options_.progress) options_.progress(tally_.counts);
        }
        ::closedir(dir);
    }

    void noteUnreadable(const Work& work) {
        ++tally_.counts.unreadable;
        if (work.entry == kNone)
            tally_.rootUnreadable = true;
        else if (work.isEntry)
            tally_.entries[work.entry].unreadable = true;
        else
            ++tally_.entries[work.entry].unreadableBelow;
    }

    Mode mode_;
    const CountOptions& options_;
    Tally tally_;
    std::uint64_t filesHere_ = 0;
};

}  // namespace

Tally count(const std::filesystem::path& directory, Mode mode, const CountOptions& options) {
    return Counter(mode, options).run(directory);
}

}  // namespace kvgraph
