#include "list_viewer_page.h"

#include <QListWidget>

#include "main_frame.h"
#include "ui/control.h"
#include "ui/form_table.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::TextFont;

constexpr ui::Look kHidden{TextFont::Form, {}, {}, ui::Hidden};

constexpr ControlSpec kPage[] = {
    {Kind::Panel, "picListView", "client", 0, 0, 7455, 5055, nullptr, kHidden},
    {Kind::PageLabel, "lblListTitle", "picListView", 480, 60, 0, 0, "KV file list", {TextFont::TimesTitle}},
    {Kind::PageLabel, "lblListClose", "picListView", 6840, 120, 0, 0, "X"},
    {Kind::ListBox, "List2", "picListView", 480, 720, 6495, 2415, nullptr, {TextFont::Regular}},
    {Kind::PageLabel, "lblListFiles", "picListView", 480, 3240},
    {Kind::PageLabel, "lblListFilesCaption", "picListView", 960, 3240, 0, 0, "files"},
    {Kind::PageLabel, "lblListSizeAllCaption", "picListView", 2160, 3240, 0, 0, "Size all:"},
    {Kind::PageLabel, "lblListSizeAll", "picListView", 3000, 3240},
    {Kind::PageLabel, "lblListSizeCaption", "picListView", 4560, 3240, 0, 0, "Size:"},
    {Kind::PageLabel, "lblListSize", "picListView", 5160, 3240},
    {Kind::Command, "cmdListCopy", "picListView", 480, 3720, 975, 435, "&Copy"},
    {Kind::Command, "cmdListMove", "picListView", 1560, 3720, 975, 435, "&Move"},
    {Kind::Command, "cmdListCompress", "picListView", 2640, 3720, 975, 435, "Com&press"},
    {Kind::Command, "cmdListDelete", "picListView", 3720, 3720, 975, 435, "&Delete"},
    {Kind::Command, "cmdListClear", "picListView", 4800, 3720, 975, 435, "C&lear"},
    {Kind::Command, "cmdListCancel", "picListView", 5880, 3720, 975, 435, "Ca&ncel"},

    // The delete warning, over the list, clear of the buttons.
    {Kind::Panel, "picDeleteWarn", "picListView", 480, 600, 6495, 3090, nullptr, kHidden},
    {Kind::PageLabel, "lblDeleteChoose", "picDeleteWarn", 240, 240, 6015, 495,
     "You can delete this item from the list or from the drive itself.  Choose which by clicking an item below.",
     {TextFont::Form, {}, {}, ui::WordWrap}},
    {Kind::PageLabel, "lblDeleteMessage", "picDeleteWarn", 240, 1080, 6015, 735,
     "Warning: A file is about  to be permanently deleted from drive.", {TextFont::Form, Colour::Red, {}, ui::WordWrap}},
    {Kind::Command, "cmdDeleteList", "picDeleteWarn", 600, 2280, 1335, 495, "list"},
    {Kind::Command, "cmdDeleteDrive", "picDeleteWarn", 2580, 2280, 1335, 495, "drive"},
    {Kind::Command, "cmdDeleteCancel", "picDeleteWarn", 4560, 2280, 1335, 495, "cancel"},
};

}  // namespace

ListViewerPage::ListViewerPage(MainFrame& frame) : FramePart(frame) {
    ui::FormBuilder& controls = frame.controls();
    controls.build(kPage);
    picListView = controls.get<ui::Control>(QStringLiteral("picListView"));
    List2 = controls.get<QListWidget>(QStringLiteral("List2"));
    picDeleteWarn = controls.get<ui::Control>(QStringLiteral("picDeleteWarn"));
}

}  // namespace kvml
