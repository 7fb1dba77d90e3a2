// Counting what fills a directory: the sizes of its files, or the recursive totals of its
// subdirectories. Plain code without Qt, so that the window's worker thread and the tests share it.
//
// Each file is counted twice over: what it takes on the disk (its allocated blocks, as du counts
// them, so a sparse file counts only what is stored) and its apparent size (its length). Sizes are
// 64-bit; directories themselves add nothing. Symbolic links are not
// followed: a link counts as a file of its own length, so a link loop cannot trap the count.
// A file with several hard links counts its apparent size once per name, as each name shows that
// size, and its blocks on disk once, under the first name met (as du counts them).
#pragma once

#include <dirent.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kvgraph {

// "$#": one bar per file of the directory; "$%": one bar per subdirectory with its recursive total,
// plus one for the files directly in the directory.
enum class Mode { Files, Directories };

struct Entry {
    enum class Kind { File, Directory, FilesHere };
    std::string name;           // the name on the disk; empty for FilesHere
    Kind kind = Kind::File;
    std::uint64_t bytes = 0;    // the apparent size; for a directory: everything below it that could be read
    std::uint64_t disk = 0;     // what the same files take on the disk
    bool unreadable = false;    // a directory that could not be read at all
    std::uint64_t unreadableBelow = 0;  // directories below it that could not be read
};

// The running counts, as the progress indicator shows them.
struct Progress {
    std::uint64_t files = 0;        // entries that are not directories
    std::uint64_t directories = 0;  // directories met below the counted one
    std::uint64_t bytes = 0;        // apparent size
    std::uint64_t disk = 0;         // size on disk
    std::uint64_t unreadable = 0;   // directories that could not be read (the counted one included)
};

// Which of the two sizes the chart shows: what the files take on the disk (the default, as du
// shows it) or their apparent size (their lengths, du --apparent-size).
enum class Measure { Disk, Apparent };

inline std::uint64_t sizeOf(const Entry& entry, Measure measure) {
    return measure == Measure::Disk ? entry.disk : entry.bytes;
}
inline std::uint64_t sizeOf(const Progress& counts, Measure measure) {
    return measure == Measure::Disk ? counts.disk : counts.bytes;
}

struct Tally {
    std::vector<Entry> entries;  // in the order the directory lists them; see chart_text.h to sort
    Progress counts;
    bool rootUnreadable = false;  // the counted directory itself could not be read
    bool cancelled = false;       // stopped early: the figures are partial
};

struct CountOptions {
    // Opens a directory for reading; nullptr with errno set when it cannot. By default the count
    // opens them itself, also below the longest path the system takes; tests put a refusal in its
    // place (root reads every directory whatever its mode).
    std::function<DIR*(const std::filesystem::path&)> openDirectory;
    // Called after each entry is counted, on the counting thread.
    std::function<void(const Progress&)> progress;
    // Checked before each entry: once set, the count stops and the tally is marked cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

// Counts `directory` in `mode`. Never throws for what the disk holds: a directory that cannot be
// opened or read is noted as unreadable and the count goes on.
Tally count(const std::filesystem::path& directory, Mode mode, const CountOptions& options = {});

}  // namespace kvgraph
