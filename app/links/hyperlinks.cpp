/*
 * Works out the path and the line of a link file from a dragged entry, and writes it. placeEntry
 * first splits the entry into directory and name; the home button then goes through
 * homeButtonLink, while the icon takes iconTarget, iconQuestion and iconLink in turn. These only
 * return text: the disk is touched by writeHyperlink and renameHyperlink. The refusals and
 * storableInLink are separate checks that the link builders do not make, so a caller has to ask
 * them first.
 */
#include "links/hyperlinks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "basic/data_file_writer.h"
#include "basic/file_channels.h"
#include "basic/open_channel.h"
#include "basic/strings.h"
#include "dos/path_rules.h"

namespace kvml::links {
namespace {

// Takes the last three characters without looking for a period, so a name such as "MYHYP" counts
// as "hyp" too.
std::string extension(std::string_view name) { return basic::LCase(basic::Right(name, 3)); }

// The directory with a "\" unless it ends with one already.
std::string directoryPart(std::string_view directory) {
    std::string part(directory);
    if (!part.ends_with('\\')) part += '\\';
    return part;
}

}  // namespace

bool isFullPath(std::string_view entry) {
    // The length is tested first because the indexing needs three characters; the cast is there
    // because isalpha is undefined for negative char values.
    return entry.size() >= 3 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry[1] == ':' && entry[2] == '\\';
}

PlacedEntry placeEntry(std::string_view currentDirectory, std::string_view entry) {
    if (!isFullPath(entry)) return {std::string(currentDirectory), std::string(entry)};
    std::string_view path = entry;
    // A directory: a favourite's name ends with "*", the hyperlink icon's target with "\".
    const bool directory = path.size() > 3 && (path.ends_with('*') || path.ends_with('\\'));
    if (directory) path.remove_suffix(1);
    const std::size_t slash = path.rfind('\\');
    const std::string_view name = path.substr(slash + 1);
    // A drive's root has no name to link to: it stays what it is.
    if (name.empty()) return {std::string(currentDirectory), std::string(entry)};
    std::string where(path.substr(0, slash));
    // For an entry in a drive's root, "C:\PLAN.TXT" is cut to "C:", which needs its "\" back to
    // name the root directory.
    if (where.size() == 2) where += '\\';
    return {where, (directory ? "\\" : "") + std::string(name)};
}

bool storableInLink(std::string_view target) { return target.find_first_of("^\n\r") == std::string_view::npos; }

std::string unstorableText(std::string_view target) {
    return "   No hyperlink is made to " + std::string(target) +
           ": a hyperlink cannot hold a name with a ^ or a line break in it.";
}

std::string baseName(std::string_view name) {
    const std::size_t period = name.find('.');
    return std::string(period == std::string_view::npos ? name : name.substr(0, period));
}

std::optional<std::string_view> homeButtonRefusal(std::string_view entry) {
    if (extension(entry) == "hyp") return kNoLinkToLink;
    return std::nullopt;
}

std::optional<std::string_view> iconRefusal(std::string_view entry) {
    static constexpr std::array<std::string_view, 5> kSingleFiles{"exc", "avx", "bmx", "wax", "txx"};
    const std::string ext = extension(entry);
    if (ext == "hyp") return kNoLinkToLink;
    if (std::find(kSingleFiles.begin(), kSingleFiles.end(), ext) != kSingleFiles.end()) return kNoLinkToSingleFile;
    return std::nullopt;
}

// A directory entry's link is named after the directory, so its leading "\" is no part of the
// base: the link lies in the home directory itself.
std::string homeButtonDefault(std::string_view entry) {
    // Only the name is used here, so an empty directory will do.
    const PlacedEntry placed = placeEntry("", entry);
    std::string_view name = placed.entry;
    if (name.starts_with('\\')) name.remove_prefix(1);
    return baseName(name);
}

HyperlinkFile homeButtonLink(std::string_view homeDirectory, std::string_view currentDirectory,
                             std::string_view entry, std::string_view screenName) {
    const PlacedEntry placed = placeEntry(currentDirectory, entry);
    std::string target = placed.entry;
    if (target.starts_with('\\')) target = target.substr(1) + "\\";
    HyperlinkFile link;
    link.path = dos::joinPath(homeDirectory, homeButtonDefault(entry) + ".hyp");
    // Only the directory is put in lower case: "C:\TOOLS" with "\GAMES" and the screen name "Play"
    // gives "c:\tools\GAMES\^Play".
    link.line = basic::LCase(directoryPart(placed.directory)) + target + "^" + std::string(screenName);
    return link;
}

std::string iconTarget(std::string_view currentDirectory, std::string_view entry) {
    const PlacedEntry placed = placeEntry(currentDirectory, entry);
    std::string name = placed.entry;
    if (name.starts_with('\\')) name = name.substr(1) + "\\";
    return directoryPart(placed.directory) + name;
}

IconQuestion iconQuestion(std::string_view target) {
    std::string_view body = target;
    const bool directory = body.ends_with('\\');
    // The closing "\" comes off so that rfind meets the one before the name: "C:\DOCS\GAMES\"
    // gives "GAMES\" and not an empty name.
    if (directory) body.remove_suffix(1);
    const std::size_t slash = body.rfind('\\');
    std::string name(slash == std::string_view::npos ? body : body.substr(slash + 1));
    if (directory) name += '\\';
    return {name, baseName(name)};
}

HyperlinkFile iconLink(std::string_view directory, std::string_view target, std::string_view screenName) {
    std::string base = iconQuestion(target).base;
    // The "\" is still in the base only when the directory's name has no period: "MY.DIR\" has the
    // base "MY" and skips this step. The size test keeps the subtraction from wrapping round for a
    // lone "\".
    if (base.ends_with('\\')) base = "0" + base.substr(0, base.size() >= 2 ? base.size() - 2 : 0);
    return {dos::joinPath(directory, base + ".hyp"), basic::LCase(target) + "^" + std::string(screenName)};
}

// The whole first line, not its first field: a target whose name holds a comma (as Linux names
// may) must come through a new screen name whole.
void renameHyperlink(std::string_view file, std::string_view screenName) {
    std::string field;
    {
        // The block ends the reading before writeHyperlink opens the same path for writing. An
        // empty file leaves the field empty, so the new line is just "^" and the screen name.
        basic::OpenChannel channel(file, basic::OpenMode::Input);
        if (!channel.eof()) field = channel.lineInput();
        channel.close();
    }
    const std::size_t caret = field.find('^');
    if (caret != std::string::npos) field.resize(caret);
    writeHyperlink({std::string(file), field + "^" + std::string(screenName)});
}

void writeHyperlink(const HyperlinkFile& link) { basic::writeDataFile(link.path, {link.line}); }

}  // namespace kvml::links
