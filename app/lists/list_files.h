// The list files of the program directory and the rules they are read and written by: the
// current file list kvmlist.dat and the named .kvl lists, the Load2 programs load2.dat and the
// files opened last, lastload.dat. Every file is plain text, one full DOS path a line, CR LF.
// No widgets here; the window parts call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::lists {

inline constexpr std::string_view kCurrentList = "kvmlist.dat";
inline constexpr std::string_view kLoad2File = "load2.dat";
inline constexpr std::string_view kLastLoadedFile = "lastload.dat";

// An entry: the directory followed by the name, directly after a drive root (exactly three
// characters, "C:\"), else with a "\" between them.
std::string listEntry(std::string_view directory, std::string_view name);
// The text after the last "\" (all of an entry without one).
std::string nameOf(std::string_view entry);
// The text up to and including the last "\" ("" without one).
std::string directoryOf(std::string_view entry);
// Whether a dropped or opened name is a full DOS path already (a drive, ":" and "\").
bool isFullPath(std::string_view name);

// The lines of a list file's text: each ends at CR LF, LF or a lone CR (a list written where
// lines end in CR alone reads as its lines, and no entry can hold a line break anyway); empty
// lines are left out unless `keepEmpty`.
std::vector<std::string> splitLines(std::string_view text, bool keepEmpty = false);
// A list file's lines, read whole: the file is made (empty) first when it is missing, so reading
// never fails on a missing file; an unreachable directory raises 76. Empty lines are left out
// unless `keepEmpty`.
std::vector<std::string> readList(std::string_view path, bool keepEmpty = false);
// A saved list's lines as they stand, empty ones too. Unlike the lists of the program directory
// a saved list is not made when it is missing: that raises 53 (so does a directory).
std::vector<std::string> readSavedList(std::string_view path);
// Whether an entry can stand as one line of a list file: it holds no CR or LF.
bool fitsOneLine(std::string_view entry);
// Adds one entry at the end of a list file (made when missing); an entry that does not fit one
// line raises 52.
void appendToList(std::string_view path, std::string_view entry);
// Replaces a list file's lines as a whole (through a temporary file renamed over it).
void writeList(std::string_view path, const std::vector<std::string>& lines);

// What opening the list viewer reads from the current list.
struct ViewerList {
    std::vector<std::string> entries;  // the entries whose files are there, in file order
    std::int64_t totalBytes = 0;
    std::vector<std::string> notices;  // one message (no title) per entry whose file is gone, in order
};
inline constexpr std::string_view kNoListThisDrive =
    "   No list found this drive. If you have multiple hard drives and wish to make lists for each drive, include a "
    "directory called \\kvm and place in it kvmcom.exe.";
// Reads the current list of the program directory: every entry with its file's size; an entry
// whose file is gone is announced ("      " + entry + " on the list has been erased or moved. It
// will not be shown.") and left out; an unreachable program directory gives kNoListThisDrive.
ViewerList readViewerList(std::string_view programDirectory);

// ---- Load2 ----

// A program that Load2 takes: a name whose last three characters are "exe" in lower case.
bool isLoad2Program(std::string_view name);
// The name a slot shows: the program's file name without its last four characters (".exe").
std::string slotName(std::string_view program);
// The programs the six slots show from `first` on: indexes into `programs`, at most six.
std::vector<std::size_t> slotsFrom(const std::vector<std::string>& programs, std::int64_t first);
// The Load2 programs of the program directory, in the order added.
std::vector<std::string> readLoad2(std::string_view programDirectory);
void addLoad2(std::string_view programDirectory, std::string_view program);
// Forgets a program: every line equal to it goes, through kvtemp.dat renamed over load2.dat.
void forgetLoad2(std::string_view programDirectory, std::string_view program);
// The command line that starts `program` with `file` as its one argument.
std::string load2CommandLine(std::string_view program, std::string_view file);

// ---- the files opened last ----

inline constexpr std::size_t kLastLoadedKept = 29;
inline constexpr std::size_t kLastLoadedRead = 40;
// Records a file about to be opened, newest first: `file` is a name in `currentDirectory`, or a
// full path (always when the browser shows a special view). The list's own file, directory entries
// and names that do not fit one line are not recorded; the new entry goes first, then the first 28 of the (at most 40) old lines
// that differ from it.
void recordOpened(std::string_view programDirectory, std::string_view currentDirectory, std::string_view file,
                  bool specialView);
// The new content of the last-loaded list: `entry` first, then the first 28 of the first 40 old
// lines that differ from it.
std::vector<std::string> withNewest(std::vector<std::string> old, const std::string& entry);
// The files opened last, newest first.
std::vector<std::string> readLastLoaded(std::string_view programDirectory);

}  // namespace kvml::lists
