/*
 * Puts the new bytes in a second file and renames it over the target. Once the temporary is open,
 * the first error is kept in `failure`, which skips the remaining work and leads to one exit that
 * removes the temporary and throws. rename() replaces a link itself, not the file behind it;
 * linkTarget() finds that file.
 */
#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"

namespace basic::detail {

std::filesystem::path linkTarget(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return target;
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

void replaceFile(const std::filesystem::path& temp, const std::filesystem::path& target, std::string_view bytes,
                 bool exclusiveTemp) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusiveTemp ? O_EXCL : O_TRUNC), 0666);
    if (fd < 0) dos::throwErrno(errno, dos::Missing::Path);
    int failure = 0;
    if (struct stat old {}; ::stat(target.c_str(), &old) == 0) {
        // Best effort: a file we may not chown keeps our ownership.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        // Set after the owner, because a change of owner can clear the set-id bits.
        if (::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
    }
    // write() may take only part of the bytes, so the loop goes on from `done`; an interrupted
    // call is repeated.
    for (std::size_t done = 0; failure == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) failure = errno;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    // The bytes must be on the disk before the rename, or a crash could leave the new name with
    // incomplete content.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temp.c_str());
        dos::throwErrno(failure, dos::Missing::Path);
    }
    // Make the rename itself durable.
    if (const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace basic::detail
