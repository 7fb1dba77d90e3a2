// The browser's entry table: the subdirectories and the files of one directory, read in one pass.
//
// Entries are in browsing order: every directory first, stored as "\" + its name, then every file
// that matches the pattern, stored as its name. The first character of a name is put in capitals
// ("windows" -> "\Windows", "readme.txt" -> "Readme.txt"); the rest keeps the case of the disk.
//
// Order: each group is sorted as the old directory and file list boxes sorted, alphabetically
// without regard to case (names folded as dos::foldName folds them), names that differ only in
// case in byte order: the order of dos::DirSearch.
//
// What is listed, as those list boxes listed it: directories are not filtered by the pattern; files
// are, by the file list's ";"-list of DOS wildcards (dos/wildcard.h; an empty pattern lists every
// file). Hidden entries (names that begin with ".") and system entries (devices, pipes, sockets)
// are left out; a symbolic link counts as what it points to, a dangling one as a plain file of
// unknown size. A host name that holds a "\" cannot be spelt as a DOS path and is left out too.
//
// Cost: one read of the directory; one stat for each listed file (its size) and for each entry
// whose kind the directory read does not tell, relative to the open directory and, in a large
// directory, spread over threads; no stat for directories. Names are kept once, in one buffer,
// each ended by a NUL, with 16 bytes per entry beside them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::browser {

// The hidden file list's pattern when the main window starts.
inline constexpr std::string_view kInitialPattern = "*.ex?;*zip;*.tx?";

// Which state of the directory a table or a count was taken from (see checkFileCount).
struct DirectoryStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;  // the directory's last change, nanoseconds since the epoch
    bool valid = false;
    friend bool operator==(const DirectoryStamp&, const DirectoryStamp&) = default;
};

class EntryTable {
public:
    EntryTable() = default;

    // Reads the directory that a DOS path names ("C:\DOCS"; a relative one against the current
    // drive and directory). A directory that is missing or cannot be read gives an empty table.
    // The status calls of a large directory are spread over threads; `threads` other than 0 asks
    // for that many (1: all on the caller's thread). With `whileWaiting`, the directory is read on
    // a thread of its own and the caller's thread calls whileWaiting() every `every` until the
    // table is made (a window keeps drawing meanwhile); a quick read calls it never.
    static EntryTable read(std::string_view dosDirectory, std::string_view pattern, int threads = 0,
                           const std::function<void()>& whileWaiting = {},
                           std::chrono::milliseconds every = std::chrono::milliseconds(20));

    std::size_t size() const { return records_.size(); }  // directories + files
    std::size_t directoryCount() const { return directories_; }
    std::size_t fileCount() const { return records_.size() - directories_; }
    bool isDirectory(std::size_t index) const { return index < directories_; }

    // Entry `index` as stored: "\Windows", "Readme.txt".
    std::string entry(std::size_t index) const;
    // The name as the directory holds it ("windows", "readme.txt"): the hidden copy list.
    std::string_view name(std::size_t index) const;
    // The host path of entry `index`.
    std::filesystem::path hostPath(std::size_t index) const;
    // The size in bytes: 0 for a directory and for a file whose size could not be read.
    std::int64_t fileSize(std::size_t index) const { return records_[index].size; }

    // The sum of the sizes of all listed files, 64-bit.
    std::int64_t totalSize() const { return totalSize_; }

    // The DOS path and the host path of the directory read ("" and empty for a default table).
    const std::string& directory() const { return directory_; }
    const std::filesystem::path& hostDirectory() const { return hostDirectory_; }
    const std::string& pattern() const { return pattern_; }

    // The directory's stamp taken just before it was read, and when (the file system's clock).
    const DirectoryStamp& stamp() const { return stamp_; }
    std::chrono::system_clock::time_point readAt() const { return readAt_; }

    // Bytes held for the names and the records (capacity), for the benchmark's report.
    std::size_t memoryBytes() const;

    // One entry as stored: its name's place in the name buffer and its size.
    struct Record {
        std::uint32_t offset;
        std::uint32_t length;
        std::int64_t size;
    };

private:
    static EntryTable readNow(std::string_view dosDirectory, std::string_view pattern, int threads);

    std::string names_;
    std::vector<Record> records_;
    std::size_t directories_ = 0;
    std::int64_t totalSize_ = 0;
    std::string directory_;
    std::filesystem::path hostDirectory_;
    std::string pattern_;
    DirectoryStamp stamp_;
    std::chrono::system_clock::time_point readAt_{};
};

// The name with its first character in capitals (ASCII letters; any other first byte stays).
std::string capitalised(std::string_view name);

// The stamp of a host directory now; an invalid one when it cannot be read.
DirectoryStamp stampOf(const std::filesystem::path& hostDirectory);

// How many files the directory lists now under the pattern, by the rules of EntryTable::read but
// without reading any size. -1 when the directory cannot be read.
std::int64_t countFiles(const std::filesystem::path& hostDirectory, std::string_view pattern);

}  // namespace kvml::browser
