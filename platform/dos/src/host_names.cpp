#include "dos/host_names.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "dos/error.h"
#include "dos/name_fold.h"

namespace dos {
namespace {

bool entryExists(const std::filesystem::path& p, struct stat& st) {
    return ::lstat(p.c_str(), &st) == 0;
}

bool isDirectory(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entries of a directory by their folded names, kept up to date by the kernel's notices of
// every change (inotify), so that looking a missing name up in a large directory, once for every
// file that a copy writes there, does not read the whole directory each time. A directory is read
// again only when the notices overflowed or its watch went away.
class FoldedNames {
public:
    FoldedNames() : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FoldedNames() {
        if (notices_ >= 0) ::close(notices_);
    }
    FoldedNames(const FoldedNames&) = delete;
    FoldedNames& operator=(const FoldedNames&) = delete;

    // The smallest name of `dir` that folds to `name`'s fold; empty when there is none. `seen` is
    // the directory's own entry as the caller just looked at it, when it is no link.
    std::string variant(const std::filesystem::path& dir, const std::string& name, const struct stat* seen) {
        const std::lock_guard lock(mutex_);
        const std::u32string wanted = foldName(name);
        if (notices_ < 0) return scanFor(dir, wanted);
        drain();
        Directory* cached = find(dir, seen);
        if (cached == nullptr) cached = load(dir);
        if (cached == nullptr) return scanFor(dir, wanted);
        const auto found = cached->names.find(wanted);
        return found == cached->names.end() || found->second.empty() ? std::string() : *found->second.begin();
    }

private:
    struct Directory {
        std::filesystem::path path;
        int watch = -1;
        std::map<std::u32string, std::set<std::string>> names;
        std::uint64_t used = 0;
        dev_t device = 0;
        ino_t inode = 0;
    };
    static constexpr std::size_t kDirectories = 4;
    static constexpr std::uint32_t kChanges =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

    static std::string scanFor(const std::filesystem::path& dir, const std::u32string& wanted) {
        DIR* d = ::opendir(dir.c_str());
        if (d == nullptr) return {};
        std::string best;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view candidate = e->d_name;
            if (candidate == "." || candidate == "..") continue;
            if (foldName(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
        }
        ::closedir(d);
        return best;
    }

    Directory* find(const std::filesystem::path& dir, const struct stat* seen) {
        for (Directory& each : directories_)
            if (each.watch >= 0 && each.path == dir) {
                // The same name may reach another directory now (a link changed): read that one.
                struct stat st {};
                if (seen != nullptr) st = *seen;
                if ((seen == nullptr && ::stat(dir.c_str(), &st) != 0) || st.st_dev != each.device ||
                    st.st_ino != each.inode) {
                    forget(each);
                    return nullptr;
                }
                each.used = ++clock_;
                return &each;
            }
        return nullptr;
    }

    void forget(Directory& each) {
        if (each.watch >= 0) ::inotify_rm_watch(notices_, each.watch);
        each = Directory();
    }

    Directory* load(const std::filesystem::path& dir) {
        Directory* slot = &directories_[0];
        for (Directory& each : directories_)
            if (each.used < slot->used) slot = &each;
        forget(*slot);
        // Watched before it is read: a change while it is read comes as a notice too.
        const int watch = ::inotify_add_watch(notices_, dir.c_str(), kChanges | IN_ONLYDIR);
        if (watch < 0) return nullptr;
        for (Directory& each : directories_)
            if (each.watch == watch) forget(each);  // the same directory under another name
        DIR* d = ::opendir(dir.c_str());
        struct stat st {};
        if (d == nullptr || ::fstat(::dirfd(d), &st) != 0) {
            if (d != nullptr) ::closedir(d);
            ::inotify_rm_watch(notices_, watch);
            return nullptr;
        }
        slot->device = st.st_dev;
        slot->inode = st.st_ino;
        slot->path = dir;
        slot->watch = watch;
        slot->used = ++clock_;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view candidate = e->d_name;
            if (candidate != "." && candidate != "..") slot->names[foldName(candidate)].insert(std::string(candidate));
        }
        ::closedir(d);
        return slot;
    }

    // Applies every notice the kernel holds.
    void drain() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(notices_, buffer, sizeof buffer);
            if (n <= 0) return;
            // A read that left room for the longest notice took all there were.
            const bool all = static_cast<std::size_t>(n) <= sizeof buffer - sizeof(inotify_event) - NAME_MAX - 1;
            for (const char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                p += sizeof(inotify_event) + event->len;
                if (event->mask & IN_Q_OVERFLOW) {
                    for (Directory& each : directories_) forget(each);
                    continue;
                }
                for (Directory& each : directories_) {
                    if (each.watch != event->wd) continue;
                    if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                        forget(each);
                        break;
                    }
                    if (event->len == 0) break;
                    const std::string name(event->name);
                    auto& same = each.names[foldName(name)];
                    if (event->mask & (IN_CREATE | IN_MOVED_TO)) same.insert(name);
                    else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) same.erase(name);
                    break;
                }
            }
            if (all) return;
        }
    }

    std::mutex mutex_;
    int notices_;
    std::array<Directory, kDirectories> directories_{};
    std::uint64_t clock_ = 0;
};

