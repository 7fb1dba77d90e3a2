// The directory members are unpacked into: going down its subdirectories without leaving it,
// and finding existing names without regard to case.
#pragma once

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "file_output.h"

namespace kvml::zipdetail {

class TargetTree {
public:
    explicit TargetTree(DirectoryFd root) : root_(std::move(root)) {}

    bool valid() const { return root_.valid(); }

    // Goes down `names` from the target, making each directory that is missing. A directory
    // that exists in another case is used as spelt on the disk. Refuses (an invalid result) to
    // pass through a symbolic link or anything that is not a directory. The first time a
    // directory is entered, the temporary files that killed writers left in it are removed.
    DirectoryFd enter(const std::vector<std::string>& names);

    // The entry of `dir` that is `name` without regard to case: `name` itself when it exists,
    // otherwise its case variant (the first in byte order), otherwise `name`.
    std::string spelling(const DirectoryFd& dir, const std::string& name);

    // Notes that `name` now exists in `dir`.
    void added(const DirectoryFd& dir, const std::string& name);

private:
    using Key = std::pair<dev_t, ino_t>;
    using Listing = std::map<std::u32string, std::string>;  // folded name -> spelling on the disk

    // The names of `dir`, read once per directory: members often share one.
    Listing* listingOf(const DirectoryFd& dir);

    DirectoryFd root_;
    std::map<Key, Listing> listings_;
    std::set<Key> cleared_;  // directories whose stale temporary files are gone
};

}  // namespace kvml::zipdetail
