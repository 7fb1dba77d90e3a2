// File-type icons of the file list rows, 13 x 13 (the 200-twip icon squares).
// One character a pixel; the characters are the colours named in grid.h.
#pragma once

#include "grid.h"

namespace art::detail {

// An empty icon slot.
inline constexpr std::string_view rowBlankRows[] = {
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
    ".............",
};
inline constexpr Grid rowBlank = checkedGrid(13, rowBlankRows, vga);

// A directory: a closed folder.
inline constexpr std::string_view rowDirectoryRows[] = {
    ".............",
    ".............",
    ".kkkkk.......",
    "kYYYYYk......",
    "kYwwwwwkkkkk.",
    "kwYYYYYYYYYyk",
    "kwYYYYYYYYYyk",
    "kwYYYYYYYYYyk",
    "kwYYYYYYYYYyk",
    "kwYYYYYYYYYyk",
    "kwYYYYYYYYYyk",
    "kyyyyyyyyyyyk",
    ".kkkkkkkkkkk.",
};
inline constexpr Grid rowDirectory = checkedGrid(13, rowDirectoryRows, vga);

// A hyperlink to a directory: a folder with a jump arrow.
inline constexpr std::string_view rowDirectoryLinkRows[] = {
    ".............",
    ".............",
    ".kkkkk.......",
    "kYYYYYk......",
    "kYwwwwwkkkkk.",
    "kwYYYYbYYYYyk",
    "kwYYYYbbYYYyk",
    "kwYbbbbbbYYyk",
    "kwYbbbbbbbYyk",
    "kwYbbbbbbYYyk",
    "kwYYYYbbYYYyk",
    "kyyyyybyyyyyk",
    ".kkkkkkkkkkk.",
};
inline constexpr Grid rowDirectoryLink = checkedGrid(13, rowDirectoryLinkRows, vga);

// A program that holds icons: a window with coloured shapes.
inline constexpr std::string_view rowProgramRows[] = {
    ".............",
    "kkkkkkkkkkkkk",
    "kskbbbbbbbksk",
    "kkkkkkkkkkkkk",
    "kwwwwwwwwwwwk",
    "kwwkkkkwwwwwk",
    "kwwkRRkwkwwwk",
    "kwwkRRkkBkwwk",
    "kwwkkkkBBBkwk",
    "kwwYYwkkkkkwk",
    "kwYYYYwwwwwwk",
    "kwwwwwwwwwwwk",
    "kkkkkkkkkkkkk",
};
inline constexpr Grid rowProgram = checkedGrid(13, rowProgramRows, vga);

// A program without icons: a window with a command prompt.
inline constexpr std::string_view rowPlainProgramRows[] = {
    ".............",
    "kkkkkkkkkkkkk",
    "kskbbbbbbbksk",
    "kkkkkkkkkkkkk",
    "kkkkkkkkkkkkk",
    "kkkkkkkkkkkkk",
    "kkskkkkkkkkkk",
    "kkksksskkkkkk",
    "kkskkkkkkkkkk",
    "kkkkkkkkkkkkk",
    "kkkkkkkkkkkkk",
    "kkkkkkkkkkkkk",
    "kkkkkkkkkkkkk",
};
inline constexpr Grid rowPlainProgram = checkedGrid(13, rowPlainProgramRows, vga);

// An archive: a zipped page.
inline constexpr std::string_view rowArchiveRows[] = {
    ".kkkkkkk.....",
    ".kwwwkkkk....",
    ".kwwwkkkwk...",
    ".kwwwsdkwwk..",
    ".kwwwYykkkk..",
    ".kwwwyYwwwk..",
    ".kwwwYywwwk..",
    ".kwwwyYwwwk..",
    ".kwwwYywwwk..",
    ".kwwwyYwwwk..",
    ".kwwwYywwwk..",
    ".kwwwyYwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowArchive = checkedGrid(13, rowArchiveRows, vga);

// A system file: a page with a red warning mark.
inline constexpr std::string_view rowSystemRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwwwwwkwwk..",
    ".kwwRRwkkkk..",
    ".kwwRRwwwwk..",
    ".kwwRRwwwwk..",
    ".kwwRRwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwRRwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowSystem = checkedGrid(13, rowSystemRows, vga);

// A picture: a landscape with the sun.
inline constexpr std::string_view rowPictureRows[] = {
    ".............",
    "kkkkkkkkkkkkk",
    "kCCCCCCCCCCCk",
    "kCCCCCCCYYCCk",
    "kCCCCCCYYYYCk",
    "kCCCCCCCYYCCk",
    "kCCGGCCCCCCCk",
    "kCGGGGCCCCGGk",
    "kGGGGGGCCGGGk",
    "kGGgGGGGGGGgk",
    "kggggGGgggggk",
    "kgggggggggggk",
    "kkkkkkkkkkkkk",
};
inline constexpr Grid rowPicture = checkedGrid(13, rowPictureRows, vga);

// A movie: a strip of film.
inline constexpr std::string_view rowMovieRows[] = {
    ".............",
    ".............",
    "kkkkkkkkkkkkk",
    "kwkwkwkwkwkwk",
    "kkkkkkkkkkkkk",
    "kBBBkCCCkBBBk",
    "kBCBkCwCkBCBk",
    "kBBBkCCCkBBBk",
    "kkkkkkkkkkkkk",
    "kwkwkwkwkwkwk",
    "kkkkkkkkkkkkk",
    ".............",
    ".............",
};
inline constexpr Grid rowMovie = checkedGrid(13, rowMovieRows, vga);

// A text: a page of lines.
inline constexpr std::string_view rowTextRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwkkkwkwwk..",
    ".kwwwwwkkkk..",
    ".kwkkkkkkwk..",
    ".kwwwwwwwwk..",
    ".kwkkkkkkwk..",
    ".kwwwwwwwwk..",
    ".kwkkkkkkwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowText = checkedGrid(13, rowTextRows, vga);

// A sound: two beamed notes.
inline constexpr std::string_view rowSoundRows[] = {
    ".............",
    ".....bbbbbbb.",
    ".....bbbbbbb.",
    ".....b.....b.",
    ".....b.....b.",
    ".....b.....b.",
    ".....b.....b.",
    ".....b.....b.",
    "..bbbb..bbbb.",
    ".bbbbb.bbbbb.",
    ".bbbbb.bbbbb.",
    "..bbb...bbb..",
    ".............",
};
inline constexpr Grid rowSound = checkedGrid(13, rowSoundRows, vga);

// A help file: a page with a question mark.
inline constexpr std::string_view rowHelpRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwwwwwkwwk..",
    ".kwwbbbbkkk..",
    ".kwbbwwbbwk..",
    ".kwwwwwbbwk..",
    ".kwwwwbbwwk..",
    ".kwwwbbwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwbbwwwk..",
    ".kwwwwwwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowHelp = checkedGrid(13, rowHelpRows, vga);

// A hyperlink: a page with a jump arrow.
inline constexpr std::string_view rowHyperlinkRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwwwwwkwwk..",
    ".kwwwwwkkkk..",
    ".kwwwbwwwwk..",
    ".kwwwbbwwwk..",
    ".kbbbbbbwwk..",
    ".kbbbbbbbwk..",
    ".kbbbbbbwwk..",
    ".kwwwbbwwwk..",
    ".kwwwbwwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowHyperlink = checkedGrid(13, rowHyperlinkRows, vga);

// Mail: an envelope.
inline constexpr std::string_view rowMailRows[] = {
    ".............",
    ".............",
    "kkkkkkkkkkkkk",
    "kkwwwwwwwwwkk",
    "kwkwwwwwwwkwk",
    "kwwkwwwwwkwwk",
    "kwwwkwwwkwwwk",
    "kwwwwkkkwwwwk",
    "kwwwwwwwwwwwk",
    "kwwwwwwwwwwwk",
    "kkkkkkkkkkkkk",
    ".............",
    ".............",
};
inline constexpr Grid rowMail = checkedGrid(13, rowMailRows, vga);

// A gallery: a stack of pictures.
inline constexpr std::string_view rowGalleryRows[] = {
    "kkkkkkkk.....",
    "kssssssk.....",
    "kskkkkkkkk...",
    "kskssssssk...",
    "kskskkkkkkkkk",
    "kskskCCCCCYYk",
    "kskskCCCCCYYk",
    "kkkskGCCCCCCk",
    "..kskGGCCCGGk",
    "..kkkGGGGGGGk",
    "....kgGGGGGgk",
    "....kgggggggk",
    "....kkkkkkkkk",
};
inline constexpr Grid rowGallery = checkedGrid(13, rowGalleryRows, vga);

// A broken-up piece: a torn page with a number sign.
inline constexpr std::string_view rowPieceRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwwRwRkwwk..",
    ".kwRRRRRkkk..",
    ".kwwRwRwwwk..",
    ".kwRRRRRwwk..",
    ".kwwRwRwwwk..",
    ".kwwwwwwwwk..",
    ".kwkwwwkwwk..",
    ".kk.kwk.kwk..",
    ".k...k...kk..",
    ".............",
};
inline constexpr Grid rowPiece = checkedGrid(13, rowPieceRows, vga);

// Any other file: a blank page.
inline constexpr std::string_view rowOtherRows[] = {
    ".kkkkkkk.....",
    ".kwwwwwkk....",
    ".kwwwwwkwk...",
    ".kwwwwwkwwk..",
    ".kwwwwwkkkk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kwwwwwwwwk..",
    ".kkkkkkkkkk..",
};
inline constexpr Grid rowOther = checkedGrid(13, rowOtherRows, vga);

// Databases (file-type filter only): a drum of records.
inline constexpr std::string_view rowDatabaseRows[] = {
    ".............",
    "...kkkkkkk...",
    ".kkwwwwwwwkk.",
    "kwwwwwwwwwwwk",
    "kkkwwwwwwwkkk",
    "kCCkkkkkkkcck",
    "kCCCCCcccccck",
    "kCCCCCcccccck",
    "kkCCCCccccckk",
    "kCkkkkkkkkkck",
    "kCCCCCcccccck",
    ".kkCCCcccckk.",
    "...kkkkkkk...",
};
inline constexpr Grid rowDatabase = checkedGrid(13, rowDatabaseRows, vga);

// A drive (drag over the drive list): a disk drive with its light.
inline constexpr std::string_view rowDriveRows[] = {
    ".............",
    ".............",
    ".............",
    ".kkkkkkkkkkk.",
    "kwwwwwwwwwwwk",
    "kwsssssssssdk",
    "kwsssssssGsdk",
    "kwkkkkkssssdk",
    "kwsssssssssdk",
    "kdddddddddddk",
    ".kkkkkkkkkkk.",
    ".............",
    ".............",
};
inline constexpr Grid rowDrive = checkedGrid(13, rowDriveRows, vga);

// An open folder, carried by the drag cursor over the directory list.
inline constexpr std::string_view rowOpenFolderRows[] = {
    ".............",
    ".kkkk........",
    "kwwwwk.......",
    "kwyyyykkkkk..",
    "kwyyyyyyyyyk.",
    "kwykkkkkkkkkk",
    "kwkYwwwwwwwwk",
    "kykYYYYYYYYk.",
    "kkYYYYYYYYYk.",
    "kkYYYYYYYYk..",
    ".kkkkkkkkkk..",
    ".............",
    ".............",
};
inline constexpr Grid rowOpenFolder = checkedGrid(13, rowOpenFolderRows, vga);

}  // namespace art::detail
