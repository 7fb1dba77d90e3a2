/*
 * Turns file-list entries into full-path lines and keeps them in a text file of the program
 * directory. Adding formats the entry with favouriteLine and appends it; reading and forgetting
 * both use favouriteOfLine, so a row taken from the view matches the line to drop. Nothing is held
 * between calls: the file is opened anew for each.
 */
#include "links/favourites.h"

#include "basic/drop_entry.h"
#include "basic/field_reader.h"
#include "basic/file_channels.h"
#include "basic/open_channel.h"
#include "dos/path_rules.h"
#include "links/hyperlinks.h"

namespace kvml::links {
namespace {

std::string favouritesPath(std::string_view programDirectory) {
    return dos::joinPath(programDirectory, kFavouritesFile);
}

// Runs `use` on a free channel opened on `path`, closing it whatever happens.
template <class Use>
void withChannel(std::string_view path, basic::OpenMode mode, Use&& use) {
    basic::OpenChannel channel(path, mode);
    use(channel.table(), channel.number());
    channel.close();
}

}  // namespace

std::string favouriteLine(std::string_view currentDirectory, std::string_view entry) {
    const PlacedEntry placed = placeEntry(currentDirectory, entry);
    // This views into placed, which lives to the end of the function. A row "C:\DOCS\GAMES*" gives
    // "C:\DOCS" here, and its name "\GAMES" gets the "*" back below.
    currentDirectory = placed.directory;
    std::string name = placed.entry;
    if (name.starts_with('\\')) name = name.substr(1) + "*";
    std::string line(currentDirectory);
    // Three characters mean a drive root such as "C:\", which has its "\" already.
    if (line.size() != 3) line += '\\';
    return line + name;
}

void addFavourite(std::string_view programDirectory, std::string_view currentDirectory, std::string_view entry) {
    withChannel(favouritesPath(programDirectory), basic::OpenMode::Append,
                [&](basic::FileTable& files, int channel) { files.print(channel, favouriteLine(currentDirectory, entry)); });
}

std::string favouriteOfLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first);
    return line.starts_with('"') ? basic::firstField(line) : std::string(line);
}

std::vector<std::string> readFavourites(std::string_view programDirectory) {
    const std::string path = favouritesPath(programDirectory);
    // Opening for append creates a missing file and keeps the lines of an existing one.
    withChannel(path, basic::OpenMode::Append, [](basic::FileTable&, int) {});
    std::vector<std::string> lines;
    withChannel(path, basic::OpenMode::Input, [&](basic::FileTable& files, int channel) {
        while (!files.eof(channel)) lines.push_back(favouriteOfLine(files.lineInput(channel)));
    });
    return lines;
}

std::int64_t forgetFavourite(std::string_view programDirectory, std::string_view entry) {
    return basic::dropEntry(programDirectory, kFavouritesFile, entry, favouriteOfLine);
}

}  // namespace kvml::links
