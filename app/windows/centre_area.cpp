/*
 * Fills the centre of the browser page, where the logo, the copy/move target list, the list drop
 * window and the Load2 frame share one spot. The constructor builds the controls from tables,
 * fetches them by name and connects them. Changes of view go through showInCentre, which hides the
 * rivals of the element it shows, and the close labels lead back to the logo. The captions of
 * Label8(2) and lblMoveTo double as state: the first selects the handler for a drop, the second
 * says whether to move or copy.
 */
#include "windows/centre_area.h"

#include <initializer_list>
#include <string>

#include <QListWidget>
#include <QScrollBar>

#include "frame/browser_views.h"
#include "frame/main_frame.h"
#include "ui/control.h"
#include "ui/drop_target.h"
#include "ui/form_table.h"
#include "ui/hint_line.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/ss_frame.h"
#include "ui/twips.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::Look;
using ui::TextFont;

// Letters and shadows share one font, so a pair differs only in colour and in its offset of 30
// twips each way.
constexpr Look kLogoLetter(Colour fore) { return {TextFont::TimesLogo, fore}; }

// The frame and the letters keep to the panel's top 900 twips, the part inside the client area.
// The white copies lie a little down and to the right of the coloured letters.
constexpr ControlSpec kLogo[] = {
    {Kind::Plain, "picLogo", "main", 2180, 3255, 2535, 975},
    {Kind::Outline, "shpLogo", "picLogo", 405, 60, 1725, 780},
    {Kind::PageLabel, "lblLogoKShadow", "picLogo", 900, 195, 0, 0, "K", kLogoLetter(Colour::White)},
    {Kind::PageLabel, "lblLogoVShadow", "picLogo", 1320, 195, 0, 0, "V", kLogoLetter(Colour::White)},
    {Kind::PageLabel, "lblLogoK", "picLogo", 870, 165, 0, 0, "K", kLogoLetter(Colour::Blue)},
    {Kind::PageLabel, "lblLogoV", "picLogo", 1290, 165, 0, 0, "V", kLogoLetter(Colour::Red)},
    {Kind::ListBox, "Dir1", "main", 2280, 3360, 2355, 705, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
};

// Rows name their parent by its control name, so the panel's row stands before those of the
// controls inside it.
constexpr ControlSpec kDropWindow[] = {
    {Kind::Panel, "picDropList", "main", 2240, 3090, 2460, 975},
    {Kind::Outline, "shpDropList", "picDropList", 0, 0, 2460, 975},
    {Kind::PageLabel, "Label8(2)", "picDropList", 60, 45, 2040, 195, "New  List - Drop here"},
    {Kind::PageLabel, "lblDropMerge", "picDropList", 1740, 45, 0, 0, " XXX", {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::PageLabel, "lblDropClose", "picDropList", 2160, 45, 0, 0, " X"},
    {Kind::ListBox, "lstDrop", "picDropList", 120, 270, 2175, 615, nullptr, {TextFont::Regular}},
};

// The Load2 controls come in two tables because the constructor builds the six slots in between:
// the frame must exist before them.
constexpr ControlSpec kLoad2Frame[] = {
    {Kind::Frame, "fraLoad2", "main", 2160, 3240, 4695, 855},
};
constexpr ControlSpec kLoad2Rest[] = {
    {Kind::VScrollBar, "VScrollLoad2", "fraLoad2", 3840, 120, 240, 615, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::PageLabel, "lblLoad2Count", "fraLoad2", 4200, 360},
    {Kind::PageLabel, "lblLoad2Close", "fraLoad2", 4200, 120, 0, 0, " X"},
    {Kind::PageLabel, "lblLoad2Help", "fraLoad2", 4260, 600, 0, 0, "?"},
};

}  // namespace

CentreArea::CentreArea(MainFrame& frame) : FramePart(frame) {
    ui::FormBuilder& controls = frame.controls();
    controls.build(kLogo);
    picLogo = controls.get<ui::Control>(QStringLiteral("picLogo"));
    lblLogoKShadow = controls.get<ui::Label>(QStringLiteral("lblLogoKShadow"));
    lblLogoVShadow = controls.get<ui::Label>(QStringLiteral("lblLogoVShadow"));
    lblLogoK = controls.get<ui::Label>(QStringLiteral("lblLogoK"));
    lblLogoV = controls.get<ui::Label>(QStringLiteral("lblLogoV"));
    Dir1 = controls.get<QListWidget>(QStringLiteral("Dir1"));
    // These two labels are not in the tables above. They have to be built on the same FormBuilder
    // before this constructor runs.
    lblMoveTo = controls.get<ui::Label>(QStringLiteral("lblMoveTo"));
    lblCloseDirList = controls.get<ui::Label>(QStringLiteral("lblCloseDirList"));

    controls.build(kDropWindow);
    picDropList = controls.get<ui::Control>(QStringLiteral("picDropList"));
    // Stored under index 2, the number in the control's name, since the rest of the class asks for
    // Label8[2].
    Label8.add(2, controls.get<ui::Label>(QStringLiteral("Label8(2)")));
    lblDropMerge = controls.get<ui::Label>(QStringLiteral("lblDropMerge"));
    lblDropClose = controls.get<ui::Label>(QStringLiteral("lblDropClose"));
    lstDrop = controls.get<QListWidget>(QStringLiteral("lstDrop"));
    picDropList->hide();

    controls.build(kLoad2Frame);
    fraLoad2 = controls.get<ui::SSFrame>(QStringLiteral("fraLoad2"));
    for (int i = 0; i < 6; ++i) {
        // The names live in local strings because the control spec holds only a char pointer,
        // which must stay valid until build returns.
        const std::string slotName = ui::indexedName("picLoad2", i).toStdString();
        const std::string labelName = ui::indexedName("lblLoad2", i).toStdString();
        // Slots stand 600 twips apart. The last, i = 5, starts at 240 + 3000 = 3240 and ends at
        // 3735, just short of the scroll bar at 3840; its label ends at 3780.
        auto* slot = static_cast<ui::Image*>(
            controls.build({Kind::Image, slotName.c_str(), "fraLoad2", 240 + 600 * i, 120, 495, 485}));
        slot->setStretch(false);
        picLoad2.add(i, slot);
        auto* name = static_cast<ui::Label*>(controls.build({Kind::PageLabel, labelName.c_str(), "fraLoad2",
                                                             195 + 600 * i, 615, 585, 195, "",
                                                             {TextFont::Regular, {}, {}, ui::Centred}}));
        lblLoad2.add(i, name);
    }
    controls.build(kLoad2Rest);
    auto* scroll = controls.get<QScrollBar>(QStringLiteral("VScrollLoad2"));
    // Both steps are 6, the number of slots, so one step moves on by a full row. The range of 0 to
    // 0 leaves nothing to scroll at first.
    scroll->setSingleStep(6);
    scroll->setPageStep(6);
    scroll->setRange(0, 0);
    lblLoad2Count = controls.get<ui::Label>(QStringLiteral("lblLoad2Count"));
    lblLoad2Close = controls.get<ui::Label>(QStringLiteral("lblLoad2Close"));
    lblLoad2Help = controls.get<ui::Label>(QStringLiteral("lblLoad2Help"));
    fraLoad2->hide();

    ui::HintLine& hints = frame.hints();
    for (ui::Label* letter : {lblLogoKShadow, lblLogoVShadow, lblLogoK, lblLogoV})
        hints.add(letter, QStringLiteral("Left click for move/copy, right for Load2"));
    hints.add(lblDropClose, QStringLiteral("Close this list window"));
    hints.add(lblCloseDirList, QStringLiteral("Close this window, bring logo back"));
    hints.add(lblDropMerge, QStringLiteral("Begin merging these files in order"));
    hints.add(lstDrop, QStringLiteral("Drop files here to add"));
    hints.clearOver(picLogo);

    // The letters cover part of the panel, so they are connected to the same handler; a press on a
    // letter then acts like one on the panel.
    for (ui::Control* logo :
         std::initializer_list<ui::Control*>{picLogo, lblLogoKShadow, lblLogoVShadow, lblLogoK, lblLogoV})
        QObject::connect(logo, &ui::Control::mouseDown, picLogo,
                         [this](const ui::MouseArgs& args) { picLogo_MouseDown(args); });
    // As in the connections around it, picLogo is the context object, so the connection ends with
    // picLogo. The lambda holds this, so the CentreArea must stay alive as long as the signals can
    // arrive.
    QObject::connect(lblCloseDirList, &ui::Control::clicked, picLogo, [this] { lblCloseDirList_Click(); });
    QObject::connect(lblMoveTo, &ui::Control::clicked, picLogo, [this] { lblMoveTo_Click(); });
    QObject::connect(lblLoad2Close, &ui::Control::mouseDown, picLogo, [this] { lblLoad2Close_MouseDown(); });
    QObject::connect(lblDropClose, &ui::Control::mouseDown, picLogo, [this] { lblDropClose_MouseDown(); });
    ui::acceptDrops(lstDrop, [this](const ui::DroppedEntry& dropped) {
        lstDrop_DragDrop(dropped.entry.toStdString(), dropped.fromOutside);
    });
}

// Only the first three characters count: a caption "New  List - Drop here" finds the handler
// stored under "New". A second handler with the same three characters replaces the first.
void CentreArea::addDropMode(const std::string& prefix, DropHandler handler) {
    dropModes_[prefix.substr(0, 3)] = std::move(handler);
}

void CentreArea::lstDrop_DragDrop(const std::string& entry, bool fromOutside) {
    const std::string mode = Label8[2].caption().left(3).toStdString();
    // A drop is ignored when no handler is registered for the current caption.
    if (const auto found = dropModes_.find(mode); found != dropModes_.end()) found->second(entry, fromOutside);
}

void CentreArea::showDropWindow(const QString& caption) {
    Label8[2].setCaption(caption);
    lblDropMerge->hide();  // the merge modes show their " XXX" themselves
    showInCentre(picDropList);
}

// The element itself is left out of the hiding, so showing what is already shown does not make it
// vanish in between. An element outside the list is shown too, but a later call will not hide it.
void CentreArea::showInCentre(QWidget* element) {
    for (QWidget* other :
         std::initializer_list<QWidget*>{picLogo, Dir1, lblMoveTo, lblCloseDirList, picDropList, fraLoad2})
        if (other != element) other->hide();
    element->show();
    element->raise();
}

void CentreArea::showLogo() { showInCentre(picLogo); }

void CentreArea::picLogo_MouseDown(const ui::MouseArgs& args) {
    if (args.button == ui::kRightButton) {
        showInCentre(fraLoad2);
    } else if (args.button == ui::kLeftButton) {
        // showInCentre also hides the two labels that belong to the list, so they can only be
        // shown after it.
        showInCentre(Dir1);
        lblMoveTo->show();
        lblCloseDirList->show();
        lblMoveTo->raise();
        lblCloseDirList->raise();
    }
}

void CentreArea::lblCloseDirList_Click() { showLogo(); }

void CentreArea::lblMoveTo_Click() {
    // The caption is the stored mode. Any text other than "Move to.." switches to "Move to..", so
    // the toggle always ends in one of its two states.
    lblMoveTo->setCaption(lblMoveTo->caption() == QLatin1String("Move to..") ? QStringLiteral("Copy to..")
                                                                             : QStringLiteral("Move to.."));
}

void CentreArea::lblLoad2Close_MouseDown() { showLogo(); }

void CentreArea::lblDropClose_MouseDown() {
    lblDropMerge->hide();
    // Closing the window turns the file count line of the browser views on again before the logo
    // returns.
    frame().service<BrowserViews>().showFileCountLine(true);
    showLogo();
}

QString CentreArea::dropMode() const { return Label8[2].caption(); }

// Changes the mode without showing the window or touching lblDropMerge, unlike showDropWindow.
void CentreArea::setDropMode(const QString& caption) { Label8[2].setCaption(caption); }

// isHidden looks at the panel's own state, so the answer stays true while a parent is hidden;
// isVisible would then say false.
bool CentreArea::dropWindowShown() const { return !picDropList->isHidden(); }

QString CentreArea::moveToMode() const { return lblMoveTo->caption(); }

}  // namespace kvml
