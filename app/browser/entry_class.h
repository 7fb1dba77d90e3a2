// File-type classes of browser entries, by the last three characters of the name, and their row
// icons. The same extensions make the show-files page's groups (show_files.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "browser/file_class.h"

namespace kvml::browser {

enum class FileType {
    Directory,      // the entry begins with "\"
    DirectoryLink,  // a hyperlink whose target ends with "\"
    Program,        // exe, exc
    Archive,        // zip, arc, arj, lzh, zoo, sit
    System,         // sys, bat, ini, dll, vbx
    Picture,        // bmp, bmx, gif, jpg, cut, img, lbm, pcx, msp, pic, tga, tif
    Movie,          // avi, avx, mov, mpg, fli
    Text,           // txt, txx, doc, dox, .me, wri
    Sound,          // wav, wax, voc, rol, cmf, mid, mod
    Help,           // hlp
    Hyperlink,      // hyp
    Mail,           // msg, uue, mme
    Gallery,        // gal
    Piece,          // a broken-up piece: the third character from the end is "#"
    Other,
};

// The last three characters in lower case (the whole name when it is shorter): "txt", ".me".
std::string extensionOf(std::string_view name);

// Whether a name is one of the archive kinds read through libarchive, by how it ends, in any
// case: .tar, .tar.gz, .tgz, .tar.bz2, .tbz2, .tbz, .tar.xz, .txz, .7z, .rar, .cab, .iso. These
// show as archives.
bool isLibarchiveName(std::string_view name);

// The class of an entry ("\Windows", "Readme.txt") or of a path ("C:\KV\SETUP.EXE"). A hyperlink
// file is Hyperlink here; the row of one takes its target's class (hyperlinkRowType).
FileType fileTypeOf(std::string_view entry);

// The row icon class: programs show the program picture when the file holds icons and the plain
// program picture when it holds none.
browser::FileClass fileClassOf(FileType type, bool programHoldsIcons = true);

// Whether a program file holds any icon (a Windows program's icon resources).
bool holdsIcons(const std::filesystem::path& hostFile);

// A hyperlink file: the first field of its first line is "target^screen name".
struct Hyperlink {
    std::string target;      // the text before the first caret
    std::string screenName;  // the text after it
};

// Splits a hyperlink's first field. Without a caret the whole field is the target and the screen
// name.
Hyperlink splitHyperlink(std::string_view field);

// The hyperlink of a hyperlink file's first line: splitHyperlink of its first field. When a comma
// in the target (Linux names may hold one) ends that field before the caret, the target runs to the
// caret of the whole line instead, and the screen name is the first field of what follows it.
Hyperlink hyperlinkOfLine(std::string_view line);

// Reads a hyperlink file; nothing when it cannot be read or its first field is empty.
std::optional<Hyperlink> readHyperlink(const std::filesystem::path& hostFile);

// The class that the row of a hyperlink shows: DirectoryLink for a target that ends with "\",
// otherwise the target's own class (a target that is another hyperlink shows Hyperlink).
FileType hyperlinkRowType(const Hyperlink& link);

// The row icon class of a hyperlink: as hyperlinkRowType, with a program target judged by its
// icons (a target that cannot be found counts as holding none).
browser::FileClass hyperlinkFileClass(const Hyperlink& link);

}  // namespace kvml::browser
