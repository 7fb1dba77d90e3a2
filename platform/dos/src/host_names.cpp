/*
 * Maps paths between the DOS view, where case does not matter, and the host's case-sensitive file
 * system. lookUp goes from DOS to host, one name at a time, and reports the spelling on disk and
 * what exists. dosPathOf goes the other way and picks the drive whose root lies deepest above the
 * host path. Both take the drive roots from the DriveMap they are given.
 */
#include "dos/host_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "dos/error.h"
#include "dos/name_fold.h"

namespace dos {
namespace {

bool entryExists(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool isDirectory(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry of `dir` whose name differs from `name` only in case; empty when there is none.
std::string caseVariant(const std::filesystem::path& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return {};
    const std::u32string wanted = foldName(name);
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view candidate = e->d_name;
        if (candidate == "." || candidate == "..") continue;
        // Of several variants the smallest in byte order wins, so the result does not depend on
        // the order of readdir: "README" comes before "Readme".
        if (foldName(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
    }
    ::closedir(d);
    return best;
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

// After the first name that is not found, the rest are appended as typed, so host still tells
// where a new entry would go. With "Docs" on disk, C:\docs\new\x becomes C:\Docs\new\x with exists
// and parentExists both false.
HostName lookUp(const DosPath& path, const DriveMap& drives) {
    const auto root = drives.root(path.drive);
    if (!root) throw BasicError(errPathNotFound);
    HostName out;
    out.host = *root;
    out.dos.drive = path.drive;
    bool found = isDirectory(out.host);
    out.exists = found;
    out.parentExists = true;
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        const std::string& given = path.names[i];
        const bool last = i + 1 == path.names.size();
        // Must run before the last name is appended, while out.host is still the parent.
        if (last) out.parentExists = found && isDirectory(out.host);
        std::string name = given;
        // An exact match wins, so "a" and "A" in one directory can both be reached, and the
        // directory is not scanned.
        if (found && !entryExists(out.host / given)) {
            name = caseVariant(out.host, given);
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
