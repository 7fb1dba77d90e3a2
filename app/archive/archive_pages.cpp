/*
 * Builds the two archive pages of the main frame, the directory page with its member buttons and
 * removal question, and the viewer page with its multiple-choice list. Constant tables describe
 * the controls; the constructor gives each table to the frame's form builder and then fetches by
 * name the controls it keeps in members. The names in the tables and in the constructor therefore
 * have to agree, and a table must be built before its controls are fetched. Pictures, hints and
 * the list's selection mode are not in the tables and are set afterwards.
 */
#include "archive/archive_pages.h"

#include <array>
#include <string>

#include <QListWidget>

#include "art/art.h"
#include "frame/main_frame.h"
#include "ui/control.h"
#include "ui/form_table.h"
#include "ui/hint_line.h"
#include "ui/label.h"
#include "ui/ss_command.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::Look;
using ui::TextFont;

// Has to be constexpr because the constexpr table below calls it. Fields of Look that are not
// given keep their defaults.
constexpr Look kTitleLetter(Colour fore) { return {TextFont::TimesTitle, fore}; }
// Shared by the two page panels, so building the pages does not bring them into view.
constexpr Look kHidden{TextFont::Form, {}, {}, ui::Hidden};

// The second column is the name a control is fetched by, and the third names the control it sits
// in; each panel's row stands before the rows that refer to it. The member buttons are 1200 apart,
// from 480 for the first to 480 + 4 * 1200 = 5280 for the fifth. picRemove lies inside
// picArchiveDir with a hidden look of its own, so showing the page does not show the question.
constexpr ControlSpec kDirectoryPage[] = {
    {Kind::Panel, "picArchiveDir", "client", 0, 0, 7455, 5415, nullptr, kHidden},
    {Kind::PageLabel, "lblKvcK", "picArchiveDir", 480, 60, 0, 0, "K", kTitleLetter(Colour::Blue)},
    {Kind::PageLabel, "lblKvcV", "picArchiveDir", 720, 60, 0, 0, "V", kTitleLetter(Colour::Red)},
    {Kind::PageLabel, "lblKvcC", "picArchiveDir", 960, 60, 0, 0, "C", kTitleLetter(Colour::Green)},
    {Kind::PageLabel, "lblKvcDirectory", "picArchiveDir", 1260, 60, 0, 0, "directory", kTitleLetter(Colour::Yellow)},
    {Kind::PageLabel, "lblArchiveName", "picArchiveDir", 3000, 120},
    {Kind::PageLabel, "lblArchiveDirectory", "picArchiveDir", 3000, 360},
    {Kind::PageLabel, "lblArchiveFiles", "picArchiveDir", 5520, 480},
    {Kind::PageLabel, "lblArchiveFilesCaption", "picArchiveDir", 6000, 480, 0, 0, "Files"},
    {Kind::ListBox, "List1", "picArchiveDir", 480, 720, 6015, 1982, nullptr, {TextFont::Regular}},
    {Kind::PageLabel, "lblSizeComCaption", "picArchiveDir", 480, 2760, 0, 0, "Size compressed:"},
    {Kind::PageLabel, "lblArchiveSizeCom", "picArchiveDir", 2040, 2760},
    {Kind::PageLabel, "lblSizeUncCaption", "picArchiveDir", 3480, 2760, 0, 0, "Size uncompressed:"},
    {Kind::PageLabel, "lblArchiveSizeUnc", "picArchiveDir", 5280, 2760},
    {Kind::Command, "cmdArchive(1)", "picArchiveDir", 480, 3120, 975, 615},
    {Kind::Command, "cmdArchive(2)", "picArchiveDir", 1680, 3120, 975, 615},
    {Kind::Command, "cmdArchive(3)", "picArchiveDir", 2880, 3120, 975, 615},
    {Kind::Command, "cmdArchive(4)", "picArchiveDir", 4080, 3120, 975, 615},
    {Kind::Command, "cmdArchive(5)", "picArchiveDir", 5280, 3120, 975, 615},
    {Kind::PageLabel, "lblArchiveHint", "picArchiveDir", 480, 3840, 5775, 255, "", {TextFont::Regular, {}, {}, ui::Centred}},

    // The removal question, over the title and the member list.
    {Kind::Panel, "picRemove", "picArchiveDir", 540, 0, 6375, 3150, nullptr, {TextFont::Form, {}, Colour::LighterGrey, ui::Hidden}},
    {Kind::PageLabel, "lblRemoveSure", "picRemove", 360, 240, 0, 0, "Are you sure...", {TextFont::SansTitle, Colour::Blue}},
    {Kind::PageLabel, "lblRemoveText1", "picRemove", 360, 1080, 0, 0, "you want to remove this file from this compressed file"},
    {Kind::PageLabel, "lblRemoveStill", "picRemove", 360, 1380, 0, 0, "and still"},
    {Kind::PageLabel, "lblRemoveText2", "picRemove", 360, 1680, 0, 0, "remain in this directory on your hard drive?"},
    {Kind::Command, "cmdRemoveYes", "picRemove", 1080, 2280, 1695, 495, "Yes I am"},
    {Kind::Command, "cmdRemoveNo", "picRemove", 3480, 2280, 1695, 495, "I don't know"},
};

