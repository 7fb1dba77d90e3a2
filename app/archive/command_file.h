// The command file kvmcom.dat through which KVML drives the compression program kvmcom, and the
// listing file seekvm.dat that comes back.
//
// kvmcom.dat may carry a password (records "xrun" and "zip" with "pass"), so it is created
// readable and writable by its owner only, written whole (a temporary file renamed into place)
// and removed by kvmcom as soon as it has been read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::archive {

inline constexpr std::string_view kCommandFileName = "kvmcom.dat";
inline constexpr std::string_view kListingFileName = "seekvm.dat";

// The records, line by line.
std::vector<std::string> runRecord(std::string_view archive, std::string_view directory, char drive);
std::vector<std::string> seeRecord(std::string_view archive, std::string_view directory, std::string_view totalSize,
                                   char drive);
std::vector<std::string> walkRecord(std::string_view archive, std::string_view directory, char drive);
std::vector<std::string> xrunRecord(std::string_view archive, std::string_view directory, std::string_view password,
                                    char drive);
std::vector<std::string> zipRecord(std::string_view archive, std::string_view directory);
std::vector<std::string> zipPasswordRecord(std::string_view archive, std::string_view password);

// Writes `lines` (CR LF after each) to `file` through a temporary file beside it, created with
// mode 0600, renamed over the old file. A symbolic link at `file` is replaced, never followed.
// Returns false when the file could not be written (nothing is left behind then).
bool writeCommandFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Writes `text` to `file` whole: a temporary file beside it, then a rename. Mode 0644 less the
// umask; false on failure.
bool writeWholeFile(const std::filesystem::path& file, std::string_view text);

// A record as kvmcom reads it.
struct CommandRecord {
    std::string command;                // "run", "see", "walk", "xrun", "zip"
    std::string archive;                // as written by KVML
    std::string directory;              // DOS path; for "zip" with a password: empty
    std::optional<std::string> password;  // "xrun", or "zip" with "pass"
    char drive = 0;                     // the current drive letter, when the record has one
};

// Parses the lines of kvmcom.dat (LF or CR LF). Nothing for an unknown command or a record
// without its archive.
std::optional<CommandRecord> parseCommandRecord(std::string_view text);

// Reads the command file and removes it at once, so that a password in it does not outlive the
// read. Nothing when it is missing or unreadable. The file is read only when it is a regular
// file owned by this user and not readable by others.
std::optional<std::string> takeCommandFile(const std::filesystem::path& file);

// The listing file's text, read only when it is a plain file of this user (never through a link,
// never waiting on a FIFO) and not longer than a listing of every member could be; "" otherwise.
inline constexpr long long kLongestListingFile = 64LL << 20;
std::string readListingFile(const std::filesystem::path& file);

}  // namespace kvml::archive
