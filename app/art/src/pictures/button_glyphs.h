// Glyphs of the picture buttons, 24 x 16: drawn on the button face, which shows where a
// glyph is transparent. The face and its raised or sunken edge are added when a button is drawn.
// One character a pixel; the characters are the colours named in grid.h.
#pragma once

#include "grid.h"

namespace art::detail {

// View the items of an archive: a magnifier over a zipped page.
inline constexpr std::string_view glyphViewArchiveRows[] = {
    ".kkkkkkkk...............",
    ".kwwkkwwkk..............",
    ".kwwsdwwkskkkkkk........",
    ".kwwYywwkkkCCCCCk.......",
    ".kwwyYwwwkCwwCCCCk......",
    ".kwwYywwwkCwCCCCCk......",
    ".kwwyYwwwkCCCCCCCk......",
    ".kwwYywwwkCCCCCCCk......",
    ".kwwyYwwwkCCCCCCCk......",
    ".kwwYywwwwkCCCCCk.......",
    ".kwwyYwwwwwkkkkkkk......",
    ".kwwYywwwwwk....dkk.....",
    ".kwwyYwwwwwk.....dkk....",
    ".kwwYywwwwwk......dkk...",
    ".kkkkkkkkkkk.......dkk..",
    "....................dkk.",
};
// Only the width, 24, is passed; the height is however many strings the array holds. A forgotten
// comma would join two rows into one of 48 characters. The zip is columns 4 and 5, which swap Y
// and y on each row from row 3 to row 13, so adding or removing a single row there breaks the
// pattern.
inline constexpr Grid glyphViewArchive = checkedGrid(24, glyphViewArchiveRows, vga);

// Create a directory: a folder with a sparkle.
inline constexpr std::string_view glyphNewFolderRows[] = {
    "...................k....",
    "..................kYk...",
    "..................kYk...",
    "...kkkkk........kkYwYkk.",
    "..kwwwwwk.........kYk...",
    "..kwYYYYYkkkkkkk..kYk...",
    "..kwYYYYYwwwwwwwk..k....",
    "..kwYYYYYYYYYYYyk.......",
    "..kwYYYYYYYYYYYyk.......",
    "..kwYYYYYYYYYYYyk.......",
    "..kwYYYYYYYYYYYyk.......",
    "..kwYYYYYYYYYYYyk.......",
    "..kwYYYYYYYYYYYyk.......",
    "..kyyyyyyyyyyyyyk.......",
    "...kkkkkkkkkkkkk........",
    "........................",
};
// The sparkle is centred on the w at column 19, row 3, and reaches three pixels each way, over
// columns 16 to 22 and rows 0 to 6. The folder's right edge is column 16 too, but only from row 6
// down, where the sparkle has shrunk to its lowest point.
inline constexpr Grid glyphNewFolder = checkedGrid(24, glyphNewFolderRows, vga);

// Remove a directory: a folder struck out in red.
inline constexpr std::string_view glyphRemoveDirectoryRows[] = {
    "........................",
    "........................",
    "...kkkkk................",
    "..kwwwwwk...............",
    "..kwYYYYYkkkkkkk........",
    "..kwYYYYYwwwwkkwk...kk..",
    "..kwYYYYYYYYkRRkk..kRRk.",
    "..kwYYYYYYYYkRRRk.kRRRk.",
    "..kwYYYYYYYYYkRRRkRRRk..",
    "..kwYYYYYYYYYYkRRRRRk...",
    "..kwYYYYYYYYYYYkRRRk....",
    "..kwYYYYYYYYYYkRRRRRk...",
    "..kyyyyyyyyyykRRRkRRRk..",
    "...kkkkkkkkkkRRRk.kRRRk.",
    "............kRRk...kRRk.",
    ".............kk.....kk..",
};
// The folder is the one of glyphNewFolder moved up one row, so its bottom edge is at row 13
// instead of 14. The cross fills an 11 x 11 square, columns 12 to 22 and rows 5 to 15, centred on
// column 17, row 10. Its k outline keeps the red apart from the folder's body.
inline constexpr Grid glyphRemoveDirectory = checkedGrid(24, glyphRemoveDirectoryRows, vga);

// Rename: a name field being rewritten with a pencil.
inline constexpr std::string_view glyphRenameRows[] = {
    "........................",
    "........................",
    ".....................k..",
    "kkkkkkkkkkkkkkkkk...kRk.",
    "kwwwwwwwwwwkwwwwk..kRRRk",
    "kwwwwwkwwwwkwwwwk.kddRRk",
    "kwkkwwkkwwwkwwwwkkyyddk.",
    "kwwkkwkwkwwkwwwwkyyyyk..",
    "kwkwkwkwkwwkwwwkyyyyk...",
    "kwkkkwkkwwwkwwkyyyyk....",
    "kwwwwwwwwwwkwkyyyyk.....",
    "kkkkkkkkkkkkkssyyk......",
    "...........kksssk.......",
    "..........kkkksk........",
    "...........kkkk.........",
    "............kk..........",
};
// The glyph uses the full width: the field starts in column 0 and the pencil's end reaches column
// 23. On a raised button these land on columns 2 and 25, right beside the edge lines at 1 and 26.
// The text cursor is column 11, rows 4 to 10, and the pencil's shaft moves one column left with
// each row down.
inline constexpr Grid glyphRename = checkedGrid(24, glyphRenameRows, vga);

// Decompress: a zipped page gives up its file.
inline constexpr std::string_view glyphDecompressRows[] = {
    "........................",
    "kkkkkk..................",
    "kwkkwkk.........kkkkk...",
    "kwsdwksk........kwwwkk..",
    "kwYywkkkk..k....kwwwksk.",
    "kwyYwwwwk..kk...kwwwkkkk",
    "kwYywwwwkkkkGk..kwwwwwwk",
    "kwyYwwwwkkGGGGk.kwkkkwwk",
    "kwYywwwwkkkkGk..kwwwwwwk",
    "kwyYwwwwk..kk...kwkkwkwk",
    "kwYywwwwk..k....kwwwwwwk",
    "kwyYwwwwk.......kwkwkkwk",
    "kwYywwwwk.......kwwwwwwk",
    "kkkkkkkkk.......kkkkkkkk",
    "........................",
    "........................",
};
// The arrow spans rows 4 to 10 around its long row 7. Its tail runs into the page's right edge at
// column 8, while its tip at column 14 leaves column 15 transparent before the file. That file, 8
// pixels wide from column 16, is repeated pixel for pixel in glyphUueDecode, so a change to one
// belongs in both.
inline constexpr Grid glyphDecompress = checkedGrid(24, glyphDecompressRows, vga);

// Break up a file: a page torn into two pieces.
inline constexpr std::string_view glyphBreakupRows[] = {
    ".kkkkkkkk...............",
    ".kwwwwwwk...............",
    ".kwwwwwk....kkkk........",
    ".kwwwwwwk...kwwkk.......",
    ".kwwwwwwwk.kwwwksk......",
    ".kwkkkwkk...kwwkkkk.....",
    ".kwwwwwk.....kwwwwk.....",
    ".kwkwkkkk...kwkkkwk.....",
    ".kwwwwwwwk.kwwwwwwk.....",
    ".kwkkwkkk...kkkkwwk.....",
    ".kwwwwwk.....kwwwwk.....",
    ".kwkkkwkk...kkwkwwk.....",
    ".kwwwwwwwk.kwwwwwwk.....",
    ".kkkkkkkk...kkwkkwk.....",
    ".............kwwwwk.....",
    "............kkkkkkk.....",
};
// The torn edges point at each other on rows 4, 8 and 12, where only column 10 stays transparent;
// elsewhere the gap is wider, five columns on row 6 for example. The right piece sits two rows
// lower, ending at row 15 against row 13, which makes the halves look pulled apart.
inline constexpr Grid glyphBreakup = checkedGrid(24, glyphBreakupRows, vga);

// Merge pieces: the two halves of a page become a whole page.
inline constexpr std::string_view glyphMergeRows[] = {
    "......kkkkkkkkk.........",
    "......kwwwwwdwkk........",
    "......kwwwwdwwksk.......",
    "......kwwwwwdwkkkk......",
    "..k...kwwwwwwdwwwk...k..",
    "..kk..kwkkkwdkwkwk..kk..",
    "kkkGk.kwwwwdwwwwwk.kGkkk",
    "kGGGGkkwkwkkdwkkwkkGGGGk",
    "kkkGk.kwwwwwwdwwwk.kGkkk",
    "..kk..kwkkwkdkkwwk..kk..",
    "..k...kwwwwdwwwwwk...k..",
    "......kwkwkkdwkkwk......",
    "......kwwwwwwdwwwk......",
    "......kwwwwwdwwwwk......",
    "......kkkkkkkkkkkk......",
    "........................",
};
// The two arrows mirror each other, column c against column 23 - c: the tips are at columns 5 and
// 18, touching the page edges at 6 and 17. The seam is one d in each row from 1 to 13, stepping a
// single column at a time through 12, 11, 12, 13 and round again, so it reads as an unbroken
// zigzag.
inline constexpr Grid glyphMerge = checkedGrid(24, glyphMergeRows, vga);

// UUE encode: a file goes into an envelope.
inline constexpr std::string_view glyphUueEncodeRows[] = {
    "........................",
    "........................",
    "kkkkk...................",
    "kwwwkk..................",
    "kwwwksk.................",
    "kwwwkkkk...k...kkkkkkkkk",
    "kwwwwwwk...kk..kkwwwwwkk",
    "kwkkkwwk.kkkGk.kwkwwwkwk",
    "kwwwwwwk.kGGGGkkwwkwkwwk",
    "kwkkwkwk.kkkGk.kwwwkwwwk",
    "kwwwwwwk...kk..kwwwwwwwk",
    "kwkwkkwk...k...kkkkkkkkk",
    "kwwwwwwk................",
    "kkkkkkkk................",
    "........................",
    "........................",
};
// File and envelope are both centred near row 8, the arrow's long row. The file takes columns 0 to
// 7 and the envelope columns 15 to 23; the arrow leaves column 8 free behind its tail and touches
// the envelope with its tip at column 14.
inline constexpr Grid glyphUueEncode = checkedGrid(24, glyphUueEncodeRows, vga);

// UUE decode: an envelope gives up its file.
inline constexpr std::string_view glyphUueDecodeRows[] = {
    "........................",
    "........................",
    "................kkkkk...",
    "................kwwwkk..",
    "................kwwwksk.",
    "kkkkkkkkk...k...kwwwkkkk",
    "kkwwwwwkk...kk..kwwwwwwk",
    "kwkwwwkwk.kkkGk.kwkkkwwk",
    "kwwkwkwwk.kGGGGkkwwwwwwk",
    "kwwwkwwwk.kkkGk.kwkkwkwk",
    "kwwwwwwwk...kk..kwwwwwwk",
    "kkkkkkkkk...k...kwkwkkwk",
    "................kwwwwwwk",
    "................kkkkkkkk",
    "........................",
    "........................",
};
// This has the same file and envelope as glyphUueEncode with their places swapped. The envelope is
// 9 pixels wide and the file 8, so the arrow sits one column further right here, tail at 10 and
// tip at 15, to keep the one-column gap behind it and the contact in front.
inline constexpr Grid glyphUueDecode = checkedGrid(24, glyphUueDecodeRows, vga);

// Extract UUE files from a log: a fan-fold printout yields a mail part.
inline constexpr std::string_view glyphExtractLogRows[] = {
    "kkkkkkkkk...............",
    "kdwkkkwdk...............",
    "kwwwwwwwk...............",
    "kdwkkwwdk...............",
    "kwCCCCCwk...............",
    "kdCkCkCdk..k...kkkkkkkkk",
    "kwwwwwwwk..kk..kkwwwwwkk",
    "kdwkkwwdkkkkGk.kwkwwwkwk",
    "kwwwwwwwkkGGGGkkwwkwkwwk",
    "kdwkkkwdkkkkGk.kwwwkwwwk",
    "kwCCCCCwk..kk..kwwwwwwwk",
    "kdCkkCCdk..k...kkkkkkkkk",
    "kwwwwwwwk...............",
    "kdwkwkwdk...............",
    "kwwwwwwwk...............",
    "kkkkkkkkk...............",
};
// The sprocket holes are the d pixels in columns 1 and 7 on the odd rows from 1 to 13. The C bands
// on rows 4 to 5 and 10 to 11 mark the parts picked out of the log. The envelope matches the one
// in glyphUueEncode in shape and position.
inline constexpr Grid glyphExtractLog = checkedGrid(24, glyphExtractLogRows, vga);

// Exit: an open door and the way out.
inline constexpr std::string_view glyphExitRows[] = {
    "...kkkkkkkkkkkkkkk......",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbkbbkYyyyyk.....",
    "...kkbbbbkkbkYyyyyk.....",
    "...kkkkkkkRkkYyyyyk.....",
    "...kkkRRRRRRkYyyYyk.....",
    "...kkkkkkkRkkYyykyk.....",
    "...kkbbbbkkbkYyyyyk.....",
    "...kkbbbbkbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkbbbbbbbkYyyyyk.....",
    "...kkkkkkkkkkkkkkkk.....",
};
// The glyph fills all 16 rows, so on a raised button it covers rows 2 to 17, between the edge
// lines at 1 and 18. The arrow's k outline separates its red from the b of the doorway. The door
// handle is just two pixels in column 16, Y on row 8 over k on row 9.
inline constexpr Grid glyphExit = checkedGrid(24, glyphExitRows, vga);

// Last opened files: a list and a clock.
inline constexpr std::string_view glyphLastOpenedRows[] = {
    "..kkkkkkkk..............",
    "..kwwwwwwkk.............",
    "..kwwwwwwksk............",
    "..kwwwwwwkkkk...........",
    "..kwwwwwwwwwk...........",
    "..kwkkkwkkwwk.kkkkk.....",
    "..kwwwwwwwwwkkwwwwwkk...",
    "..kwkkkkwkwwkwwwkwwwk...",
    "..kwwwwwwwwkwwwwkwwwwk..",
    "..kwkkkwkkkkwwwwkwwwwk..",
    "..kwwwwwwwwkdwwwkkkkdk..",
    "..kwkkwkkkkkwwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwwk..",
    "..kkkkkkkkkkkwwwwwwwk...",
    "............kkwwdwwkk...",
    "..............kkkkk.....",
};
// The clock is an 11 x 11 disc, columns 11 to 21 and rows 5 to 15, laid over the page's right edge
// at column 12. Its hands meet at column 16, row 10, and run four pixels up and four to the right,
// showing three o'clock. The d marks lie four pixels from that centre.
inline constexpr Grid glyphLastOpened = checkedGrid(24, glyphLastOpenedRows, vga);

// Favourites: a heart.
inline constexpr std::string_view glyphFavouritesRows[] = {
    "........................",
    ".......kkkk.kkkk........",
    "......kRRRRkRRRRk.......",
    ".....kRwwRRRRRRRrk......",
    "....kRwRRRRRRRRRRrk.....",
    "....kRwRRRRRRRRRRrk.....",
    "....kRRRRRRRRRRRRrk.....",
    ".....kRRRRRRRRRRrk......",
    "......kRRRRRRRRrk.......",
    ".......kRRRRRRrk........",
    "........kRRRRrk.........",
    ".........kRRrk..........",
    "..........kRk...........",
    "...........k............",
    "........................",
    "........................",
};
// The outline mirrors around column 11, for example columns 4 and 18 on row 4, but the shading
// does not: the w highlight is at the upper left, and r darkens the right side on rows 3 to 11.
// That puts the light at the top left, as on the raised button edge.
inline constexpr Grid glyphFavourites = checkedGrid(24, glyphFavouritesRows, vga);

// Home directory: a house.
inline constexpr std::string_view glyphHomeRows[] = {
    "..........kRRk.kkk......",
    ".........kRRRRkkrk......",
    "........kRRRRRRkrk......",
    ".......kRRRRRRRkkk......",
    "......kRRRRRRRRkkk......",
    ".....kRRRRRRRRRRRRk.....",
    "....kRRRRRRRRRRRRRRk....",
    "...krrrrrrrrrrrrrrrrk...",
    "..kkkkkkkkkkkkkkkkkkkk..",
    "....kwwwwwwwwwwwwwsk....",
    "....kwwkkkkwwkkkkwsk....",
    "....kwwkbbkwwkwCkwsk....",
    "....kwwkbbkwwkCCkwsk....",
    "....kwwkbYkwwkkkkwsk....",
    "....kwwkbbkwwwwwwwsk....",
    "....kkkkkkkkkkkkkkkk....",
};
// The roof's left edge moves one column outwards per row, from column 10 on row 0 to column 2 on
// row 8. The chimney, columns 15 to 17, hides the right slope on rows 2 to 4, and the ridge is cut
// flat by the top of the grid. The door knob is the single Y at column 9, row 13.
inline constexpr Grid glyphHome = checkedGrid(24, glyphHomeRows, vga);

// Erase target: a waste basket with a crumpled sheet.
inline constexpr std::string_view glyphEraseRows[] = {
    ".........kkk.kk.........",
    "........kwwwkwwk........",
    ".....kkkkkkkkkkkkkk.....",
    ".....kddddddddddddk.....",
    ".....kkkkkkkkkkkkkk.....",
    "......kwdssdssdssk......",
    "......kwdssdssdssk......",
    ".......kwdssdsssk.......",
    ".......kwdssdsssk.......",
    ".......kwdssdsssk.......",
    ".......kwdssdsssk.......",
    "........kwdssdsk........",
    "........kwdssdsk........",
    "........kwdssdsk........",
    "........kwdssdsk........",
    ".......kkkkkkkkkk.......",
};
// The basket narrows in steps, 12 pixels wide on rows 5 and 6, 10 on rows 7 to 10 and 8 on rows 11
// to 14, over a base of 10. Each step takes one column from both sides, so the left and right edge
// columns always add up to 23; the w and d ribs next to the left wall shift along with it.
inline constexpr Grid glyphErase = checkedGrid(24, glyphEraseRows, vga);

// Forget a favourite: the favourites heart, broken.
inline constexpr std::string_view glyphBrokenHeartRows[] = {
    "........................",
    "..............kkkk......",
    "......kkkk..kkRRRRk.....",
    ".....kRRk....kRRRRrk....",
    "....kRwwRk....kRRRRrk...",
    "...kRwRRRRk..kRRRRRrk...",
    "...kRwRRRk..kRRRRRRrk...",
    "...kRRRRk....kRRRRrk....",
    "....kRRRRk....kRRrk.....",
    ".....kRRRRk..kRRrk......",
    "......kRRk..kRRrk.......",
    ".......kk....krk........",
    "........kk....k.........",
    ".........kk..k..........",
    "........................",
    "........................",
};
// The crack is transparent, so the button face shows through it. On rows 2 to 13 it is two or four
// columns wide and never closes, which keeps the halves separate down to the tip. The outline
// spreads over columns 3 to 20, against 4 to 18 for the whole heart, and the right half starts a
// row higher.
inline constexpr Grid glyphBrokenHeart = checkedGrid(24, glyphBrokenHeartRows, vga);

}  // namespace art::detail
