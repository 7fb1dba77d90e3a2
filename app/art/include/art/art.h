// The program's artwork: button pictures, icons, drag cursors and the title banner, drawn in
// the 16-colour style of the window system's day (the banner alone uses more colours).
//
// Every picture is an ARGB32 image at its exact pixel size; transparent pixels have alpha 0.
// No QGuiApplication is needed to make them.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <optional>
#include <span>
#include <string_view>

namespace art {

enum class Id {
    // The button bar (Image1 2..15), 28 x 20, a glyph on a raised face.
    ButtonViewArchive,
    ButtonNewFolder,
    ButtonRemoveDirectory,
    ButtonRename,
    ButtonDecompress,
    ButtonBreakup,
    ButtonMerge,
    ButtonUueEncode,
    ButtonUueDecode,
    ButtonExtractLog,
    ButtonExit,
    ButtonLastOpened,
    ButtonFavourites,
    ButtonHome,
    // Their pressed twins (Image7 2..15): the same glyph one pixel down and right on a sunken face.
    PressedViewArchive,
    PressedNewFolder,
    PressedRemoveDirectory,
    PressedRename,
    PressedDecompress,
    PressedBreakup,
    PressedMerge,
    PressedUueEncode,
    PressedUueDecode,
    PressedExtractLog,
    PressedExit,
    PressedLastOpened,
    PressedFavourites,
    PressedHome,
    // Drop targets of the main window.
    EraseTarget,      // `pic`, 28 x 20: a waste basket on a raised face
    BrokenHeart,      // the favourites view's mark, 28 x 20: a broken heart on a raised face
    HyperlinkTarget,  // `Image2`, 15 x 15: two hooked chain links
    // Application icon and title banner.
    AppIcon,      // 32 x 32, 16 colours: the KV monogram on a framed tile
    TitleBanner,  // 133 x 99, up to 256 colours: a marlin leaping from an evening sea
    // The archive page's five buttons, 32 x 32.
    ArchiveOpen,
    ArchiveRemove,
    ArchiveDelete,
    ArchiveSave,
    ArchiveRepack,
    // File-list row icons, 13 x 13 (the 200-twip icon squares).
    RowBlank,
    RowDirectory,
    RowDirectoryLink,
    RowProgram,
    RowPlainProgram,
    RowArchive,
    RowSystem,
    RowPicture,
    RowMovie,
    RowText,
    RowSound,
    RowHelp,
    RowHyperlink,
    RowMail,
    RowGallery,
    RowPiece,
    RowOther,
    RowDatabase,  // for the show-files page's "Databases" box; no file-list class uses it
    RowDrive,
    // File-type icons, 32 x 32: the Open button's type icon.
    IconDirectory,
    IconDirectoryLink,
    IconProgram,
    IconPlainProgram,
    IconArchive,
    IconSystem,
    IconPicture,
    IconMovie,
    IconText,
    IconSound,
    IconHelp,
    IconHyperlink,
    IconMail,
    IconGallery,
    IconPiece,
    IconOther,
    IconOpenDefault,  // the Open button's picture when nothing else is shown
    // Drag cursors, 32 x 32: an arrow carrying the row icon of what is dragged.
    DragDirectory,
    DragDirectoryLink,
    DragProgram,
    DragPlainProgram,
    DragArchive,
    DragSystem,
    DragPicture,
    DragMovie,
    DragText,
    DragSound,
    DragHelp,
    DragHyperlink,
    DragMail,
    DragGallery,
    DragPiece,
    DragOther,
    DragOverDirectoryList,  // over the target directory list: an arrow with an open folder
    DragOverDriveList,      // elsewhere while copying or moving: an arrow with a drive
};

inline constexpr int idCount = static_cast<int>(Id::DragOverDriveList) + 1;

// Every Id, in declaration order.
std::span<const Id> allIds();

QImage picture(Id id);
// The picture of that name (see name()); a null image for an unknown name.
QImage picture(std::string_view name);

// The picture's name in lower case with underscores: "button_view_archive", "row_text", ...
std::string_view name(Id id);
std::optional<Id> idNamed(std::string_view name);
// What the picture shows, in a few words.
std::string_view description(Id id);
QSize pictureSize(Id id);
// The hot spot of a drag cursor (the arrow's tip); empty for pictures that are not cursors.
std::optional<QPoint> hotSpot(Id id);

// The button bar by control index: a picture for 2..15, nothing for 0, 1 (their look is a
// caption on a 3-D border) and any other index.
std::optional<Id> buttonPicture(int index);
std::optional<Id> pressedPicture(int index);

// The show-files page's small pictures are row icons: "Programs" RowProgram, "Text files"
// RowText, "Compressed files" RowArchive, "Picture files" RowPicture, "Sound files" RowSound,
// "Movies" RowMovie, "Mail (uue,mme)" RowMail, "Databases" RowDatabase, "System files" RowSystem.

}  // namespace art