// The column headings start at 480, where List3 starts, and run along its top. The four buttons
// are 1640 apart and 1455 wide, so the last ends at 5400 + 1455 = 6855, level with the list's
// right edge at 480 + 6375. A change to the list's width or to a button's needs the other
// positions worked out again.
constexpr ControlSpec kViewerPage[] = {
    {Kind::Panel, "picArchiveView", "client", 0, 0, 7335, 4935, nullptr, kHidden},
    {Kind::PageLabel, "lblViewTitle", "picArchiveView", 480, 60, 0, 0, "KVC viewer", {TextFont::TimesTitle}},
    {Kind::PageLabel, "lblViewName", "picArchiveView", 480, 720, 0, 0, "Name"},
    {Kind::PageLabel, "lblViewDate", "picArchiveView", 1920, 720, 0, 0, "Date and time"},
    {Kind::PageLabel, "lblViewSizeCom", "picArchiveView", 3840, 720, 0, 0, "Size-com"},
    {Kind::PageLabel, "lblViewSizeUnc", "picArchiveView", 4920, 720, 0, 0, "Size-unc"},
    {Kind::PageLabel, "lblViewRatio", "picArchiveView", 6000, 720, 0, 0, "Ratio"},
    {Kind::ListBox, "List3", "picArchiveView", 480, 960, 6375, 2175, nullptr, {TextFont::Regular}},
    {Kind::PageLabel, "lblViewClick", "picArchiveView", 480, 3240, 0, 0, "Click file name to select"},
    {Kind::PageLabel, "lblViewSelected", "picArchiveView", 3240, 3240},
    {Kind::PageLabel, "lblViewSelectedCaption", "picArchiveView", 3720, 3240, 0, 0, "files selected"},
    {Kind::PageLabel, "lblViewTotal", "picArchiveView", 5400, 3240},
    {Kind::PageLabel, "lblViewTotalCaption", "picArchiveView", 5880, 3240, 0, 0, "total"},
    {Kind::Command, "cmdSelectAll", "picArchiveView", 480, 3720, 1455, 495, "Select all"},
    {Kind::Command, "cmdDeselectAll", "picArchiveView", 2120, 3720, 1455, 495, "Deselect all"},
    {Kind::Command, "cmdUncompress", "picArchiveView", 3760, 3720, 1455, 495, "Uncompress"},
    {Kind::Command, "cmdCloseViewer", "picArchiveView", 5400, 3720, 1455, 495, "Close viewer"},
};

// In button order: entry 0 belongs to cmdArchive(1) and entry 4 to cmdArchive(5). The hints below
// follow the same order, so the two arrays have to be rearranged together.
constexpr std::array<art::Id, 5> kMemberIcons = {art::Id::ArchiveOpen, art::Id::ArchiveRemove, art::Id::ArchiveDelete,
                                                 art::Id::ArchiveSave, art::Id::ArchiveRepack};
constexpr std::array<const char*, 5> kMemberHints = {
    "Open or play selected program or file", "Remove a file from the compressed file",
    "Delete a file from compr. file and drive", "Save any file changes before repacking",
    "Repack the contents of this compressed file"};

}  // namespace

// Making the pixmaps needs a running QGuiApplication, and the frame's form builder must already
// exist when this part is constructed.
ArchivePages::ArchivePages(MainFrame& frame) : FramePart(frame) {
    ui::FormBuilder& controls = frame.controls();
    controls.build(kDirectoryPage);
    picArchiveDir = controls.get<ui::Control>(QStringLiteral("picArchiveDir"));
    List1 = controls.get<QListWidget>(QStringLiteral("List1"));
    lblArchiveHint = controls.get<ui::Label>(QStringLiteral("lblArchiveHint"));
    picRemove = controls.get<ui::Control>(QStringLiteral("picRemove"));
    // This label is fetched by name, unlike the other labels of the removal question, which get
    // their whole content from the table.
    lblRemoveStill = controls.get<ui::Label>(QStringLiteral("lblRemoveStill"));
    // The member buttons write their hints into the page's own hint line.
    auto* hints = new ui::HintLine(lblArchiveHint);
    // The buttons count from 1, in their names and in cmdArchive, but the arrays count from 0. For
    // i = 3 the name is "cmdArchive(3)" and the entries are number 2, the delete picture and its
    // hint. A sixth button needs a table row, an entry in both arrays and a new limit here.
    for (int i = 1; i <= 5; ++i) {
        auto* member = controls.get<ui::SSCommand>(QStringLiteral("cmdArchive(%1)").arg(i));
        member->setPicture(QPixmap::fromImage(art::picture(kMemberIcons[static_cast<std::size_t>(i - 1)])));
        cmdArchive.add(i, member);
        hints->add(member, QString::fromLatin1(kMemberHints[static_cast<std::size_t>(i - 1)]));
    }

    // The viewer comes second, but neither table refers to the other's controls.
    controls.build(kViewerPage);
    picArchiveView = controls.get<ui::Control>(QStringLiteral("picArchiveView"));
    List3 = controls.get<QListWidget>(QStringLiteral("List3"));
    // In this mode each click turns one row on or off and leaves the others alone, so several
    // members can be picked without holding a key. List1 is left as the builder made it.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
}

}  // namespace kvml
