// The file-type classes of the file list, and the pictures that show each: its row icon beside
// the list, its type icon on the Open button and its drag cursor.
#pragma once

#include "art/art.h"

namespace kvml::browser {

enum class FileClass {
    Directory,
    DirectoryLink,  // a hyperlink whose target is a directory
    Program,        // a program file that holds icons
    PlainProgram,   // a program file that holds none
    Archive,
    System,
    Picture,
    Movie,
    Text,
    Sound,
    Help,
    Hyperlink,
    Mail,
    Gallery,
    Piece,  // a broken-up piece
    Other,
};

inline constexpr FileClass allFileClasses[] = {
    FileClass::Directory, FileClass::DirectoryLink, FileClass::Program, FileClass::PlainProgram,
    FileClass::Archive,   FileClass::System,        FileClass::Picture, FileClass::Movie,
    FileClass::Text,      FileClass::Sound,         FileClass::Help,    FileClass::Hyperlink,
    FileClass::Mail,      FileClass::Gallery,       FileClass::Piece,   FileClass::Other,
};

art::Id rowIcon(FileClass fileClass);     // 13 x 13
art::Id typeIcon(FileClass fileClass);    // 32 x 32
art::Id dragCursor(FileClass fileClass);  // 32 x 32, with a hot spot

}  // namespace kvml::browser
