// Favourites: full paths of files and directories kept one a line in filefav.dat of the program
// directory, in the order added, duplicates allowed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::links {

inline constexpr std::string_view kFavouritesFile = "filefav.dat";
inline constexpr std::string_view kFavouriteSaved = " Location of file saved";
inline constexpr std::string_view kFavouriteForgotten = " Favorite file forgotten";

// The favourite of a file-list entry: the directory (with a "\" unless it is a drive root of three
// characters) and the name; a directory entry ("\" + name) is stored as its name and a "*"
// ("C:\TOOLS" and "\GAMES" give "C:\TOOLS\GAMES*"). A row of the favourites or last-loaded
// view holds its full path already and is stored as it is (links::placeEntry).
std::string favouriteLine(std::string_view currentDirectory, std::string_view entry);

// The favourite a line of filefav.dat holds: the line without its leading blanks. A path of ours
// may hold a comma, where the field reader would end it; a line in double quotes is read as the
// field reader reads it.
std::string favouriteOfLine(std::string_view line);

// Appends the favourite of `entry` to filefav.dat.
void addFavourite(std::string_view programDirectory, std::string_view currentDirectory, std::string_view entry);

// The favourites as the view lists them, one a line (favouriteOfLine). A missing filefav.dat is
// created empty.
std::vector<std::string> readFavourites(std::string_view programDirectory);

// Takes every line that is the favourite `entry` out of filefav.dat (through kvtemp.dat, renamed
// over it in one step); the number of lines taken out.
std::int64_t forgetFavourite(std::string_view programDirectory, std::string_view entry);

}  // namespace kvml::links
