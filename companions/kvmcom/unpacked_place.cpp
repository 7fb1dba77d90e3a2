/*
 * Moves a file to a name that must be free, using a rename that fails when the name is taken, or a
 * hard link where that rename is not supported. Only a taken name leads to the comparison, which
 * checks type and size before it reads any bytes. The errno of the last failed call decides this,
 * so no other call may come between.
 */
#include "unpacked_place.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace kvmcom {
namespace {

bool sameBytes(int a, int b) {
    std::vector<char> x(1 << 16), y(1 << 16);
    for (;;) {
        // The second file may return fewer bytes per read, so the inner loop reads on until both
        // buffers hold n bytes.
        const ssize_t n = ::read(a, x.data(), x.size());
        if (n < 0) return false;
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(n)) {
            const ssize_t m = ::read(b, y.data() + got, static_cast<std::size_t>(n) - got);
            if (m <= 0) return false;
            got += static_cast<std::size_t>(m);
        }
        if (std::memcmp(x.data(), y.data(), got) != 0) return false;
        // At the end of the first file the second must be at its end too, or it is longer.
        if (n == 0) return ::read(b, y.data(), 1) == 0;
    }
}

// Whether `name` in `targetFd` is a plain file with the bytes of `fromName` in `fromFd`.
bool alreadyThere(int fromFd, const char* fromName, int targetFd, const char* name) {
    struct stat there {}, unpacked {};
    if (::fstatat(targetFd, name, &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode)) return false;
    if (::fstatat(fromFd, fromName, &unpacked, AT_SYMLINK_NOFOLLOW) != 0 || there.st_size != unpacked.st_size) return false;
    // The name may have changed since fstatat: O_NOFOLLOW fails on a link, and O_NONBLOCK keeps
    // the open from waiting on a FIFO.
    const int a = ::openat(targetFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int b = ::openat(fromFd, fromName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool same = a >= 0 && b >= 0 && sameBytes(a, b);
    if (a >= 0) ::close(a);
    if (b >= 0) ::close(b);
    return same;
}

}  // namespace

bool placeUnpacked(int fromFd, const char* fromName, int targetFd, const char* name) {
    if (::renameat2(fromFd, fromName, targetFd, name, RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the no-replace rename: a new link fails just the same on a name taken.
        if (::linkat(fromFd, fromName, targetFd, name, 0) == 0) {
            ::unlinkat(fromFd, fromName, 0);
            return true;
        }
    }
    const bool there = errno == EEXIST && alreadyThere(fromFd, fromName, targetFd, name);
    ::unlinkat(fromFd, fromName, 0);
    return there;
}

}  // namespace kvmcom
