// The reader settings file winlfr.dat in the program directory: one line per stored look, in the
// order of the user numbers, with no line for a user without a look, so that the k-th line read
// back is user k. A line is a series of fields, each followed by "^":
//   name^ back ^ fore ^font^ size ^ bold ^left^top^width^height^
// Colours, size and bold are written with a sign place before and a blank after the number,
// the window's rectangle (twips) in plain digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::reader {

inline constexpr char kSettingsFile[] = "winlfr.dat";
inline constexpr int kUsers = 7;

// A look: the text area's colours (colour numbers: red + 256 green + 65536 blue, or a system
// colour's own number), font, size in points and boldness, and the window's rectangle in twips.
struct Look {
    std::int64_t backColour = 0;
    std::int64_t foreColour = 0;
    std::string fontName;
    double fontSize = 8.25;
    bool bold = false;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    friend bool operator==(const Look&, const Look&) = default;
};

// The user table: entry k - 1 is user k's line as read ("" for none); it may hold more than
// seven entries.
using UserTable = std::vector<std::string>;

// Reads the settings file at a DOS path with the field reader: one entry per field, so a line
// with a comma gives two entries. Raises dos::BasicError (53 when the file is missing).
UserTable readSettings(std::string_view path);

// The name an item shows for an entry: its text before the first "^", all of it without one.
std::string userName(std::string_view entry);

// The look of an entry. Fields 2 to 10 are applied; field 1 and fields after the tenth are not.
// Raises dos::BasicError 13 (type mismatch) for a missing field or a numeric field that is not a
// number (blanks around numbers are allowed), 6 (overflow) for a colour or a window field beyond
// a Long.
Look parseLook(std::string_view entry);

// The line that stores a look under a name.
std::string lookLine(std::string_view name, const Look& look);

// The lines a save of user k (1 to 7) writes: for users 1 to 7 in order, the new line for k and
// every other user's non-empty entry.
std::vector<std::string> savedLines(const UserTable& users, int k, const std::string& line);

// Writes the lines to the settings file at a DOS path (CR LF), creating it when missing.
void writeSettings(std::string_view path, const std::vector<std::string>& lines);

// The messages.
inline constexpr char kNoPreferences[] =
    "    No preferences have yet been saved for this, to do so click settings, then colors, choose a color, set which "
    "font to use, size, etc. and save it under Settings.";
inline constexpr char kNoSettingStart[] = "  There is no setting for User ";
inline constexpr char kNoSettingEnd[] = ". If you would like to set one, start by picking a color, then you can save it under Settings.";
inline constexpr char kNoSettingTitle[] = "Getting ahead of yourself, eh?";
inline constexpr char kWhoAreYou[] = "Who are you?";
inline constexpr char kNamePrompt[] = "Name for this user:\t\tExample: Fred";
// A name with a "^" or a line break in it would end its field or its line early, and the look
// saved under it could never be read back: it is not saved.
bool storableName(std::string_view name);
inline constexpr char kUnstorableName[] =
    "   A look cannot be saved under a name with a ^ or a line break in it. Choose another name.";

}  // namespace kvml::reader
