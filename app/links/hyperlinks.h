// Hyperlink files (.hyp): one line, target + "^" + screen name. The target is a full path; a
// directory target ends with "\". These are the rules by which the main window makes them: with
// the home-directory button (in the home directory) and with the hyperlink icon (in the directory
// the browser shows), and by which "Hyperlink Rename" gives one a new screen name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvml::links {

// Where a dragged file-list entry lies. In the browser's own listing an entry is a name in the
// current directory ("\" + name for a directory); a row of the favourites or last-loaded view
// holds a full path already ("C:\DOCS\PLAN.TXT", a favourite directory "C:\DOCS\GAMES*").
struct PlacedEntry {
    std::string directory;  // the directory it lies in
    std::string entry;      // as the browser's listing of that directory names it
};

// Whether an entry is a full DOS path: a drive letter, ":" and "\".
bool isFullPath(std::string_view entry);

// The entry in `currentDirectory`, or, for a full path, its directory and its name there (a
// favourite directory "C:\DOCS\GAMES*", and the hyperlink icon's "C:\DOCS\GAMES\", are the
// entry "\GAMES" of "C:\DOCS").
PlacedEntry placeEntry(std::string_view currentDirectory, std::string_view entry);

inline constexpr std::string_view kNoLinkToLink = "   You can't make a hyperlink to go to another hyperlink.";
inline constexpr std::string_view kNoLinkToSingleFile =
    "   You can't make a hyperlink to go to a Single compressed file (.exc, .wax, .txx, etc. file) but you can make "
    "hyperlinks to ZIP files.";
inline constexpr std::string_view kScreenNamePrompt = "Screen name for hyperlink to ";
inline constexpr std::string_view kScreenNameTitle = "What do you want to call it?";

// A link line holds its target up to its first "^", on a line of its own: a target that holds a
// "^", a line feed or a carriage return cannot be stored (the link would open something else).
bool storableInLink(std::string_view target);
// Our message for such a target: no link is made to it.
std::string unstorableText(std::string_view target);

// A hyperlink file to write: its path and its one line.
struct HyperlinkFile {
    std::string path;
    std::string line;
};

// A name up to its first "." (the whole name when it has none).
std::string baseName(std::string_view name);

// The refusal of a link to `entry`, if any: a hyperlink (a name ending in "hyp", any case) for
// both ways of making links; with the hyperlink icon also the single-file archives (exc, avx, bmx,
// wax, txx).
std::optional<std::string_view> homeButtonRefusal(std::string_view entry);
std::optional<std::string_view> iconRefusal(std::string_view entry);

// The home-directory button. The input box's default for `entry` is its base name (a directory
// entry without its leading "\"). The link is home + "\" + base + ".hyp"; its line is the current
// directory in lower case (with a "\" unless it ends with one), the entry as shown (a directory
// without its "\" and with a "\" at its end), "^" and the screen name. An entry holding a full
// path (a row of the favourites or last-loaded view) lies in its own directory (placeEntry), here
// and for the hyperlink icon.
std::string homeButtonDefault(std::string_view entry);
HyperlinkFile homeButtonLink(std::string_view homeDirectory, std::string_view currentDirectory,
                             std::string_view entry, std::string_view screenName);

// The hyperlink icon. The target it remembers for an entry: the current directory (with a "\"
// unless it ends with one) and the name, a directory as its name without the leading "\" and
// with a "\" at its end.
std::string iconTarget(std::string_view currentDirectory, std::string_view entry);
// What the icon's drop asks about: the name (the target after its last "\"; for a directory the
// last name with its "\") and the default screen name (that name up to its first ".").
struct IconQuestion {
    std::string name;
    std::string base;
};
IconQuestion iconQuestion(std::string_view target);
// The link the icon writes in `directory`: the base (a directory's "GAMES\" becomes "0GAME") +
// ".hyp", holding the target in lower case, "^" and the screen name.
HyperlinkFile iconLink(std::string_view directory, std::string_view target, std::string_view screenName);

// "Hyperlink Rename": the link's first line up to its first "^" (all of it without one), "^" and
// the new screen name, written over the file, which keeps its name.
void renameHyperlink(std::string_view file, std::string_view screenName);

// Writes a link file: created, or emptied and rewritten, with its one line.
void writeHyperlink(const HyperlinkFile& link);

}  // namespace kvml::links
