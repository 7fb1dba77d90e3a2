/*
 * Derives the DOS attribute bits of a host entry from its type, permissions and name, or returns
 * nullopt when lstat finds no entry.
 */
#include "dos/file_attributes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace dos {

std::optional<int> attributesOf(const std::filesystem::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return std::nullopt;
    // For a link, stat replaces st with the target's data, so a link to a directory counts as one.
    const bool dangling = S_ISLNK(st.st_mode) && ::stat(host.c_str(), &st) != 0;
    if (dangling) st.st_mode = S_IFREG | 0666;

    int attributes = vbNormal;
    if (S_ISDIR(st.st_mode))
        attributes |= vbDirectory;
    else if (!S_ISREG(st.st_mode))
        attributes |= vbSystem;
    if (host.filename().string().starts_with('.')) attributes |= vbHidden;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || (!dangling && ::access(host.c_str(), W_OK) != 0))
        attributes |= vbReadOnly;
    return attributes;
}

}  // namespace dos
