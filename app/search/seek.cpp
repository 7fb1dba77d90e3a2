#include "search/seek.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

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
    std::vector<std::pair<std::u32string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) keyed.emplace_back(dos::foldName(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [key, name] : keyed) names.push_back(std::move(name));
}

struct Closer {
    void operator()(DIR* dir) const { closedir(dir); }
};

class Walk {
public:
    Walk(std::string_view pattern, const SearchHooks& hooks) : patterns_(pattern), hooks_(hooks) {}

    // Searches one directory; false when the whole search ends.
    bool directory(const std::string& host, const std::string& dosPath) {
        if (hooks_.keepGoing && !hooks_.keepGoing()) {
            outcome.end = SearchEnd::Cancelled;
            return false;
        }
        std::unique_ptr<DIR, Closer> dir(opendir(host.c_str()));
        if (!dir) {
            // Unreadable or gone meanwhile: passed over.
            if (errno == EACCES || errno == EPERM || errno == ENOENT || errno == ENOTDIR) return true;
            return fail(errno);
        }
        ++outcome.directories;
        std::vector<std::string> subdirectories;
        std::vector<std::string> files;
        const int fd = dirfd(dir.get());
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(dir.get());
            if (entry == nullptr) {
                if (errno != 0) return fail(errno);
                break;
            }
            const std::string_view name(entry->d_name);
            // Hidden entries are not listed, and a name holding a "\" has no DOS path.
            if (name.starts_with('.') || name.find('\\') != std::string_view::npos) continue;
            unsigned char type = entry->d_type;
            struct stat info {};
            if (type == DT_UNKNOWN) {
                if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            // A link counts as the file it points to; a link to a directory is not entered, and a
            // dangling link is no file.
            if (type == DT_LNK) {
                if (fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
                type = DT_REG;
            }
            if (type == DT_DIR)
                subdirectories.emplace_back(name);
            else if (type == DT_REG && patterns_.matches(name))
                files.emplace_back(name);
        }
        dir.reset();

        sortByName(subdirectories);
        for (auto sub = subdirectories.rbegin(); sub != subdirectories.rend(); ++sub)
            if (!directory(host + "/" + *sub, dos::joinPath(dosPath, *sub))) return false;
        sortByName(files);
        for (const std::string& file : files) {
            if (!hooks_.found(dos::joinPath(dosPath, file))) {
                outcome.end = SearchEnd::ListFull;
                outcome.message = kListFull;
                return false;
            }
        }
        return true;
    }

    SearchOutcome outcome;

private:
    bool fail(int error) {
        outcome.end = SearchEnd::Failed;
        outcome.message = dos::errorText(dos::errorFromErrno(error, dos::Missing::Path));
        return false;
    }

    dos::PatternList patterns_;
    const SearchHooks& hooks_;
};

}  // namespace

std::string_view groupPatterns(Group group) { return kGroupPatterns[static_cast<std::size_t>(group)]; }

std::string searchPattern(const std::vector<Group>& checked, bool typeIn, std::string_view typed) {
    if (typeIn) return std::string(typed);
    std::string pattern;
    for (int group = 0; group < kGroupCount; ++group)
        if (std::find(checked.begin(), checked.end(), static_cast<Group>(group)) != checked.end())
            pattern += groupPatterns(static_cast<Group>(group));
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
    walk.directory(host, std::string(directory));
    return walk.outcome;
}

std::string linkBaseName(std::string_view entry) {
    const std::size_t slash = entry.rfind('\\');
    const std::string_view name = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    if (name.size() > 4) return std::string(name.substr(0, name.size() - 4));
    const std::string_view before = name.substr(0, name.find('.'));
    return std::string(before.empty() ? name : before);
}

std::string defaultScreenName(std::string_view base) { return basic::UCase(basic::Left(base, 1)) + basic::Mid(base, 2); }

std::int64_t makeLinks(const std::vector<std::string>& entries, std::string_view directory,
                       const std::function<std::string(const std::string& entry, const std::string& defaultName)>& ask,
                       const std::function<void(const std::string& entry)>& refused) {
    std::int64_t written = 0;
    for (const std::string& entry : entries) {
        if (!links::storableInLink(entry)) {
            refused(entry);
            continue;
        }
        const std::string base = linkBaseName(entry);
        const std::string name = ask(entry, defaultScreenName(base));
        if (name.empty()) break;
        if (basic::resumeNext([&] { basic::writeDataFile(dos::joinPath(directory, base + ".hyp"), {entry + "^" + name}); }))
            ++written;
    }
    return written;
}

}  // namespace kvml::search
