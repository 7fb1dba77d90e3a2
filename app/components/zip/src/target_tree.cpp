/*
 * Walks down from an open root one name at a time, making missing directories and using the
 * spelling found on the disk. Listings are kept by device and inode number, so a directory is
 * recognised again through another descriptor. A kept listing is not read again, so names created
 * later must be reported through added().
 */
#include "target_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/name_fold.h"

namespace kvml::zipdetail {
namespace {

constexpr int dirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool entryExists(const DirectoryFd& dir, const std::string& name) {
    struct stat st {};
    return ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void note(std::map<std::u32string, std::string>& listing, const std::string& name) {
    auto [it, inserted] = listing.emplace(dos::foldName(name), name);
    // Keeps the first spelling in byte order whatever order readdir gives: "README" wins over
    // "Readme".
    if (!inserted && name < it->second) it->second = name;
}

}  // namespace

TargetTree::Listing* TargetTree::listingOf(const DirectoryFd& dir) {
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0) return nullptr;
    const Key key{st.st_dev, st.st_ino};
    if (const auto found = listings_.find(key); found != listings_.end()) return &found->second;

    // closedir closes the descriptor it reads from, so the listing uses one of its own and the
    // caller's stays open.
    const int fd = ::openat(dir.get(), ".", dirFlags);
    if (fd < 0) return nullptr;
    DIR* entries = ::fdopendir(fd);
    if (entries == nullptr) {
        ::close(fd);
        return nullptr;
    }
    Listing& listing = listings_[key];
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") note(listing, name);
    }
    ::closedir(entries);
    return &listing;
}

std::string TargetTree::spelling(const DirectoryFd& dir, const std::string& name) {
    if (entryExists(dir, name)) return name;
    const Listing* listing = listingOf(dir);
    if (listing == nullptr) return name;
    const auto found = listing->find(dos::foldName(name));
    return found == listing->end() ? name : found->second;
}

void TargetTree::added(const DirectoryFd& dir, const std::string& name) {
    if (Listing* listing = listingOf(dir)) note(*listing, name);
}

DirectoryFd TargetTree::enter(const std::vector<std::string>& names) {
    // A fresh descriptor, since the walk closes each directory it leaves while root_ must stay
    // open.
    DirectoryFd current(::openat(root_.get(), ".", dirFlags));
    for (const std::string& given : names) {
        if (!current.valid()) break;
        const std::string name = spelling(current, given);
        // EEXIST can also mean a file or a link; the open below then refuses it.
        if (::mkdirat(current.get(), name.c_str(), 0777) == 0)
            added(current, name);
        else if (errno != EEXIST)
            return {};
        // O_NOFOLLOW: a symbolic link on the way fails here instead of leading elsewhere.
        current = DirectoryFd(::openat(current.get(), name.c_str(), dirFlags | O_NOFOLLOW));
    }
    // The insertion succeeds only once for each directory, so later members skip the cleanup.
    if (struct stat st {}; current.valid() && ::fstat(current.get(), &st) == 0 && cleared_.emplace(st.st_dev, st.st_ino).second)
        removeStaleTemporaries(current);
    return current;
}

}  // namespace kvml::zipdetail
