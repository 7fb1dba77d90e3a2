/*
 * Turns character grids into finished QImages, looked up by Id or by name. One constant table ties
 * each Id to its name, its grid, a description and a Look, and the Look decides whether the grid
 * is drawn as it stands, set on a button face or combined with the arrow pointer. Lookups by Id
 * index the table directly, so its order must be that of the enum; checks made during compilation
 * stop the build when the order, the names or the grid sizes are wrong. Nothing here changes after
 * compilation, and each request for a picture draws a new image.
 */
#include "art/art.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "grid.h"
#include "pictures/button_glyphs.h"
#include "pictures/file_icons_large.h"
#include "pictures/file_icons_small.h"
#include "pictures/marks.h"
#include "pictures/title_banner.h"

namespace art {
namespace {

using detail::Grid;

// How a picture is made from its grid.
enum class Look {
    Plain,    // the grid as it stands
    Raised,   // a 24 x 16 glyph on a raised 28 x 20 button face
    Pressed,  // the same glyph on the sunken face, one pixel down and right
    Drag,     // a 13 x 13 row icon carried by the arrow pointer, 32 x 32
};

// One row of the picture table. The grid is pointed to and not owned, so several rows can share
// one: a button and its pressed twin use the same glyph, and a drag cursor uses the grid of a row
// icon.
struct Entry {
    // Repeats the row's position in the table, which lets the order be checked and lets a search
    // by name return the Id.
    Id id;
    std::string_view name;
    Look look;
    const Grid* grid;
    std::string_view shows;
};

// A new Id needs its row at the same position here as in the enum. The table is constexpr because
// the checks below read it, and the grids behind its pointers, while compiling.
constexpr Entry entries[] = {
    {Id::ButtonViewArchive, "button_view_archive", Look::Raised, &detail::glyphViewArchive,
     "button 2: magnifier over a zipped page"},
    {Id::ButtonNewFolder, "button_new_folder", Look::Raised, &detail::glyphNewFolder,
     "button 3: folder with a sparkle"},
    {Id::ButtonRemoveDirectory, "button_remove_directory", Look::Raised, &detail::glyphRemoveDirectory,
     "button 4: folder struck out in red"},
    {Id::ButtonRename, "button_rename", Look::Raised, &detail::glyphRename,
     "button 5: name field and pencil"},
    {Id::ButtonDecompress, "button_decompress", Look::Raised, &detail::glyphDecompress,
     "button 6: zipped page, arrow, file"},
    {Id::ButtonBreakup, "button_breakup", Look::Raised, &detail::glyphBreakup,
     "button 7: page torn in two"},
    {Id::ButtonMerge, "button_merge", Look::Raised, &detail::glyphMerge,
     "button 8: two halves, arrow, whole page"},
    {Id::ButtonUueEncode, "button_uue_encode", Look::Raised, &detail::glyphUueEncode,
     "button 9: file, arrow, envelope"},
    {Id::ButtonUueDecode, "button_uue_decode", Look::Raised, &detail::glyphUueDecode,
     "button 10: envelope, arrow, file"},
    {Id::ButtonExtractLog, "button_extract_log", Look::Raised, &detail::glyphExtractLog,
     "button 11: fan-fold printout, arrow, envelope"},
    {Id::ButtonExit, "button_exit", Look::Raised, &detail::glyphExit,
     "button 12: open door with an arrow out"},
    {Id::ButtonLastOpened, "button_last_opened", Look::Raised, &detail::glyphLastOpened,
     "button 13: list and clock"},
    {Id::ButtonFavourites, "button_favourites", Look::Raised, &detail::glyphFavourites,
     "button 14: red heart"},
    {Id::ButtonHome, "button_home", Look::Raised, &detail::glyphHome,
     "button 15: house"},
    {Id::PressedViewArchive, "pressed_view_archive", Look::Pressed, &detail::glyphViewArchive,
     "button 2 pressed: magnifier over a zipped page, sunken"},
    {Id::PressedNewFolder, "pressed_new_folder", Look::Pressed, &detail::glyphNewFolder,
     "button 3 pressed: folder with a sparkle, sunken"},
    {Id::PressedRemoveDirectory, "pressed_remove_directory", Look::Pressed, &detail::glyphRemoveDirectory,
     "button 4 pressed: folder struck out in red, sunken"},
    {Id::PressedRename, "pressed_rename", Look::Pressed, &detail::glyphRename,
     "button 5 pressed: name field and pencil, sunken"},
    {Id::PressedDecompress, "pressed_decompress", Look::Pressed, &detail::glyphDecompress,
     "button 6 pressed: zipped page, arrow, file, sunken"},
    {Id::PressedBreakup, "pressed_breakup", Look::Pressed, &detail::glyphBreakup,
     "button 7 pressed: page torn in two, sunken"},
    {Id::PressedMerge, "pressed_merge", Look::Pressed, &detail::glyphMerge,
     "button 8 pressed: two halves, arrow, whole page, sunken"},
    {Id::PressedUueEncode, "pressed_uue_encode", Look::Pressed, &detail::glyphUueEncode,
     "button 9 pressed: file, arrow, envelope, sunken"},
    {Id::PressedUueDecode, "pressed_uue_decode", Look::Pressed, &detail::glyphUueDecode,
     "button 10 pressed: envelope, arrow, file, sunken"},
    {Id::PressedExtractLog, "pressed_extract_log", Look::Pressed, &detail::glyphExtractLog,
     "button 11 pressed: fan-fold printout, arrow, envelope, sunken"},
    {Id::PressedExit, "pressed_exit", Look::Pressed, &detail::glyphExit,
     "button 12 pressed: open door with an arrow out, sunken"},
    {Id::PressedLastOpened, "pressed_last_opened", Look::Pressed, &detail::glyphLastOpened,
     "button 13 pressed: list and clock, sunken"},
    {Id::PressedFavourites, "pressed_favourites", Look::Pressed, &detail::glyphFavourites,
     "button 14 pressed: red heart, sunken"},
    {Id::PressedHome, "pressed_home", Look::Pressed, &detail::glyphHome,
     "button 15 pressed: house, sunken"},
    {Id::EraseTarget, "erase_target", Look::Raised, &detail::glyphErase,
     "erase target: waste basket"},
    {Id::BrokenHeart, "broken_heart", Look::Raised, &detail::glyphBrokenHeart,
     "favourites view mark: broken heart"},
    {Id::HyperlinkTarget, "hyperlink_target", Look::Plain, &detail::hyperlinkTarget,
     "hyperlink target: two hooked chain links"},
    {Id::AppIcon, "app_icon", Look::Plain, &detail::appIcon,
     "application icon: blue K and red V on a framed tile"},
    {Id::TitleBanner, "title_banner", Look::Plain, &detail::titleBanner,
     "title banner: marlin leaping from an evening sea"},
    {Id::ArchiveOpen, "archive_open", Look::Plain, &detail::archiveOpen,
     "archive page button: play triangle"},
    {Id::ArchiveRemove, "archive_remove", Look::Plain, &detail::archiveRemove,
     "archive page button: file leaving a zipped page"},
    {Id::ArchiveDelete, "archive_delete", Look::Plain, &detail::archiveDelete,
     "archive page button: zipped page and a file struck out"},
    {Id::ArchiveSave, "archive_save", Look::Plain, &detail::archiveSave,
     "archive page button: diskette"},
    {Id::ArchiveRepack, "archive_repack", Look::Plain, &detail::archiveRepack,
     "archive page button: zipped page squeezed by two arrows"},
    {Id::RowBlank, "row_blank", Look::Plain, &detail::rowBlank,
     "row icon: empty slot"},
    {Id::RowDirectory, "row_directory", Look::Plain, &detail::rowDirectory,
     "row icon: closed folder"},
    {Id::RowDirectoryLink, "row_directory_link", Look::Plain, &detail::rowDirectoryLink,
     "row icon: folder with a jump arrow"},
    {Id::RowProgram, "row_program", Look::Plain, &detail::rowProgram,
     "row icon: window with coloured shapes"},
    {Id::RowPlainProgram, "row_plain_program", Look::Plain, &detail::rowPlainProgram,
     "row icon: window with a command prompt"},
    {Id::RowArchive, "row_archive", Look::Plain, &detail::rowArchive,
     "row icon: zipped page"},
    {Id::RowSystem, "row_system", Look::Plain, &detail::rowSystem,
     "row icon: page with a red warning mark"},
    {Id::RowPicture, "row_picture", Look::Plain, &detail::rowPicture,
     "row icon: landscape"},
    {Id::RowMovie, "row_movie", Look::Plain, &detail::rowMovie,
     "row icon: film strip"},
    {Id::RowText, "row_text", Look::Plain, &detail::rowText,
     "row icon: page of lines"},
    {Id::RowSound, "row_sound", Look::Plain, &detail::rowSound,
     "row icon: beamed notes"},
    {Id::RowHelp, "row_help", Look::Plain, &detail::rowHelp,
     "row icon: page with a question mark"},
    {Id::RowHyperlink, "row_hyperlink", Look::Plain, &detail::rowHyperlink,
     "row icon: page with a jump arrow"},
    {Id::RowMail, "row_mail", Look::Plain, &detail::rowMail,
     "row icon: envelope"},
    {Id::RowGallery, "row_gallery", Look::Plain, &detail::rowGallery,
     "row icon: stack of pictures"},
    {Id::RowPiece, "row_piece", Look::Plain, &detail::rowPiece,
     "row icon: torn page with a number sign"},
    {Id::RowOther, "row_other", Look::Plain, &detail::rowOther,
     "row icon: blank page"},
    {Id::RowDatabase, "row_database", Look::Plain, &detail::rowDatabase,
     "row icon: drum of records (databases)"},
    {Id::RowDrive, "row_drive", Look::Plain, &detail::rowDrive,
     "row icon: disk drive"},
    {Id::IconDirectory, "icon_directory", Look::Plain, &detail::iconDirectory,
     "type icon: closed folder"},
    {Id::IconDirectoryLink, "icon_directory_link", Look::Plain, &detail::iconDirectoryLink,
     "type icon: folder with a jump arrow"},
    {Id::IconProgram, "icon_program", Look::Plain, &detail::iconProgram,
     "type icon: window with coloured shapes"},
    {Id::IconPlainProgram, "icon_plain_program", Look::Plain, &detail::iconPlainProgram,
     "type icon: window with a command prompt"},
    {Id::IconArchive, "icon_archive", Look::Plain, &detail::iconArchive,
     "type icon: page closed by a zip"},
    {Id::IconSystem, "icon_system", Look::Plain, &detail::iconSystem,
     "type icon: page with a red warning mark"},
    {Id::IconPicture, "icon_picture", Look::Plain, &detail::iconPicture,
     "type icon: framed landscape"},
    {Id::IconMovie, "icon_movie", Look::Plain, &detail::iconMovie,
     "type icon: clapperboard"},
    {Id::IconText, "icon_text", Look::Plain, &detail::iconText,
     "type icon: page of lines under a heading"},
    {Id::IconSound, "icon_sound", Look::Plain, &detail::iconSound,
     "type icon: beamed notes"},
    {Id::IconHelp, "icon_help", Look::Plain, &detail::iconHelp,
     "type icon: page with a question mark"},
    {Id::IconHyperlink, "icon_hyperlink", Look::Plain, &detail::iconHyperlink,
     "type icon: page with a jump arrow"},
    {Id::IconMail, "icon_mail", Look::Plain, &detail::iconMail,
     "type icon: sealed envelope"},
    {Id::IconGallery, "icon_gallery", Look::Plain, &detail::iconGallery,
     "type icon: stack of framed pictures"},
    {Id::IconPiece, "icon_piece", Look::Plain, &detail::iconPiece,
     "type icon: torn page with a number sign"},
    {Id::IconOther, "icon_other", Look::Plain, &detail::iconOther,
     "type icon: blank page"},
    {Id::IconOpenDefault, "icon_open_default", Look::Plain, &detail::iconOpenDefault,
     "type icon: open folder (nothing selected)"},
    {Id::DragDirectory, "drag_directory", Look::Drag, &detail::rowDirectory,
     "drag cursor: arrow with closed folder"},
    {Id::DragDirectoryLink, "drag_directory_link", Look::Drag, &detail::rowDirectoryLink,
     "drag cursor: arrow with folder with a jump arrow"},
    {Id::DragProgram, "drag_program", Look::Drag, &detail::rowProgram,
     "drag cursor: arrow with window with coloured shapes"},
    {Id::DragPlainProgram, "drag_plain_program", Look::Drag, &detail::rowPlainProgram,
     "drag cursor: arrow with window with a command prompt"},
    {Id::DragArchive, "drag_archive", Look::Drag, &detail::rowArchive,
     "drag cursor: arrow with zipped page"},
    {Id::DragSystem, "drag_system", Look::Drag, &detail::rowSystem,
     "drag cursor: arrow with page with a red warning mark"},
    {Id::DragPicture, "drag_picture", Look::Drag, &detail::rowPicture,
     "drag cursor: arrow with landscape"},
    {Id::DragMovie, "drag_movie", Look::Drag, &detail::rowMovie,
     "drag cursor: arrow with film strip"},
    {Id::DragText, "drag_text", Look::Drag, &detail::rowText,
     "drag cursor: arrow with page of lines"},
    {Id::DragSound, "drag_sound", Look::Drag, &detail::rowSound,
     "drag cursor: arrow with beamed notes"},
    {Id::DragHelp, "drag_help", Look::Drag, &detail::rowHelp,
     "drag cursor: arrow with page with a question mark"},
    {Id::DragHyperlink, "drag_hyperlink", Look::Drag, &detail::rowHyperlink,
     "drag cursor: arrow with page with a jump arrow"},
    {Id::DragMail, "drag_mail", Look::Drag, &detail::rowMail,
     "drag cursor: arrow with envelope"},
    {Id::DragGallery, "drag_gallery", Look::Drag, &detail::rowGallery,
     "drag cursor: arrow with stack of pictures"},
    {Id::DragPiece, "drag_piece", Look::Drag, &detail::rowPiece,
     "drag cursor: arrow with torn page with a number sign"},
    {Id::DragOther, "drag_other", Look::Drag, &detail::rowOther,
     "drag cursor: arrow with blank page"},
    {Id::DragOverDirectoryList, "drag_over_directory_list", Look::Drag, &detail::rowOpenFolder,
     "drag cursor: arrow with an open folder"},
    {Id::DragOverDriveList, "drag_over_drive_list", Look::Drag, &detail::rowDrive,
     "drag cursor: arrow with a disk drive"},
};

// idCount is worked out from the last enumerator, DragOverDriveList. An Id added in the middle
// without a row fails here; one added at the end also needs idCount to name it as the new last
// one.
static_assert(std::size(entries) == idCount, "every Id has one entry");

// The count alone would not notice two rows that had changed places, and entry() would then hand
// out the wrong picture without any sign of it.
consteval bool entriesInIdOrder() {
    for (int i = 0; i < idCount; ++i) {
        if (entries[i].id != static_cast<Id>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(entriesInIdOrder(), "entries follow the order of Id");

// idNamed() returns the first row that matches, so a second row with the same name could never be
// reached by name. Each pair is compared once, and only during compilation.
consteval bool namesUnique() {
    for (int i = 0; i < idCount; ++i) {
        for (int j = i + 1; j < idCount; ++j) {
            if (entries[i].name == entries[j].name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(namesUnique(), "picture names are unique");

// The face is the glyph plus two pixels on each side, one for the black frame and one for the
// light or shadow edge: 24 + 4 = 28 wide and 16 + 4 = 20 high. Change these sizes together.
constexpr int buttonWidth = 28;
constexpr int buttonHeight = 20;
constexpr int glyphWidth = 24;
constexpr int glyphHeight = 16;
constexpr int rowIconSize = 13;
constexpr int cursorSize = 32;
// Where a drag cursor carries its row icon: clear of the arrow, below and right of its tip.
constexpr int cursorIconX = 12;
// With this offset the 13 x 13 icon covers columns 12 to 24 and rows 14 to 26, well inside the 32
// x 32 cursor.
constexpr int cursorIconY = 14;

// Compares each grid with the fixed size its Look is drawn for. Without this, a glyph that is too
// large would run under the button's edges or be clipped, and pictureSize() would still report the
// fixed size.
consteval bool gridsFitTheirLooks() {
    for (const Entry& e : entries) {
        const Grid& g = *e.grid;
        switch (e.look) {
        case Look::Raised:
        case Look::Pressed:
            if (g.width != glyphWidth || g.height != glyphHeight) {
                return false;
            }
            break;
        case Look::Drag:
            if (g.width != rowIconSize || g.height != rowIconSize) {
                return false;
            }
            break;
        // A plain picture takes its size from its own grid, so there is nothing to compare it
        // with.
        case Look::Plain:
            break;
        }
    }
    // The arrow belongs to no row of the table, so it is checked separately; it may be smaller
    // than the cursor but not larger.
    return detail::arrowPointer.width <= cursorSize && detail::arrowPointer.height <= cursorSize;
}
static_assert(gridsFitTheirLooks(), "glyphs are 24 x 16, cursor icons 13 x 13");

// QRgb values are 0xAARRGGBB. The leading ff makes these opaque, which matters because they are
// written straight into ARGB32 images.
constexpr QRgb black = 0xff000000;
constexpr QRgb white = 0xffffffff;
constexpr QRgb faceGrey = 0xffc0c0c0;
constexpr QRgb shadowGrey = 0xff808080;

// Draws a grid's coloured pixels into img at (x0, y0); transparent pixels leave what is there.
void drawGrid(QImage& img, const Grid& g, int x0, int y0) {
    // The palette is spread over two tables indexed by character, so each pixel costs one lookup
    // instead of a search through the palette.
    std::array<QRgb, 256> colours{};
    // Kept apart from the colours so that a character without a palette entry can be told from one
    // whose colour happens to be 0.
    std::array<bool, 256> known{};
    for (const detail::Swatch& s : g.palette) {
        // Plain char may be signed; the cast keeps a character above 127 from becoming a negative
        // index.
        colours[static_cast<unsigned char>(s.key)] = s.argb;
        known[static_cast<unsigned char>(s.key)] = true;
    }
    for (int y = 0; y < g.height; ++y) {
        const std::string_view row = g.rows[y];
        for (int x = 0; x < g.width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            // The transparent '.' is never in a checked palette, so it stays unknown and is
            // skipped. The valid() test clips whatever falls outside the image, since setPixel()
            // must not be given such a position.
            if (known[key] && img.valid(x0 + x, y0 + y)) {
                img.setPixel(x0 + x, y0 + y, colours[key]);
            }
        }
    }
}

// A new QImage has undefined contents, so the fill is needed even when the result should be empty;
// a fill of 0 makes it fully transparent.
QImage blank(int width, int height, QRgb fill) {
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

// A picture button in the window system's 3-D style: a black frame with its corners cut off,
// raised with a white top-left edge and a dark grey bottom-right edge, or pressed with a dark
// grey top-left edge and the glyph moved one pixel down and right.
QImage buttonFace(const Grid& glyph, bool pressed) {
    QImage img = blank(buttonWidth, buttonHeight, faceGrey);
    // A raised glyph covers columns 2 to 25 and rows 2 to 17. A pressed one covers 3 to 26 and 3
    // to 18, which still ends just inside the black frame at column 27 and row 19.
    const int inset = pressed ? 3 : 2;
    // The glyph goes on before the frame and edges, so those win wherever they might meet.
    drawGrid(img, glyph, inset, inset);
    const int right = buttonWidth - 1;
    const int bottom = buttonHeight - 1;
    // The two frame loops start at 1 and stop before the last pixel, leaving out the corners.
    for (int x = 1; x < right; ++x) {
        img.setPixel(x, 0, black);
        img.setPixel(x, bottom, black);
    }
    for (int y = 1; y < bottom; ++y) {
        img.setPixel(0, y, black);
        img.setPixel(right, y, black);
    }
    // The corners still hold the grey of the fill, so they have to be cleared. setPixel() replaces
    // the value and does not blend, so writing 0 makes them transparent.
    for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        img.setPixel(corner, 0);
    }
    // A pressed face gets no edge at the bottom or right, which leaves column 26 and row 18 free
    // for the shifted glyph.
    if (pressed) {
        for (int x = 1; x < right; ++x) {
            img.setPixel(x, 1, shadowGrey);
        }
        for (int y = 1; y < bottom; ++y) {
            img.setPixel(1, y, shadowGrey);
        }
    } else {
        // The shadow is drawn along the full bottom and right edges first; the white edges that
        // follow are one pixel shorter.
        for (int x = 1; x < right; ++x) {
            img.setPixel(x, bottom - 1, shadowGrey);
        }
        for (int y = 1; y < bottom; ++y) {
            img.setPixel(right - 1, y, shadowGrey);
        }
        // Stops at column 25, so the top right pixel (26, 1) stays shadow. The left edge below
        // likewise stops at row 17 and leaves (1, 18) dark.
        for (int x = 1; x < right - 1; ++x) {
            img.setPixel(x, 1, white);
        }
        for (int y = 1; y < bottom - 1; ++y) {
            img.setPixel(1, y, white);
        }
    }
    return img;
}

// Starts from a transparent square, so the surroundings of the arrow and icon show what lies under
// the cursor.
QImage dragPicture(const Grid& icon) {
    QImage img = blank(cursorSize, cursorSize, 0);
    drawGrid(img, icon, cursorIconX, cursorIconY);
    // Drawn after the icon so that the arrow stays whole if the two overlap. Its grid starts at
    // (0, 0), the point hotSpot() reports; moving one means moving the other.
    drawGrid(img, detail::arrowPointer, 0, 0);
    return img;
}

// Indexes without a search or a range check. It relies on the order checked above and on id being
// a real enumerator, so a number cast to Id must lie from 0 to idCount - 1.
const Entry& entry(Id id) {
    return entries[static_cast<int>(id)];
}

// Counting from 0 gives every Id because the enumerators have no values of their own and so follow
// one another without gaps.
constexpr std::array<Id, idCount> makeAllIds() {
    std::array<Id, idCount> ids{};
    for (int i = 0; i < idCount; ++i) {
        ids[i] = static_cast<Id>(i);
    }
    return ids;
}
// Lives as long as the program, so the span that allIds() returns never dangles.
constexpr std::array<Id, idCount> ids = makeAllIds();

// The bounds of the control indexes that have pictures; they match the fourteen Button and
// fourteen Pressed enumerators.
constexpr int firstPictureButton = 2;
constexpr int lastPictureButton = 15;

}  // namespace

std::span<const Id> allIds() {
    return ids;
}

// Draws the picture anew at each call and keeps no copy, so a caller that needs one often may want
// to hold on to it. The Raised, Pressed and Drag looks return from the switch; Plain leaves it and
// is drawn on a transparent image of the grid's own size.
QImage picture(Id id) {
    const Entry& e = entry(id);
    switch (e.look) {
    case Look::Raised:
        return buttonFace(*e.grid, false);
    case Look::Pressed:
        return buttonFace(*e.grid, true);
    case Look::Drag:
        return dragPicture(*e.grid);
    case Look::Plain:
        break;
    }
    QImage img = blank(e.grid->width, e.grid->height, 0);
    drawGrid(img, *e.grid, 0, 0);
    return img;
}

// The lookup is exact, including case: "row_text" gives a picture, "Row_Text" a null image that
// the caller can test with isNull().
QImage picture(std::string_view pictureName) {
    const std::optional<Id> id = idNamed(pictureName);
    return id ? picture(*id) : QImage();
}

// The view refers to a string literal in the table, so it stays valid after the call.
std::string_view name(Id id) {
    return entry(id).name;
}

// Goes through the table from the start, which is slower than a lookup by Id; an empty or unknown
// name matches no row and gives nullopt.
std::optional<Id> idNamed(std::string_view pictureName) {
    for (const Entry& e : entries) {
        if (e.name == pictureName) {
            return e.id;
        }
    }
    return std::nullopt;
}

std::string_view description(Id id) {
    return entry(id).shows;
}

// Works out the size without drawing anything. Its cases must stay in step with picture(): a
// raised glyph of 24 x 16 is reported as 28 x 20, because that is the image picture() returns.
QSize pictureSize(Id id) {
    const Entry& e = entry(id);
    switch (e.look) {
    case Look::Raised:
    case Look::Pressed:
        return {buttonWidth, buttonHeight};
    case Look::Drag:
        return {cursorSize, cursorSize};
    case Look::Plain:
        break;
    }
    return {e.grid->width, e.grid->height};
}

// The look alone tells a cursor from other pictures: RowText gives nullopt, while DragText, drawn
// from the same grid, gives (0, 0).
std::optional<QPoint> hotSpot(Id id) {
    if (entry(id).look == Look::Drag) {
        return QPoint(0, 0);
    }
    return std::nullopt;
}

// Counts on from the first button enumerator, so the fourteen must stay together and in index
// order. Index 2 gives ButtonViewArchive, and index 12 moves on by 10 to ButtonExit.
std::optional<Id> buttonPicture(int index) {
    if (index < firstPictureButton || index > lastPictureButton) {
        return std::nullopt;
    }
    return static_cast<Id>(static_cast<int>(Id::ButtonViewArchive) + index - firstPictureButton);
}

// The same count from the start of the pressed block, so index 12 gives PressedExit. Both blocks
// need the same order, or a button would show another button's glyph while held down.
std::optional<Id> pressedPicture(int index) {
    if (index < firstPictureButton || index > lastPictureButton) {
        return std::nullopt;
    }
    return static_cast<Id>(static_cast<int>(Id::PressedViewArchive) + index - firstPictureButton);
}

}  // namespace art
