// The hyperlink search: the file types to look for, the search of a directory and all directories
// below it, and the hyperlink files made for what it found.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::search {

// The six groups of the search window, in the order their patterns are joined.
enum class Group { Programs, Text, Zip, Pictures, Sound, Movies };
inline constexpr int kGroupCount = 6;

// The patterns a group adds, each ending with ";".
std::string_view groupPatterns(Group group);

// The search pattern: the typed text when "Type in" is checked; otherwise the patterns of the
// checked groups in their order, without the last ";".
std::string searchPattern(const std::vector<Group>& checked, bool typeIn, std::string_view typed);

// How many entries the found list takes; a search that would pass it stops.
inline constexpr std::size_t kFoundListLimit = 32767;
inline constexpr std::string_view kListFull = "You've filled the listbox. Search being abandoned...";

enum class SearchEnd {
    Done,
    Cancelled,  // keepGoing said no
    ListFull,   // found said no
    Failed,     // an error other than an unreadable directory; `message` says which
};
struct SearchOutcome {
    SearchEnd end = SearchEnd::Done;
    std::string message;
    std::int64_t directories = 0;  // directories searched
};

struct SearchHooks {
    // Asked before the first directory and then again whenever `every` has passed while the search
    // goes on (the window lets pending input in and tells whether Cancel was pressed); false ends
    // the whole search. With `every` zero: before each directory, in the order of the results.
    std::function<bool()> keepGoing;
    std::chrono::milliseconds every{20};
    // Each matching file as the directory path, a "\" (none after a drive root) and the name;
    // false when the list can take no more, which ends the search. Called on the caller's thread,
    // in the order below.
    std::function<bool(std::string entry)> found;
    // How many directories are read at once, on threads of their own: 0 for as many as the
    // processors this process may run on; 1 reads them one after another on the caller's thread.
    int threads = 0;
};

// Searches the DOS directory `directory` and every directory below it, depth first: the
// subdirectories of a directory from the last to the first (in name order without regard to
// case), each searched the same way, and then the directory's own files that match `pattern`
// (a ";"-list as the file list takes it), in name order. The files of a directory therefore follow
// those of all its subdirectories. Hidden entries (names beginning with ".") are left out, as the
// file list leaves them out. A directory below the starting one that cannot be read is passed
// over, whatever the error, with all below it, and a symbolic link to a directory is not entered
// (such links can make loops). Each directory is opened from the one it is in, so the depth of the
// tree does not matter.
SearchOutcome searchTree(std::string_view directory, std::string_view pattern, const SearchHooks& hooks);

// The name of the link made for a found entry: the file name after the entry's last "\" without
// its last four characters (the extension with its period; "README" gives "RE"). A name of four
// characters or fewer, of which nothing would be left, gives its part before the first "." (the
// whole name when that is empty).
std::string linkBaseName(std::string_view entry);
// The input box's default: the base name with its first letter in capitals.
std::string defaultScreenName(std::string_view base);

inline constexpr std::string_view kDoneText = "Search is done. Double-click to remove items, add creates links for the rest.";

// Our message for a found hyperlink file whose own link would take its place (the search found
// the links of the directory they are made in): the link it holds would be lost.
std::string selfLinkText(std::string_view entry);

// Writes one hyperlink file per entry, in order, into `directory`: base + ".hyp" holding the entry,
// "^" and the screen name that `ask(entry, defaultName)` gives. An empty answer ends the loop; the
// links written so far stay. An entry that no link can hold (links::storableInLink), or whose link
// would be written over the entry itself, is not asked about: `refused(entry, message)` is told
// why, and the loop goes on. Returns the number of links written.
std::int64_t makeLinks(const std::vector<std::string>& entries, std::string_view directory,
                       const std::function<std::string(const std::string& entry, const std::string& defaultName)>& ask,
                       const std::function<void(const std::string& entry, const std::string& message)>& refused);

}  // namespace kvml::search
