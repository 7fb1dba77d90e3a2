/*
 * Carries out the file statements as POSIX calls. A DOS path is first resolved to a host path,
 * with existing names spelt as on the disk. Checks then pick the Basic error, and their order
 * decides which number wins when several apply. The host call comes last, and its errno is still
 * translated, since the disk may change after the checks. No state is kept here; current
 * directories and the drive map come from current_dir.h.
 */
#include "dos/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "dos/current_dir.h"
#include "dos/dir_search.h"
#include "dos/error.h"
#include "dos/file_attributes.h"
#include "dos/name_fold.h"
#include "dos/wildcard.h"

namespace dos {
namespace {

// A name that must exist: 76 when its directory is missing, 53 when it is.
HostName existing(std::string_view path) {
    HostName at = locate(path);
    if (!at.exists) throw BasicError(at.parentExists ? errFileNotFound : errPathNotFound);
    return at;
}

// Follows links, so a link to a directory counts as one; a dangling link or any failed look gives
// false.
bool isDirectory(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct stat statOf(const HostName& at) {
    struct stat st {};
    // The lookup accepts a dangling link as existing, but stat follows it and fails, which ends as
    // 53.
    if (::stat(at.host.c_str(), &st) != 0) throwErrno(errno);
    return st;
}

bool sameEntry(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {};
    struct stat sb {};
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// rename that never replaces an existing entry.
void renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // These two mean the flag or the call is unsupported. EINVAL also comes from moving a
    // directory into itself; the plain rename below then fails and reports it.
    if (errno != EINVAL && errno != ENOSYS) throwErrno(errno, Missing::Path);
    // A file system without RENAME_NOREPLACE: look, then rename.
    struct stat st {};
    // lstat makes a dangling link count as a taken name; rename would silently replace it.
    if (::lstat(to.c_str(), &st) == 0) throw BasicError(errFileAlreadyExists);
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno(errno, Missing::Path);
}

}  // namespace

// A plain file that is read-only (no write permission at all, or none for us): Kill refuses it. A
// link is only a name, and deleting it loses no data.
static bool writeProtected(const std::filesystem::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // unlink asks only for write permission on the directory, so the file's own is tested here.
    // Mode 0444 fails the first test even for root, whom access would let through; 0644 owned by
    // someone else fails the second.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(host.c_str(), W_OK) != 0;
}

void kill(std::string_view path) {
    TypedPath typed = splitPath(path);
    if (typed.trailingSeparator || typed.names.empty() || !hasWildcards(typed.names.back())) {
        const HostName at = existing(path);
        if (isDirectory(at.host)) throw BasicError(errFileNotFound);
        if (writeProtected(at.host)) throw BasicError(errPathFileAccess);
        if (::unlink(at.host.c_str()) != 0) throwErrno(errno);
        return;
    }
    const std::string pattern = typed.names.back();
    // What remains names the directory: "C:\DOCS\*.TXT" leaves C:\DOCS, and "*.TXT" leaves no
    // names, which fullPath takes as the current directory.
    typed.names.pop_back();
    const HostName dir = lookUp(fullPath(typed), drives());
    // Tested separately because DirSearch lists nothing for a missing directory, which would give
    // 53 instead of 76.
    if (!dir.exists || !isDirectory(dir.host)) throw BasicError(errPathNotFound);
    const DirSearch search(path, vbNormal);
    if (search.names().empty()) throw BasicError(errFileNotFound);
    // Read-only files stay; the others go, and then the first one left is the error.
    bool protectedLeft = false;
    for (const auto& name : search.names()) {
        if (writeProtected(dir.host / name)) {
            protectedLeft = true;
            continue;
        }
        // A file that vanished since the names were read is already gone. Another failure stops
        // the loop, and files deleted so far stay deleted.
        if (::unlink((dir.host / name).c_str()) != 0 && errno != ENOENT) throwErrno(errno);
    }
    if (protectedLeft) throw BasicError(errPathFileAccess);
}

void name(std::string_view oldPath, std::string_view newPath) {
    const HostName from = existing(oldPath);
    const DosPath target = fullPath(newPath);
    if (target.drive != from.dos.drive) throw BasicError(errRenameAcrossDisks);
    if (target.isRoot()) throw BasicError(errPathFileAccess);
    const HostName to = lookUp(target, drives());
    if (!to.parentExists) throw BasicError(errPathNotFound);
    const std::string& given = target.names.back();
    // Uses the spelling as given, because lookUp returns the one on the disk: for "report.doc" As
    // "REPORT.DOC", to.host still ends in report.doc.
    const std::filesystem::path destination = to.host.parent_path() / given;
    if (to.exists) {
        // Only a new spelling of the same entry may take a name that already exists.
        const bool respelling = from.host.parent_path() == destination.parent_path() &&
                              dos::sameName(from.host.filename().string(), given) &&
                              from.host.filename() != given && sameEntry(from.host, to.host);
        if (!respelling) throw BasicError(errFileAlreadyExists);
    }
    renameNoReplace(from.host, destination);
}

void mkDir(std::string_view path) {
    const HostName at = locate(path);
    // The lookup disregards case, so an existing "docs" also blocks "DOCS".
    if (at.exists || at.dos.isRoot()) throw BasicError(errPathFileAccess);
    if (!at.parentExists) throw BasicError(errPathNotFound);
    if (::mkdir(at.host.c_str(), 0777) != 0)
        throw BasicError(errno == EEXIST ? errPathFileAccess : errorFromErrno(errno, Missing::Path));
}

void rmDir(std::string_view path) {
    const HostName at = locate(path);
    if (!at.exists || !isDirectory(at.host)) throw BasicError(errPathNotFound);
    // Asks for the current directory of the path's own drive, so those of drives that are not
    // current are protected too.
    if (at.dos.isRoot() || at.dos.text() == curDir(std::string_view(&at.dos.drive, 1)))
        throw BasicError(errPathFileAccess);
    // POSIX allows either errno for a directory that is not empty.
    if (::rmdir(at.host.c_str()) != 0)
        throw BasicError(errno == ENOTEMPTY || errno == EEXIST ? errPathFileAccess
                                                                : errorFromErrno(errno, Missing::Path));
}

std::int64_t fileLen(std::string_view path) {
    const struct stat st = statOf(existing(path));
    if (S_ISDIR(st.st_mode)) throw BasicError(errFileNotFound);
    return static_cast<std::int64_t>(st.st_size);
}

std::chrono::system_clock::time_point fileDateTime(std::string_view path) {
    const struct stat st = statOf(existing(path));
    using namespace std::chrono;
    // Both parts are added before the cast, so the fraction survives: 10 s and 500000000 ns give
    // 10.5 s.
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(st.st_mtim.tv_sec) +
                                                                          nanoseconds(st.st_mtim.tv_nsec)));
}

int getAttr(std::string_view path) {
    const auto attributes = attributesOf(existing(path).host);
    // Reached when the entry disappears between the lookup and this look.
    if (!attributes) throw BasicError(errFileNotFound);
    return *attributes;
}

}  // namespace dos
