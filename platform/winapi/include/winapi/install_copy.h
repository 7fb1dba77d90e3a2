// The install copy: one file copied from a source directory to a destination directory so that
// the destination is either the old file or the whole new one, never a half-written file.
//
// The bytes go to a temporary file beside the destination (".kvml-copy-" and eight random
// characters), which is renamed over the destination when it is complete; a file that replaces an
// existing one is flushed to the disk first, so that even a crash leaves the old file or the whole
// new one (a new name has no old file to keep, and is left to the system's own write-back, as cp
// leaves it). On any failure, or when the copy is cancelled, the temporary file is removed again
// and the destination is left as it was, so no temporary file ever outlives a call.
//
// The kernel copies the bytes itself where it can (copy_file_range), in blocks, so a copy can
// report its progress and be cancelled between blocks: within a few milliseconds on any disk.
//
// What a failure means, read from the host's errno:
//   ETXTBSY, EBUSY    the destination is in use: a running program (Linux refuses to open a
//                     running program for writing) or a busy directory entry
//   EAGAIN, EINTR     a passing condition (a lock held for a moment, an interrupted close); nothing
//                     was changed and the same copy may simply be made again
//   ENOSPC, EDQUOT    the destination's disk (or the user's quota) is full
//   anything else     by the step that failed: the source could not be read, the temporary file
//                     could not be created or written, or it could not take the destination's name
// An interrupted write is repeated at once and is no failure.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace winapi {

// The bits of a result; 0 is a completed copy.
inline constexpr unsigned kInstallRetry = 0x01;             // EAGAIN, EINTR, a refused link of the new file: copy again
inline constexpr unsigned kInstallFileInUse = 0x02;         // ETXTBSY, EBUSY
inline constexpr unsigned kInstallOutOfSpace = 0x04;        // ENOSPC, EDQUOT
inline constexpr unsigned kInstallCannotReadSource = 0x08;  // missing, unreadable or not a file
inline constexpr unsigned kInstallCannotCreate = 0x10;      // temporary file not created or written
inline constexpr unsigned kInstallCannotRename = 0x20;      // temporary file could not take the name
inline constexpr unsigned kInstallCancelled = 0x40;         // InstallOptions::cancel was set
// With kInstallCannotReadSource: the source could not even be opened (missing, not a file, no
// permission), before anything was written.
inline constexpr unsigned kInstallSourceUnopened = 0x80;

struct InstallResult {
    unsigned flags = 0;
    int error = 0;  // the errno that decided, 0 for a completed copy
    std::int64_t bytesWritten = 0;  // the bytes the destination received: the file's size when ok()
    bool ok() const { return flags == 0; }
};

// The write the copy makes its bytes with, as ::write(2); tests give one that fails on purpose.
using InstallWrite = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

struct InstallOptions {
    InstallWrite write;  // empty: ::write (and the kernel's own copy where it can); given: read and write
    // Read between blocks, from the thread that copies: set, the copy stops and leaves nothing.
    const std::atomic<bool>* cancel = nullptr;
    // Called from the thread that copies after each block with the bytes written so far.
    std::function<void(std::int64_t)> progress;
};

// Copies sourceDirectory\sourceName to destinationDirectory\destinationName (DOS paths, relative
// ones against the current drive and directory; a directory may end in "\" or not). Names are
// found as the file statements find them (exact case first, then any case); a new destination
// keeps the case it was given. A destination that exists keeps its permissions (and, where we
// may, its owner); a new one gets the source's permissions less the umask. A symbolic link as
// destination has the file it points to replaced. Copying a file onto itself leaves it whole.
// Never throws for a file-system failure: it reports it in the result.
InstallResult installFile(std::string_view sourceDirectory, std::string_view destinationDirectory,
                          std::string_view sourceName, std::string_view destinationName,
                          const InstallOptions& options = {});

// One file of a run of copies (see InstallRun).
struct InstallItem {
    std::string_view sourceDirectory;
    std::string_view destinationDirectory;
    std::string_view sourceName;
    std::string_view destinationName;
};

struct InstallRunOptions {
    // Read between files and between blocks, from the threads that copy: set, the run stops.
    const std::atomic<bool>* cancel = nullptr;
    // Called from the threads that copy with the bytes this call has written so far (the files it
    // completed and the one it is completing).
    std::function<void(std::int64_t)> progress;
    // No file is begun once this time has passed.
    std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max();
};

// What InstallRun::copyNew did.
struct InstallRunResult {
    enum class Stop {
        Done,       // every item was copied
        Time,       // `until` passed: the next item was not begun
        Cancelled,  // the cancel was set: the next item was not begun, or left as a cancelled copy leaves it
        Other,      // the next item is not a plain new copy: installFile is to copy it
    };
    Stop stop = Stop::Done;
    std::vector<std::int64_t> bytes;  // of each item copied, in order; its size is how many
};

// The copies of one list of files, made quickly. Each call looks each directory up once, as
// installFile looks it up, and copies the files relative to it, for as long as the lookup would
// still find it (looked at for every file: its path leads to it, and a name on the way that was
// found in another case would be found so again), so that a directory renamed, replaced or
// shadowed mid-run ends the run at once. Only plain new copies are made so: a source of at most 1 MiB found by its exact
// name (a file, or a link there to a file), a simple name, no entry of that name in any case at
// the destination, and nothing failing on the way. The first item that is anything else ends
// the call untouched, for installFile to copy with its full care (and its messages).
// Each copy is made as installFile makes a new file: unnamed until it is whole, then linked in
// under its name; one that fails or is cancelled leaves nothing. Up to eight files are read ahead,
// on two threads of the call's own, into unnamed files, which get their names only in their
// turn, after the files before them; what is read ahead and not needed is dropped unseen. Not
// for two threads at once.
class InstallRun {
public:
    InstallRun();
    ~InstallRun();
    InstallRun(const InstallRun&) = delete;
    InstallRun& operator=(const InstallRun&) = delete;

    // Copies items from the first on, in order, while each is a plain new copy.
    InstallRunResult copyNew(std::span<const InstallItem> items, const InstallRunOptions& options = {});

private:
    struct Directories;
    std::unique_ptr<Directories> directories_;
};

}  // namespace winapi
