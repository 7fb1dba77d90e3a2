#include "browser/entry_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "browser/entry_pattern.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"

namespace kvml::browser {
namespace {

enum class Kind { Skip, Directory, File };

struct Classified {
    Kind kind = Kind::Skip;
    std::int64_t size = 0;
};

std::int64_t modifiedNs(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

DirectoryStamp stampFrom(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), modifiedNs(st), true};
}

// What one directory entry is for the browser. Sizes are read only when asked for.
Classified classify(int dirFd, const dirent& e, const EntryPattern& pattern, bool wantSize) {
    const std::string_view name = e.d_name;
    // ".", ".." and hidden names; names that no DOS path can spell.
    if (name.empty() || name.front() == '.' || name.find('\\') != std::string_view::npos) return {};
    struct stat st {};
    switch (e.d_type) {
        case DT_DIR:
            return {Kind::Directory, 0};
        case DT_REG:
            if (!pattern.matches(name)) return {};
            if (!wantSize) return {Kind::File, 0};
            if (::fstatat(dirFd, e.d_name, &st, 0) == 0) return {Kind::File, static_cast<std::int64_t>(st.st_size)};
            // Gone since the directory was read: not listed. Otherwise listed without a size.
            return errno == ENOENT ? Classified{} : Classified{Kind::File, 0};
        case DT_LNK:
        case DT_UNKNOWN:
            if (::fstatat(dirFd, e.d_name, &st, 0) == 0) {
                if (S_ISDIR(st.st_mode)) return {Kind::Directory, 0};
                if (!S_ISREG(st.st_mode) || !pattern.matches(name)) return {};
                return {Kind::File, static_cast<std::int64_t>(st.st_size)};
            }
            // A dangling link is a plain file whose size cannot be read.
            if (::fstatat(dirFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
                pattern.matches(name))
                return {Kind::File, 0};
            return {};
        default:
            return {};  // devices, pipes, sockets
    }
}

// Calls onEntry(name, classified) for every entry the browser lists; false when the directory
// cannot be opened. `stamp` receives the directory's stamp, taken before the first read.
template <typename OnEntry>
bool scan(const std::filesystem::path& host, const EntryPattern& pattern, bool wantSizes, DirectoryStamp* stamp,
          OnEntry&& onEntry) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (stamp != nullptr) {
        struct stat st {};
        *stamp = ::fstat(fd, &st) == 0 ? stampFrom(st) : DirectoryStamp{};
    }
    DIR* d = ::fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return false;
    }
    while (const dirent* e = ::readdir(d)) {
        const Classified c = classify(fd, *e, pattern, wantSizes);
        if (c.kind != Kind::Skip) onEntry(std::string_view(e->d_name), c);
    }
    ::closedir(d);
    return true;
}

// Names compared as dos::DirSearch orders them: folded (dos::foldName) first, bytes second.
// Plain ASCII names, the usual case, are compared in place; a name with any other byte is
// compared through its folded form.
bool nameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            const std::u32string fa = dos::foldName(a);
            const std::u32string fb = dos::foldName(b);
            return fa != fb ? fa < fb : a < b;
        }
        const auto la = static_cast<unsigned char>(ca >= 'A' && ca <= 'Z' ? ca + ('a' - 'A') : ca);
        const auto lb = static_cast<unsigned char>(cb >= 'A' && cb <= 'Z' ? cb + ('a' - 'A') : cb);
        if (la != lb) return la < lb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Sorts records by nameLess. Each name's first 16 bytes, folded, are packed into two words that
// decide most comparisons at once; names that tie there, or hold any byte that is not ASCII
// within them (such a byte may fold to ASCII), are compared in full.
void sortByName(const std::string& names, std::vector<EntryTable::Record>& records) {
    struct Item {
        std::uint64_t key[2];
        std::uint32_t record;
        bool plain;  // the key is the folded bytes
    };
    std::vector<Item> items(records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        Item& it = items[r];
        it.key[0] = it.key[1] = 0;
        it.record = static_cast<std::uint32_t>(r);
        it.plain = true;
        const std::string_view name = std::string_view(names).substr(records[r].offset, records[r].length);
        for (std::size_t i = 0; i < 16 && i < name.size(); ++i) {
            auto c = static_cast<unsigned char>(name[i]);
            if (c >= 0x80) it.plain = false;
            if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
            it.key[i / 8] |= static_cast<std::uint64_t>(c) << (8 * (7 - i % 8));
        }
    }
    const auto nameOf = [&](const Item& it) {
        const EntryTable::Record& rec = records[it.record];
        return std::string_view(names).substr(rec.offset, rec.length);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.plain && b.plain) {
            if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
            if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
        }
        return nameLess(nameOf(a), nameOf(b));
    });
    std::vector<EntryTable::Record> sorted;
    sorted.reserve(records.size());
    for (const Item& it : items) sorted.push_back(records[it.record]);
    records = std::move(sorted);
}


