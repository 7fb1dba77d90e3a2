/*
 * Keeps a list of programs in the centre frame and starts them with files dropped or selected in
 * the browser, and keeps the record of opened files behind the last-loaded view. The constructor
 * looks up the controls and wires their signals to the methods. loadFrame reads the saved programs
 * into programs_ and lstDrop, and showSlots draws six of them from the scroll position on. Adding
 * or forgetting a program changes the saved list first and then runs loadFrame again, so programs_
 * is not edited in place. A slot number means something only together with the scroll value: their
 * sum is the index into programs_.
 */
#include "lists/load2_part.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>

#include "art/art.h"
#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "browser/browser_selection.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "frame/browser_host.h"
#include "frame/browser_views.h"
#include "frame/button_bar.h"
#include "frame/drop_window.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "lists/list_files.h"
#include "startup/application.h"
#include "ui/control.h"
#include "ui/drop_target.h"
#include "ui/form_table.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/ss_frame.h"
#include "winapi/program_icon.h"

namespace kvml {

namespace {

constexpr char kLoad2Help[] =
    "  To add programs to Load2 (to load files into other programs) drag and drop the program's name into this box. "
    "To delete a program from the Load2 list, double click on it's icon. To load files into that program, drag and "
    "drop the filename of the file on the program's icon.";

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The controls and services are looked up during construction, so the frame must already hold
// them. fraLoad2 is the context object of the connections below, which therefore end when that
// frame is destroyed.
Load2Part::Load2Part(MainFrame& frame)
    : FramePart(frame),
      browser_(frame.browser()),
      views_(frame.service<BrowserViews>()),
      centre_(frame.service<DropWindow>()),
      picLogo(frame.control<ui::Control>(QStringLiteral("picLogo"))),
      lblLogoKShadow(frame.control<ui::Label>(QStringLiteral("lblLogoKShadow"))),
      lblLogoVShadow(frame.control<ui::Label>(QStringLiteral("lblLogoVShadow"))),
      lblLogoK(frame.control<ui::Label>(QStringLiteral("lblLogoK"))),
      lblLogoV(frame.control<ui::Label>(QStringLiteral("lblLogoV"))),
      lstDrop(frame.control<QListWidget>(QStringLiteral("lstDrop"))),
      lblDropMerge(frame.control<ui::Label>(QStringLiteral("lblDropMerge"))),
      fraLoad2(frame.control<ui::SSFrame>(QStringLiteral("fraLoad2"))),
      lblLoad2Count(frame.control<ui::Label>(QStringLiteral("lblLoad2Count"))),
      lblLoad2Help(frame.control<ui::Label>(QStringLiteral("lblLoad2Help"))) {
    for (int slot = 0; slot < 6; ++slot) {
        picLoad2.add(slot, frame.control<ui::Image>(ui::indexedName("picLoad2", slot)));
        lblLoad2.add(slot, frame.control<ui::Label>(ui::indexedName("lblLoad2", slot)));
    }
    VScrollLoad2 = frame.control<QScrollBar>(QStringLiteral("VScrollLoad2"));
    QObject::connect(VScrollLoad2, &QScrollBar::valueChanged, fraLoad2,
                     [this](int value) { VScrollLoad2_Change(value); });

    // The right button on the logo shows the frame (the centre area's own handler); it is filled here.
    for (ui::Control* logo : std::initializer_list<ui::Control*>{picLogo, lblLogoKShadow,
                                                                 lblLogoVShadow, lblLogoK,
                                                                 lblLogoV})
        QObject::connect(logo, &ui::Control::mouseDown, fraLoad2, [this](const ui::MouseArgs& args) {
            if (args.button == ui::kRightButton) loadFrame();
        });

    // Slot -1 stands for the frame outside the icons: a program dropped there is added, while
    // another file has no program to open it and is ignored.
    ui::acceptDrops(fraLoad2, [this](const ui::DroppedEntry& drop) {
        load2Drop(-1, drop.entry.toStdString(), drop.fromOutside);
    });
    for (int slot = 0; slot < 6; ++slot) {
        ui::Image& image = picLoad2[slot];
        ui::acceptDrops(&image, [this, slot](const ui::DroppedEntry& drop) {
            load2Drop(slot, drop.entry.toStdString(), drop.fromOutside);
        });
        QObject::connect(&image, &ui::Control::doubleClicked, fraLoad2, [this, slot] { picLoad2_DblClick(slot); });
    }
    QObject::connect(lblLoad2Help, &ui::Control::clicked, fraLoad2, [this] { lblLoad2Help_Click(); });
    QObject::connect(lstDrop, &QListWidget::itemDoubleClicked, fraLoad2,
                     [this](QListWidgetItem* item) { lstDrop_DblClick(lstDrop->row(item)); });

    frame.service<ButtonBar>().bindButton(13, [this] { showLastLoaded(); });
    frame.openers().add(OpenKind::Record,
                        [this](const OpenRequest& request) { recordOpened(request.file, request.specialView); });
}

// ---- the Load2 frame ----

void Load2Part::loadFrame() {
    // Emptied before the read, so that a failed read leaves an empty frame instead of the previous
    // programs.
    programs_.clear();
    lstDrop->clear();
    // Signals are blocked because a value change would run showSlots while the list is still
    // empty. The value must be 0 before showSlots below, so that a reload starts at the first
    // program.
    VScrollLoad2->blockSignals(true);
    VScrollLoad2->setValue(0);
    VScrollLoad2->blockSignals(false);
    VScrollLoad2->hide();
    centre_.showInCentre(fraLoad2);
    // An error in the read is passed over, and programs_ then stays empty and the count shows 0.
    basic::resumeNext([&] { programs_ = lists::readLoad2(frame().app().programDirectory); });
    for (const std::string& program : programs_) lstDrop->addItem(q(program));
    showSlots();
    const int count = static_cast<int>(programs_.size());
    VScrollLoad2->setVisible(count > 6);
    lblLoad2Count->setCaption(QString::number(count));
    VScrollLoad2->blockSignals(true);
    // The maximum is the full count, so with 8 programs the value can reach 8, where even slot 0
    // gives index 8, past the last entry. The slot handlers check their index for this reason.
    VScrollLoad2->setMaximum(count);
    VScrollLoad2->blockSignals(false);
    centre_.setDropMode(QStringLiteral("Load2"));
}

void Load2Part::showSlots() {
    // All six slots are cleared first, since the loop below fills only those that have a program
    // and old icons would otherwise remain.
    for (int slot = 0; slot < 6; ++slot) {
        lblLoad2[slot].setCaption(QString());
        picLoad2[slot].setPicture(QPixmap());
    }
    int slot = 0;
    // slotsFrom must give at most six consecutive indexes starting at the scroll value, because
    // the drop and double-click handlers work out the program as slot plus value.
    for (const std::size_t index : lists::slotsFrom(programs_, VScrollLoad2->value())) {
        const std::string& program = programs_[index];
        lblLoad2[slot].setCaption(q(lists::slotName(program)));
        const std::optional<QImage> icon = winapi::programIcon(program);
        // A program without an icon of its own gets the application's picture, so its slot stays
        // visible as a target.
        picLoad2[slot].setPicture(QPixmap::fromImage(icon ? *icon : art::picture(art::Id::AppIcon)));
        ++slot;
    }
}

void Load2Part::VScrollLoad2_Change(int) { showSlots(); }

// Turns a drop into a full path, or an empty string when it can't be used. An outside path is
// converted to its DOS form and is empty if that fails; an entry starting with a backslash is
// refused; a bare name is joined to the browsed directory.
std::string Load2Part::dropped(const std::string& entry, bool fromOutside) const {
    if (fromOutside) return dos::toDos(std::filesystem::path(entry)).value_or(std::string());
    if (entry.empty() || entry.front() == '\\') return {};
    return lists::isFullPath(entry) ? entry : lists::listEntry(browser_.directoryListPath(), entry);
}

void Load2Part::load2Drop(int slot, const std::string& entry, bool fromOutside) {
    const std::string file = dropped(entry, fromOutside);
    if (file.empty()) return;
    // Tested before the slot, so a program dropped on an occupied slot is added to the list and
    // not opened with that slot's program.
    if (lists::isLoad2Program(file)) {
        basic::resumeNext([] { basic::files().closeAll(); });
        // If saving fails, the frame and the status line stay as they were.
        if (!basic::resumeNext([&] { lists::addLoad2(frame().app().programDirectory, file); })) return;
        loadFrame();
        frame().setStatusLine(QStringLiteral(" Favorite program saved"));
        return;
    }
    // Must come before the sum: with the bar at 3, slot -1 would give index 2 and start an
    // unrelated program.
    if (slot < 0) return;
    // With the bar at 3, slot 2 is program 5. An empty slot gives an index past the end and is
    // ignored.
    const std::size_t index = static_cast<std::size_t>(slot + VScrollLoad2->value());
    if (index >= programs_.size()) return;
    // A program that cannot be started is passed over.
    basic::Shell(lists::load2CommandLine(programs_[index], file), basic::WindowStyle::Normal);
    lblDropMerge->hide();
    centre_.showLogo();
}

void Load2Part::picLoad2_DblClick(int slot) {
    const std::size_t index = static_cast<std::size_t>(slot + VScrollLoad2->value());
    if (index >= programs_.size()) return;
    const std::string program = programs_[index];
    basic::resumeNext([] { basic::files().closeAll(); });
    // The program is forgotten by its path, not its index. Only on success is the frame reloaded,
    // which also moves the bar back to the top.
    if (!basic::resumeNext([&] { lists::forgetLoad2(frame().app().programDirectory, program); })) return;
    frame().setStatusLine(QStringLiteral("  Load2 file forgotten"));
    loadFrame();
}

void Load2Part::lblLoad2Help_Click() { basic::MsgBox(kLoad2Help); }

void Load2Part::lstDrop_DblClick(int row) {
    // lstDrop serves other drop modes too, so the double-click counts only in a mode starting with
    // "Loa", such as the "Load2" set by loadFrame.
    if (!centre_.dropMode().startsWith(QLatin1String("Loa"))) return;
    if (row < 0 || row >= lstDrop->count()) return;
    const std::string name = browser_.fileNameBox();
    if (name.empty()) return;
    // The file comes from the browser's file name box and the program from the clicked row. Unlike
    // a drop on a slot, this leaves the frame showing.
    const std::string file = lists::isFullPath(name) ? name : lists::listEntry(browser_.directoryListPath(), name);
    basic::Shell(lists::load2CommandLine(lstDrop->item(row)->text().toStdString(), file),
                 basic::WindowStyle::Normal);
}

// ---- the files opened last ----

void Load2Part::recordOpened(const std::string& file, bool specialView) {
    // This closes the channels open in basic::files(), so a caller can't keep one in use across
    // this call.
    basic::resumeNext([] { basic::files().closeAll(); });
    lists::recordOpened(frame().app().programDirectory, dos::curDir(), file, specialView);
}

void Load2Part::showLastLoaded() {
    // rows holds what is shown and entries what each row stands for, so both must grow together.
    // The closing row comes first in both: two recorded paths give three rows, with the first path
    // at position 1.
    std::vector<std::string> rows{std::string(browser::kCloseLastLoadedRow)};
    std::vector<std::string> entries{std::string(browser::kCloseLastLoadedRow)};
    // If the record can't be read, the view still opens with just the closing row.
    basic::resumeNext([&] {
        for (const std::string& path : lists::readLastLoaded(frame().app().programDirectory)) {
            rows.push_back(lists::nameOf(path));
            entries.push_back(path);
        }
    });
    views_.showSpecialView(rows, std::move(entries));
}

}  // namespace kvml
