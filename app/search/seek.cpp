#include "search/seek.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "basic/data_file_writer.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"
#include "dos/path_rules.h"
#include "dos/wildcard.h"
#include "links/hyperlinks.h"

namespace kvml::search {
namespace {

// Indexed by the value of Group, so the rows must stay in the order of that enum.
constexpr std::array<std::string_view, kGroupCount> kGroupPatterns{
    "*.ex?;*.co?;",
    "*.tx?;*.do?;*.me;*.;*.wri;",
    "*.zip;*.ar?;*.lz$;*.tan;*.zoo;*.pak;*.sit;",
    "*.bmp;*.jpg;*.pic;*.?if;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal;",
    "*.wav;*.voc;*.rol;*.cmf;*.mid;*.mod;",
    "*.avi;*.mpg;*.fli;*.mov;",
};

// Names in the order the directory and file lists show them: without regard to case.
void sortByName(std::vector<std::string>& names) {
    // The folded key is made once per name instead of at each comparison. Names with equal keys,
    // such as "A" and "a", are ordered by their own bytes, so the result does not depend on the
    // order readdir gave.
    std::vector<std::pair<std::u32string, std::string>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast here: foldName has read the name before the pair takes it over.
    for (std::string& name : names) keyed.emplace_back(dos::foldName(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [key, name] : keyed) names.push_back(std::move(name));
}

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Directories kept open for their subdirectories at most; past it a subdirectory is opened from
// the starting directory by its path, in pieces each well below the longest path the system takes.
constexpr int kKeptOpen = 256;
constexpr std::size_t kPiece = 2048;
// Directories read and not yet reached by the results at most, before the readers wait.
constexpr std::size_t kReadAhead = 4096;

// A directory of the tree: read by one of the readers, then reached by the results.
struct Node {
    enum class State { Pending, Reading, Read, PassedOver };

    Node(Node* up, std::string named) : parent(up), name(std::move(named)) {}
    ~Node() {
        if (fd >= 0) ::close(fd);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node* parent;
    std::string name;  // in the parent; the DOS path for the starting directory
    std::atomic<State> state{State::Pending};
    int error = 0;  // errno of a directory passed over
    // Once read: its subdirectories in the order of the results (from the last name to the
    // first), its matching files in name order, and, while some subdirectory has not been opened
    // yet, its descriptor.
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::string> files;
    int fd = -1;
    std::atomic<std::size_t> unopened{0};
};

// Frees a tree without going as deep as it is.
void release(std::unique_ptr<Node> root) {
    std::vector<std::unique_ptr<Node>> left;
    if (root) left.push_back(std::move(root));
    while (!left.empty()) {
        std::unique_ptr<Node> node = std::move(left.back());
        left.pop_back();
        for (auto& child : node->children)
            if (child) left.push_back(std::move(child));
    }
}

std::size_t availableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

class Walk {
public:
    Walk(std::string_view pattern, const SearchHooks& hooks) : patterns_(pattern), hooks_(hooks) {}
    ~Walk() { stopReaders(); }

    void run(const std::string& host, const std::string& dosPath) {
        root_ = std::make_unique<Node>(nullptr, dosPath);
        rootFd_ = ::open(host.c_str(), kOpenFlags);
        if (rootFd_ < 0) {
            // Unreadable or missing: passed over.
            if (errno != EACCES && errno != EPERM && errno != ENOENT && errno != ENOTDIR) fail(errno);
            return;
        }
        std::size_t readers = hooks_.threads > 0 ? static_cast<std::size_t>(hooks_.threads) : availableProcessors();
        readers = std::min<std::size_t>(readers, 8);
        if (readers > 1) {
            pending_.push_back(root_.get());
            for (std::size_t r = 0; r < readers; ++r) readers_.emplace_back([this] { readLoop(); });
        }
        results();
        stopReaders();
        release(std::move(root_));
    }

    SearchOutcome outcome;

private:
    using Clock = std::chrono::steady_clock;

    bool fail(int error) {
        outcome.end = SearchEnd::Failed;
        outcome.message = dos::errorText(dos::errorFromErrno(error, dos::Missing::Path));
        return false;
    }

    bool ask() {
        lastAsked_ = Clock::now();
        if (!hooks_.keepGoing || hooks_.keepGoing()) return true;
        outcome.end = SearchEnd::Cancelled;
        return false;
    }
    // Asks again when the time has come (always, when asking before each directory).
    bool askInTurn(bool directory) {
        if (hooks_.every.count() == 0) return !directory || ask();
        return Clock::now() - lastAsked_ < hooks_.every || ask();
    }

    // ---- reading, on the readers' threads (or the caller's, for one reader) ----

    // Opens a directory: from its parent's descriptor when the parent keeps it, otherwise from
    // the starting directory by its path in pieces.
    int open(Node& node) {
        if (node.parent == nullptr) return ::dup(rootFd_);
        Node& parent = *node.parent;
        int fd;
        if (parent.fd >= 0) {
            fd = ::openat(parent.fd, node.name.c_str(), kOpenFlags);
        } else {
            std::vector<const std::string*> names;
            for (const Node* up = &node; up->parent != nullptr; up = up->parent) names.push_back(&up->name);
            fd = rootFd_;
            std::string piece;
            for (auto name = names.rbegin(); name != names.rend();) {
                piece.clear();
                do {
                    if (!piece.empty()) piece.push_back('/');
                    piece += **name;
                    ++name;
                } while (name != names.rend() && piece.size() + (*name)->size() + 1 < kPiece);
                const int next = ::openat(fd, piece.c_str(), kOpenFlags);
                const int error = errno;
                if (fd != rootFd_) ::close(fd);
                errno = error;
                fd = next;
                if (fd < 0) break;
            }
        }
        const int error = errno;
        // The parent's descriptor goes once every subdirectory has been opened.
        if (parent.unopened.fetch_sub(1) == 1 && parent.fd >= 0) {
            ::close(parent.fd);
            parent.fd = -1;
            --keptOpen_;
        }
        errno = error;
        return fd;
    }

    // Reads one directory: its subdirectories and the files that match `patterns` (each reader
    // has its own: matching uses them as scratch space), sorted; false when it is passed over.
    bool read(Node& node, dos::PatternList& patterns) {
        const int fd = open(node);
        if (fd < 0) {
            node.error = errno;
            return false;
        }
        DIR* dir = ::fdopendir(fd);
        if (dir == nullptr) {
            node.error = errno;
            ::close(fd);
            return false;
        }
        std::vector<std::string> subdirectories;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(dir);
            if (entry == nullptr) {
                node.error = errno;
                break;
            }
            const std::string_view name(entry->d_name);
            // Hidden entries are not listed, and a name holding a "\" has no DOS path.
            if (name.starts_with('.') || name.find('\\') != std::string_view::npos) continue;
            unsigned char type = entry->d_type;
            struct stat info {};
            if (type == DT_UNKNOWN) {
                if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            // A link counts as the file it points to; a link to a directory is not entered, and a
            // dangling link is no file.
            if (type == DT_LNK) {
                if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
                type = DT_REG;
            }
            if (type == DT_DIR)
                subdirectories.emplace_back(name);
            else if (type == DT_REG && patterns.matches(name))
                node.files.emplace_back(name);
        }
        if (node.error != 0) {
            // A directory that could not be read to its end is passed over whole.
            ::closedir(dir);
            node.files.clear();
            return false;
        }
        sortByName(subdirectories);
        sortByName(node.files);
        node.children.reserve(subdirectories.size());
        for (auto sub = subdirectories.rbegin(); sub != subdirectories.rend(); ++sub)
            node.children.push_back(std::make_unique<Node>(&node, std::move(*sub)));
        // Kept open for the subdirectories, within the limit.
        if (!node.children.empty() && keptOpen_.fetch_add(1) < kKeptOpen) {
            node.unopened = node.children.size();
            node.fd = ::dup(fd);
            if (node.fd < 0) {
                node.unopened = 0;
                --keptOpen_;
            }
        } else if (!node.children.empty()) {
            --keptOpen_;
        }
        ::closedir(dir);
        return true;
    }

    void readLoop() {
        dos::PatternList patterns = patterns_;
        std::unique_lock lock(mutex_);
        Node* next = nullptr;  // the first subdirectory of the directory just read, taken on at once
        for (;;) {
            Node* node = next;
            next = nullptr;
            if (node != nullptr && readAhead_ >= kReadAhead) {
                pending_.push_back(node);
                node = nullptr;
            }
            if (node == nullptr) {
                ++idle_;
                work_.wait(lock, [&] {
                    if (quit_) return true;
                    if (pending_.empty()) return false;
                    return readAhead_ < kReadAhead || (wanted_ != nullptr && wanted_->state == Node::State::Pending);
                });
                --idle_;
                if (quit_) return;
                if (readAhead_ < kReadAhead) {
                    node = pending_.back();
                    pending_.pop_back();
                } else {
                    node = wanted_;
                    pending_.erase(std::find(pending_.begin(), pending_.end(), node));
                }
            }
            node->state = Node::State::Reading;
            ++readAhead_;
            lock.unlock();
            bool read = false;
            try {
                read = this->read(*node, patterns);
            } catch (...) {
                // Out of memory for its names, say: passed over like a directory that cannot be read.
                node->children.clear();
                node->files.clear();
                node->error = ENOMEM;
            }
            lock.lock();
            node->state = read ? Node::State::Read : Node::State::PassedOver;
            if (read && !node->children.empty()) {
                // The first of the results goes on here; the others wait, the next one on top.
                for (std::size_t child = node->children.size() - 1; child > 0; --child) pending_.push_back(node->children[child].get());
                next = node->children.front().get();
                for (std::size_t wake = std::min(idle_, node->children.size() - 1); wake > 0; --wake) work_.notify_one();
            }
            if (node == wanted_) reached_.notify_one();
        }
    }

    void stopReaders() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        work_.notify_all();
        for (std::thread& reader : readers_) reader.join();
        readers_.clear();
        if (rootFd_ >= 0) ::close(rootFd_);
        rootFd_ = -1;
    }

    // Waits until a directory has been read (or reads it, with one reader); false when the search
    // was cancelled meanwhile.
    bool reach(Node& node) {
        if (readers_.empty()) {
            node.state = read(node, patterns_) ? Node::State::Read : Node::State::PassedOver;
            return true;
        }
        const auto unread = [&] {
            const Node::State state = node.state.load(std::memory_order_acquire);
            return state == Node::State::Pending || state == Node::State::Reading;
        };
        // A reader is often just a directory ahead: a short wait without sleeping saves a wake-up
        // for each directory of a deep chain.
        for (int spin = 0; spin < 64 && unread(); ++spin) std::this_thread::yield();
        std::unique_lock lock(mutex_);
        while (unread()) {
            wanted_ = &node;
            // Past the limit the readers wait, but for the directory the results need.
            if (node.state == Node::State::Pending && readAhead_ >= kReadAhead) work_.notify_one();
            const auto wait = hooks_.every.count() == 0 ? std::chrono::milliseconds(100) : hooks_.every;
            if (reached_.wait_for(lock, wait) == std::cv_status::timeout && hooks_.every.count() != 0) {
                lock.unlock();
                if (!ask()) return false;
                lock.lock();
            }
        }
        wanted_ = nullptr;
        if (readAhead_-- == kReadAhead) work_.notify_all();
        return true;
    }

    // ---- the results, on the caller's thread ----

    void results() {
        struct Frame {
            Node* node;
            std::size_t next = 0;       // the child to go into next
            std::size_t pathLength = 0;  // of the DOS path before this directory's name
        };
        std::string path;  // the DOS path of the directory on top
        std::vector<Frame> frames;
        const auto enter = [&](Node* node) -> bool {
            frames.push_back({node, 0, path.size()});
            if (node->parent == nullptr)
                path = node->name;
            else
                path = dos::joinPath(path, node->name);
            // Asked before the first directory always, then in turn.
            if (!(node->parent == nullptr ? ask() : askInTurn(true)) || !reach(*node)) return false;
            if (node->state == Node::State::PassedOver) {
                if (node->parent == nullptr && node->error != 0) return fail(node->error);
                return true;
            }
            ++outcome.directories;
            return true;
        };
        if (!enter(root_.get())) return;
        std::size_t sinceAsked = 0;
        while (!frames.empty()) {
            Frame& top = frames.back();
            Node* node = top.node;
            if (node->state == Node::State::Read && top.next < node->children.size()) {
                if (!enter(node->children[top.next++].get())) return;
                continue;
            }
            for (const std::string& file : node->files) {
                if (++sinceAsked % 256 == 0 && !askInTurn(false)) return;
                if (!hooks_.found(dos::joinPath(path, file))) {
                    outcome.end = SearchEnd::ListFull;
                    outcome.message = kListFull;
                    return;
                }
            }
            path.resize(top.pathLength);
            frames.pop_back();
            // Done with: freed at once, its descriptor too.
            if (!frames.empty()) {
                Frame& parent = frames.back();
                release(std::move(parent.node->children[parent.next - 1]));
            }
        }
    }

    dos::PatternList patterns_;
    const SearchHooks& hooks_;
    std::unique_ptr<Node> root_;
    int rootFd_ = -1;
    std::atomic<int> keptOpen_{0};
    Clock::time_point lastAsked_;

    std::mutex mutex_;
    std::condition_variable work_;     // for the readers: directories to read
    std::condition_variable reached_;  // for the results: the directory they wait for is read
    std::size_t idle_ = 0;             // readers waiting for work
    std::vector<Node*> pending_;  // to be read; the next one last
    std::size_t readAhead_ = 0;   // read or being read, not yet reached by the results
    Node* wanted_ = nullptr;      // what the results wait for
    bool quit_ = false;
    std::vector<std::thread> readers_;
};

}  // namespace

std::string_view groupPatterns(Group group) { return kGroupPatterns[static_cast<std::size_t>(group)]; }

std::string searchPattern(const std::vector<Group>& checked, bool typeIn, std::string_view typed) {
    if (typeIn) return std::string(typed);
    std::string pattern;
    // Runs over the groups and not over `checked`, so the order and duplicates in `checked` have
    // no effect: {Movies, Programs} still puts "*.ex?" first.
    for (int group = 0; group < kGroupCount; ++group)
        if (std::find(checked.begin(), checked.end(), static_cast<Group>(group)) != checked.end())
            pattern += groupPatterns(static_cast<Group>(group));
    // pop_back on an empty string is undefined, and with no group checked the pattern is empty.
    if (!pattern.empty()) pattern.pop_back();
    return pattern;
}

SearchOutcome searchTree(std::string_view directory, std::string_view pattern, const SearchHooks& hooks) {
    Walk walk(pattern, hooks);
    std::string host;
    try {
        host = dos::toHost(directory).string();
    } catch (const dos::BasicError& error) {
        walk.outcome.end = SearchEnd::Failed;
        walk.outcome.message = error.what();
        return walk.outcome;
    }
    walk.run(host, std::string(directory));
    return walk.outcome;
}

std::string linkBaseName(std::string_view entry) {
    const std::size_t slash = entry.rfind('\\');
    const std::string_view name = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    // "notes.txt" has 9 characters and keeps the first 5, "notes"; "ABCD" has 4 and goes on to the
    // rule below.
    if (name.size() > 4) return std::string(name.substr(0, name.size() - 4));
    const std::string_view before = name.substr(0, name.find('.'));
    return std::string(before.empty() ? name : before);
}

std::string defaultScreenName(std::string_view base) { return basic::UCase(basic::Left(base, 1)) + basic::Mid(base, 2); }

std::string selfLinkText(std::string_view entry) {
    return "   No hyperlink is made to " + std::string(entry) + ": its hyperlink would take the place of the file itself.";
}

namespace {

// Whether two DOS paths name one file on the host (as the data-file writer finds names, in any
// case); false when either cannot be found.
bool sameFile(std::string_view one, std::string_view other) {
    const std::optional<dos::HostName> a = basic::valueOrNothing([&] { return dos::locate(one); });
    const std::optional<dos::HostName> b = basic::valueOrNothing([&] { return dos::locate(other); });
    if (!a || !b || !a->exists || !b->exists) return false;
    std::error_code error;
    return std::filesystem::equivalent(a->host, b->host, error);
}

}  // namespace

std::int64_t makeLinks(const std::vector<std::string>& entries, std::string_view directory,
                       const std::function<std::string(const std::string& entry, const std::string& defaultName)>& ask,
                       const std::function<void(const std::string& entry, const std::string& message)>& refused) {
    std::int64_t written = 0;
    for (const std::string& entry : entries) {
        if (!links::storableInLink(entry)) {
            refused(entry, links::unstorableText(entry));
            continue;
        }
        const std::string base = linkBaseName(entry);
        const std::string link = dos::joinPath(directory, base + ".hyp");
        if (sameFile(link, entry)) {
            refused(entry, selfLinkText(entry));
            continue;
        }
        const std::string name = ask(entry, defaultScreenName(base));
        if (name.empty()) break;
        if (basic::resumeNext([&] { basic::writeDataFile(link, {entry + "^" + name}); })) ++written;
    }
    return written;
}

}  // namespace kvml::search