// How many threads make the status calls of a directory: one for a small directory, where starting
// threads would cost more than it saves; otherwise as many as the processors this process may run
// on, at most eight (the lookups in one directory gain little past that). `threads` other than 0
// asks for that many.
std::size_t statusWorkers(std::size_t calls, int threads) {
    if (threads > 0) return static_cast<std::size_t>(threads);
    constexpr std::size_t kCallsPerThread = 2048;
    if (calls < 2 * kCallsPerThread) return 1;
    cpu_set_t set;
    CPU_ZERO(&set);
    const std::size_t processors =
        ::sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<std::size_t>(CPU_COUNT(&set)) : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(std::min(processors, calls / kCallsPerThread), 1, 8);
}

}  // namespace

std::string capitalised(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out.front() >= 'a' && out.front() <= 'z') out.front() = static_cast<char>(out.front() - ('a' - 'A'));
    return out;
}

DirectoryStamp stampOf(const std::filesystem::path& hostDirectory) {
    struct stat st {};
    if (::stat(hostDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return stampFrom(st);
}

std::int64_t countFiles(const std::filesystem::path& hostDirectory, std::string_view pattern) {
    const EntryPattern compiled(pattern);
    std::int64_t files = 0;
    const bool read = scan(hostDirectory, compiled, false, nullptr, [&](std::string_view, const Classified& c) {
        if (c.kind == Kind::File) ++files;
    });
    return read ? files : -1;
}

EntryTable EntryTable::read(std::string_view dosDirectory, std::string_view pattern, int threads,
                            const std::function<void()>& whileWaiting, std::chrono::milliseconds every) {
    if (!whileWaiting) return readNow(dosDirectory, pattern, threads);
    // The current directory is resolved here, on the caller's thread, which it belongs to.
    std::string where;
    try {
        where = dos::locate(dosDirectory).dos.text();
    } catch (const dos::BasicError&) {
        return readNow(dosDirectory, pattern, threads);
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    EntryTable table;
    std::exception_ptr failure;
    std::thread reader([&] {
        EntryTable made;
        std::exception_ptr failed;
        try {
            made = readNow(where, pattern, threads);
        } catch (...) {
            failed = std::current_exception();
        }
        std::lock_guard lock(mutex);
        table = std::move(made);
        failure = failed;
        done = true;
        finished.notify_all();
    });
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, every, [&] { return done; })) {
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    lock.unlock();
    reader.join();
    if (failure) std::rethrow_exception(failure);
    return table;
}

EntryTable EntryTable::readNow(std::string_view dosDirectory, std::string_view pattern, int threads) {
    EntryTable table;
    table.pattern_ = std::string(pattern);
    try {
        const dos::HostName where = dos::locate(dosDirectory);
        table.directory_ = where.dos.text();
        table.hostDirectory_ = where.host;
    } catch (const dos::BasicError&) {
        return table;
    }

    EntryPattern compiled(pattern);
    table.readAt_ = std::chrono::system_clock::now();
    const int fd = ::open(table.hostDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return table;
    {
        struct stat st {};
        table.stamp_ = ::fstat(fd, &st) == 0 ? stampFrom(st) : DirectoryStamp{};
    }
    DIR* d = ::fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return table;
    }

    // First the names, each with a NUL after it, so that the status calls can take them where
    // they are. Directories need no status call; a file's size and the kind of a link or of an
    // entry of unknown kind do, and those are made afterwards, spread over threads.
    struct Listed {
        Record record;
        Kind kind;
        bool resolve;  // a link or an entry of unknown kind: what it is comes with its status
    };
    std::vector<Listed> listed;
    std::size_t statusCalls = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        // ".", ".." and hidden names; names that no DOS path can spell.
        if (name.empty() || name.front() == '.' || name.find('\\') != std::string_view::npos) continue;
        Listed entry{{}, Kind::Skip, false};
        switch (e->d_type) {
            case DT_DIR:
                entry.kind = Kind::Directory;
                break;
            case DT_REG:
                if (!compiled.matches(name)) continue;
                entry.kind = Kind::File;
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                entry.resolve = true;
                break;
            default:
                continue;  // devices, pipes, sockets
        }
        // Offsets are 32-bit: a directory whose names pass 4 GiB lists what fits.
        if (table.names_.size() + name.size() + 1 > std::numeric_limits<std::uint32_t>::max()) continue;
        entry.record = {static_cast<std::uint32_t>(table.names_.size()), static_cast<std::uint32_t>(name.size()), 0};
        table.names_.append(name).push_back('\0');
        if (entry.kind != Kind::Directory) ++statusCalls;
        listed.push_back(entry);
    }

    // The status of one entry, by its name in the open directory (the kernel's lookup then starts
    // from the directory, not from the root). A link's kind and size are those of what it points
    // to; a dangling link is a plain file of unknown size.
    const auto status = [&](Listed& entry) {
        if (entry.kind == Kind::Directory) return;
        const char* name = table.names_.data() + entry.record.offset;
        struct stat st {};
        if (::fstatat(fd, name, &st, 0) == 0) {
            if (entry.resolve) {
                entry.kind = S_ISDIR(st.st_mode) ? Kind::Directory : S_ISREG(st.st_mode) ? Kind::File : Kind::Skip;
                if (entry.kind != Kind::File) return;
            }
            entry.record.size = static_cast<std::int64_t>(st.st_size);
            return;
        }
        if (!entry.resolve) {
            // Gone since the directory was read: not listed. Otherwise listed without a size.
            if (errno == ENOENT) entry.kind = Kind::Skip;
            return;
        }
        const bool dangling = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        entry.kind = dangling ? Kind::File : Kind::Skip;
    };
    const std::size_t workers = statusWorkers(statusCalls, threads);
    if (workers <= 1) {
        for (Listed& entry : listed) status(entry);
    } else {
        // In runs of entries taken in turn, so that a thread held up by a slow lookup holds up no
        // other.
        constexpr std::size_t kRun = 512;
        std::atomic<std::size_t> nextRun{0};
        const auto work = [&] {
            for (std::size_t from; (from = nextRun.fetch_add(kRun)) < listed.size();)
                for (std::size_t i = from; i < std::min(listed.size(), from + kRun); ++i) status(listed[i]);
        };
        std::vector<std::thread> helpers;
        for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(work);
        work();
        for (std::thread& helper : helpers) helper.join();
    }
    ::closedir(d);

    std::vector<Record> directories;
    std::vector<Record> files;
    for (const Listed& entry : listed) {
        if (entry.kind == Kind::Directory) {
            directories.push_back({entry.record.offset, entry.record.length, 0});
        } else if (entry.kind == Kind::File) {
            // A link's name is matched once it is known to be a file.
            if (entry.resolve && !compiled.matches(std::string_view(table.names_).substr(entry.record.offset, entry.record.length)))
                continue;
            files.push_back(entry.record);
            table.totalSize_ += entry.record.size;
        }
    }
    listed = {};

    sortByName(table.names_, directories);
    sortByName(table.names_, files);

    table.directories_ = directories.size();
    table.records_ = std::move(directories);
    table.records_.insert(table.records_.end(), files.begin(), files.end());
    table.names_.shrink_to_fit();
    return table;
}

std::string EntryTable::entry(std::size_t index) const {
    const std::string name = capitalised(this->name(index));
    return isDirectory(index) ? "\\" + name : name;
}

std::string_view EntryTable::name(std::size_t index) const {
    const Record& r = records_[index];
    return std::string_view(names_).substr(r.offset, r.length);
}

std::filesystem::path EntryTable::hostPath(std::size_t index) const { return hostDirectory_ / std::string(name(index)); }

std::size_t EntryTable::memoryBytes() const { return names_.capacity() + records_.capacity() * sizeof(Record); }

}  // namespace kvml::browser
