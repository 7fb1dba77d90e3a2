/*
 * Sorts entries into file types by how their names end, and turns those types into row icon
 * classes. Names go through fileTypeOf, which tries the directory mark, the extension table, the
 * piece mark and the libarchive endings in that order. A hyperlink file is read for its first
 * line, split into target and screen name, and then classed by its target. The disk is touched
 * only to read a hyperlink file, to look for icons or to locate a program target.
 */
#include "browser/entry_class.h"

#include <array>
#include <fstream>
#include <utility>

#include "basic/field_reader.h"
#include "basic/strings.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "winapi/icon_resources.h"

namespace kvml::browser {
namespace {

struct Extensions {
    FileType type;
    std::string_view list;  // three characters each, separated by blanks
};

// Each extension takes exactly three characters plus one blank, because fileTypeOf steps through
// the list four at a time. A longer or shorter one would put the rest of its list out of step.
constexpr std::array<Extensions, 11> kExtensions{{
    {FileType::Program, "exe exc"},
    {FileType::Archive, "zip arc arj lzh zoo sit"},
    {FileType::System, "sys bat ini dll vbx"},
    {FileType::Picture, "bmp bmx gif jpg cut img lbm pcx msp pic tga tif"},
    {FileType::Movie, "avi avx mov mpg fli"},
    {FileType::Text, "txt txx doc dox .me wri"},
    {FileType::Sound, "wav wax voc rol cmf mid mod"},
    {FileType::Help, "hlp"},
    {FileType::Hyperlink, "hyp"},
    {FileType::Mail, "msg uue mme"},
    {FileType::Gallery, "gal"},
}};

}  // namespace

// No dot is looked for: "Readme.txt" gives "txt", while "read.me" gives ".me", which is why the
// text group lists it with its dot.
std::string extensionOf(std::string_view name) { return basic::LCase(basic::Right(name, 3)); }

bool isLibarchiveName(std::string_view name) {
    static constexpr std::string_view kEndings[] = {".tar", ".tar.gz",  ".tgz", ".tar.bz2", ".tbz2", ".tbz",
                                                    ".tar.xz", ".txz", ".7z",  ".rar",     ".cab",  ".iso"};
    // Eight characters are enough for the longest ending, ".tar.bz2"; a longer ending added to the
    // table needs a larger count here. The size test below rejects a name that is nothing but the
    // ending, such as ".tar".
    const std::string lower = basic::LCase(basic::Right(name, 8));
    for (std::string_view ending : kEndings)
        if (name.size() > ending.size() && lower.ends_with(ending)) return true;
    return false;
}

FileType fileTypeOf(std::string_view entry) {
    if (entry.starts_with('\\')) return FileType::Directory;
    const std::string ext = extensionOf(entry);
    // Shorter names skip the table, which also keeps front() from being called on an empty string.
    if (ext.size() == 3) {
        for (const Extensions& e : kExtensions) {
            for (std::size_t i = 0; i + 3 <= e.list.size(); i += 4)
                if (e.list.substr(i, 3) == ext) return e.type;
        }
        // "BIG.#01" ends in "#01" and is a piece.
        if (ext.front() == '#') return FileType::Piece;
    }
    // Reached by names the table does not know: "a.tar.gz" has the extension ".gz", so only its
    // longer ending shows that it is an archive.
    if (isLibarchiveName(entry)) return FileType::Archive;
    return FileType::Other;
}

// The icon flag matters for programs alone. The switch has no default, so a compiler that checks
// enum switches can point out a new type left without a class.
browser::FileClass fileClassOf(FileType type, bool programHoldsIcons) {
    switch (type) {
        case FileType::Directory: return browser::FileClass::Directory;
        case FileType::DirectoryLink: return browser::FileClass::DirectoryLink;
        case FileType::Program: return programHoldsIcons ? browser::FileClass::Program : browser::FileClass::PlainProgram;
        case FileType::Archive: return browser::FileClass::Archive;
        case FileType::System: return browser::FileClass::System;
        case FileType::Picture: return browser::FileClass::Picture;
        case FileType::Movie: return browser::FileClass::Movie;
        case FileType::Text: return browser::FileClass::Text;
        case FileType::Sound: return browser::FileClass::Sound;
        case FileType::Help: return browser::FileClass::Help;
        case FileType::Hyperlink: return browser::FileClass::Hyperlink;
        case FileType::Mail: return browser::FileClass::Mail;
        case FileType::Gallery: return browser::FileClass::Gallery;
        case FileType::Piece: return browser::FileClass::Piece;
        case FileType::Other: break;
    }
    return browser::FileClass::Other;
}

bool holdsIcons(const std::filesystem::path& hostFile) { return winapi::iconCount(hostFile) > 0; }

Hyperlink splitHyperlink(std::string_view field) {
    // Only the first caret divides the field, so any later one stays in the screen name.
    const std::size_t caret = field.find('^');
    if (caret == std::string_view::npos) return {std::string(field), std::string(field)};
    return {std::string(field.substr(0, caret)), std::string(field.substr(caret + 1))};
}

Hyperlink hyperlinkOfLine(std::string_view line) {
    const std::string field = basic::firstField(line);
    const std::size_t caret = line.find('^');
    // For "C:\A,B\X.TXT^Notes" the first field is "C:\A", without a caret, while the line has one.
    // The target is then rebuilt as "C:\A,B\X.TXT" and the screen name is "Notes".
    if (caret == std::string_view::npos || field.find('^') != std::string::npos) return splitHyperlink(field);
    // A comma in the target ended the field before its caret.
    std::string_view target = line.substr(0, caret);
    while (!target.empty() && target.front() == ' ') target.remove_prefix(1);
    return {std::string(target), basic::firstField(line.substr(caret + 1))};
}

std::optional<Hyperlink> readHyperlink(const std::filesystem::path& hostFile) {
    std::ifstream in(hostFile, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    // Binary mode keeps the carriage return of a DOS line end, which would otherwise become part
    // of the screen name or target.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (basic::firstField(line).empty()) return std::nullopt;
    return hyperlinkOfLine(line);
}

FileType hyperlinkRowType(const Hyperlink& link) {
    if (link.target.ends_with('\\')) return FileType::DirectoryLink;
    // "\SETUP.EXE" first comes out as Directory because of its backslash; without it, "SETUP.EXE"
    // is a Program.
    const FileType type = fileTypeOf(link.target);
    // A target "\NAME" is a path from the root, not a directory entry.
    return type == FileType::Directory ? fileTypeOf(link.target.substr(1)) : type;
}

browser::FileClass hyperlinkFileClass(const Hyperlink& link) {
    const FileType type = hyperlinkRowType(link);
    // Only a program's class depends on its contents, so other targets are classed by name without
    // being located.
    if (type != FileType::Program) return fileClassOf(type);
    bool icons = false;
    try {
        const dos::HostName target = dos::locate(link.target);
        icons = target.exists && holdsIcons(target.host);
    } catch (const dos::BasicError&) {
    }
    return fileClassOf(type, icons);
}

}  // namespace kvml::browser