std::string caseVariant(const std::filesystem::path& dir, const std::string& name, const struct stat* seen) {
    static FoldedNames names;
    return names.variant(dir, name, seen);
}

// How many leading components of `path` are `root`'s; -1 when `root` does not hold `path`.
int depthIn(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    int depth = 0;
    for (const auto& part : root) {
        if (part.empty()) continue;  // the empty name after a trailing separator
        // Whole components are compared, so "/mnt/d" does not hold "/mnt/data".
        if (p == path.end() || *p != part) return -1;
        ++p;
        ++depth;
    }
    return depth;
}

}  // namespace

std::string caseVariantIn(const std::filesystem::path& dir, const std::string& name, const struct stat* seen) {
    return caseVariant(dir, name, seen);
}

HostName lookUp(const DosPath& path, const DriveMap& drives) {
    const auto root = drives.root(path.drive);
    if (!root) throw BasicError(errPathNotFound);
    HostName out;
    out.host = *root;
    out.dos.drive = path.drive;
    // The entry reached so far as it was looked at, when it is a directory (the drive's root, or a
    // directory itself and not a link to one): then it needs no second look to hold the next name.
    struct stat seen {};
    bool found = ::stat(out.host.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode);
    out.exists = found;
    out.parentExists = true;
    bool directory = found;
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        const std::string& given = path.names[i];
        const bool last = i + 1 == path.names.size();
        if (last) out.parentExists = found && (directory || isDirectory(out.host));
        std::string name = given;
        const struct stat parent = seen;
        const bool parentSeen = directory;
        directory = false;
        if (found && entryExists(out.host / given, seen)) {
            directory = S_ISDIR(seen.st_mode);
            if (last) {
                out.mode = seen.st_mode;
                out.size = seen.st_size;
            }
        } else if (found) {
            name = caseVariant(out.host, given, parentSeen ? &parent : nullptr);
            if (name.empty()) {
                name = given;
                found = false;
            }
        }
        out.host /= name;
        out.dos.names.push_back(name);
    }
    if (!path.names.empty()) out.exists = found;
    return out;
}

std::optional<DosPath> dosPathOf(const std::filesystem::path& host, const DriveMap& drives) {
    std::error_code ec;
    std::filesystem::path p = host.is_absolute() ? host : std::filesystem::current_path(ec) / host;
    if (ec) return std::nullopt;
    p = p.lexically_normal();

    char bestLetter = 0;
    int bestDepth = -1;
    for (const char letter : drives.letters()) {
        const auto root = *drives.root(letter);
        int depth = depthIn(p, root);
        // A root may be configured through a symbolic link while the host path is already
        // resolved, so both forms of the root are tried.
        const auto real = std::filesystem::weakly_canonical(root, ec);
        if (!ec) depth = std::max(depth, depthIn(p, real));
        // With C at /home/u and Z at /, the path /home/u/x scores 3 for C and 1 for Z, and becomes
        // C:\x. On a tie the first letter stays.
        if (depth > bestDepth) bestDepth = depth, bestLetter = letter;
    }
    if (bestDepth < 0) return std::nullopt;

    DosPath out;
    out.drive = bestLetter;
    int skip = bestDepth;
    for (const auto& part : p) {
        if (skip > 0) {
            --skip;
            continue;
        }
        const std::string name = part.string();
        if (name.empty()) continue;
        // A backslash inside a host name would read as a separator, so such a path has no DOS
        // form.
        if (name.find('\\') != std::string::npos) return std::nullopt;
        out.names.push_back(name);
    }
    return out;
}

}  // namespace dos
