/*
 * Connects the main window's buttons, menus and drop targets to the file operations, and keeps the
 * copy/move target list. User events arrive in the handlers, which pass the browser, the
 * application state and the copy engine to free functions doing the work. The engine reports back
 * through the CopyHost methods, which drive the pointer and the progress window. dir1Path_ is the
 * target list's path, and setTargetListPath keeps the Dir1 rows and the hidden Drive1 box in step
 * with it; it is empty until that method first runs.
 */
#include "file_ops_part.h"

#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "browser/browser_navigation.h"
#include "browser/browser_part.h"
#include "browser/entry_table.h"
#include "centre_area.h"
#include "copy_drop.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "erase_drop.h"
#include "file_ops.h"
#include "file_ops_handoffs.h"
#include "form2.h"
#include "forms.h"
#include "grab_bag.h"
#include "main_frame.h"
#include "open_menu.h"
#include "open_routine.h"
#include "startup/application.h"
#include "status_dlg.h"
#include "ui/drop_target.h"
#include "ui/form_table.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu_table.h"

namespace kvml {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The size of a file a DOS path names; 0 when it cannot be read.
std::int64_t fileBytes(const std::string& dosPath) {
    // The error_code form of file_size does not throw; the try block is there for a BasicError
    // from converting the DOS path.
    try {
        std::error_code error;
        const auto size = std::filesystem::file_size(dos::toHost(dosPath), error);
        // On failure file_size returns the largest unsigned value, which would turn into -1 bytes
        // if the error were not tested first.
        return error ? 0 : static_cast<std::int64_t>(size);
    } catch (const dos::BasicError&) {
        return 0;
    }
}

// Fetches a part that must already belong to the frame. The constructor binds references to the
// results, so BrowserPart and CentreArea have to be created before FileOpsPart; otherwise
// construction ends with a logic_error.
template <class Part>
Part& required(MainFrame& frame) {
    Part* part = frame.part<Part>();
    if (part == nullptr) throw std::logic_error("the file operations need the browser and the centre area");
    return *part;
}

}  // namespace

FileOpsPart::FileOpsPart(MainFrame& frame)
    : FramePart(frame), browser_(required<BrowserPart>(frame)), centre_(required<CentreArea>(frame)) {
    engine_ = std::make_unique<CopyEngine>(*this);
    // The cast relies on Kind::ComboBox producing a QComboBox. The box stays hidden and serves as
    // the record of the target list's drive.
    Drive1 = static_cast<QComboBox*>(frame.controls().build({ui::Kind::ComboBox, "Drive1", "client"}));
    Drive1->hide();
    // Items are written with driveText so that the later findText(driveText(...)) lookups match
    // them exactly.
    for (const char letter : dos::drives().letters()) Drive1->addItem(driveText(letter));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the handlers can set
    // the index without calling Drive1_Change again.
    QObject::connect(Drive1, &QComboBox::activated, Drive1, [this](int index) { Drive1_Change(index); });

    browser_.bindButton(1, [this] { openSelected(); });
    // The dropped text is ignored: a drop on the button opens the selected entry, just as a click
    // does.
    browser_.bindButtonDrop(1, [this](const std::string&) { openSelected(); });
    browser_.bindButton(3, [this] { Form2::Open(this->frame().forms(), makeDirectoryOpening(browser_.directoryListPath())); });
    browser_.bindButton(4, [this] { removeDirectory(browser_); });
    browser_.bindButton(5, [this] { renameSelected(); });
    browser_.bindButton(12, [this] { this->frame().endProgram(); });

    ui::MenuTable& menus = frame.menus();
    // Binds mnuOpen(0) to mnuOpen(3); item is captured by value so that each handler keeps its own
    // number after the loop moves on.
    for (int item = 0; item < 4; ++item)
        menus.bind(QStringLiteral("mnuOpen(%1)").arg(item), [this, item] { mnuOpen_Click(item); });
    menus.bind(QStringLiteral("mnuDeleteFiles"), [this] { mnuDeleteFiles_Click(); });
    menus.bind(QStringLiteral("mnuUndelete"), [this] { startUndelete(this->frame().app()); });
    menus.bind(QStringLiteral("mnuAntiVirus"), [this] { startAntiVirus(this->frame().app()); });
    menus.bind(QStringLiteral("mnuGrabBag"), [this] { mnuGrabBag_Click(); });

    QListWidget* Dir1 = centre_.Dir1;
    QObject::connect(Dir1, &QListWidget::itemDoubleClicked, Dir1,
                     [this, Dir1](QListWidgetItem* item) { Dir1_DblClick(Dir1->row(item)); });
    ui::acceptDrops(Dir1, [this](const ui::DroppedEntry& dropped) { Dir1_DragDrop(dropped.entry); });
    ui::acceptDrops(browser_.pic, [this](const ui::DroppedEntry& dropped) { pic_DragDrop(dropped.entry); });
    QObject::connect(browser_.pic, &ui::Control::clicked, browser_.pic, [this] { pic_Click(); });
}

FileOpsPart::~FileOpsPart() = default;

void FileOpsPart::beforeStart() { addFileOpsPromptActions(frame().app().promptActions); }

void FileOpsPart::atStart() {
    // The copy/move target list starts at the root of the current drive.
    setTargetListPath(dos::fullPath("\\").text());
}

void FileOpsPart::load() {
    Application& app = frame().app();
    if (app.startOpen.empty()) return;
    // The start file moves to pendingOpen before openSelected, which takes no name and can reach
    // it just through the application. Emptying startOpen makes a second load() return at once.
    app.pendingOpen = std::exchange(app.startOpen, std::string());
    openSelected();
}

// ---- opening ----

void FileOpsPart::openSelected() { openEntry(frame().app(), browser_, frame().openers()); }

void FileOpsPart::mnuOpen_Click(int item) { openMenuClick(item, frame().app(), browser_, frame().openers()); }

void FileOpsPart::renameSelected() {
    // currentRow is -1 when nothing is current; the text then stays empty. With no selected entry
    // renameOpening returns nothing and no dialog opens.
    const int row = browser_.List5->currentRow();
    const std::string shown =
        row >= 0 && row < browser_.List5->count() ? browser_.List5->item(row)->text().toStdString() : "";
    if (const std::optional<PromptOpening> opening = renameOpening(browser_.selectedEntry(), shown))
        Form2::Open(frame().forms(), *opening);
}

void FileOpsPart::mnuDeleteFiles_Click() {
    frame().hideBrowserPage();
    Form2::Open(frame().forms(), deleteFilesOpening());
}

// ---- the target list ----

void FileOpsPart::setTargetListPath(const std::string& path) {
    QListWidget* Dir1 = centre_.Dir1;
    dir1Path_ = path;
    Dir1->setProperty("Path", q(path));
    // A directory list: the path itself, then its subdirectories.
    Dir1->clear();
    Dir1->addItem(q(path));
    const browser::EntryTable table = browser::EntryTable::read(path, "");
    // The loop relies on directories filling the table's first directoryCount() places. The two
    // blanks put before a name are taken off again by mid(2) in Dir1_DblClick, so both have to
    // change together.
    for (std::size_t i = 0; i < table.directoryCount(); ++i)
        Dir1->addItem(QStringLiteral("  ") + q(std::string(table.name(i))));
    // findText gives -1 for a drive that is not listed, and the box then keeps its earlier choice.
    const int drive = Drive1->findText(driveText(driveOf(path)));
    if (drive >= 0) Drive1->setCurrentIndex(drive);
}

void FileOpsPart::Drive1_Change(int index) {
    const QString text = Drive1->itemText(index);
    // Empty item text, as for an index out of range, is passed on as the letter '\0'.
    const char letter = text.isEmpty() ? '\0' : text.at(0).toUpper().toLatin1();
    const browser::TargetDriveChange change = browser::changeTargetDrive(letter, driveOf(dir1Path_));
    if (change.notice) {
        if (change.notice->title)
            basic::MsgBox(change.notice->text, change.notice->style, *change.notice->title);
        else
            basic::MsgBox(change.notice->text, change.notice->style);
    }
    // The box is set from change.drive and not from the index the user picked, so it shows the
    // drive that was decided on, even when the list itself is not rebuilt.
    const int shown = Drive1->findText(driveText(change.drive));
    if (shown >= 0) Drive1->setCurrentIndex(shown);
    if (change.changed) setTargetListPath(change.directory);
}

void FileOpsPart::Dir1_DblClick(int row) {
    QListWidget* Dir1 = centre_.Dir1;
    if (row < 0 || row >= Dir1->count()) return;
    std::string target;
    // With "C:\WORK\DOCS" listed, row 0 leads to "C:\WORK"; "C:\" has three characters and goes
    // nowhere.
    if (row == 0) {
        // The path row goes one up; the root stays.
        if (dir1Path_.size() <= 3 || dir1Path_.find('\\') == std::string::npos) return;
        target = dos::parentOf(dir1Path_);
    } else {
        // Under "C:\WORK", the row "  DOCS" loses its two blanks and leads to "C:\WORK\DOCS".
        const std::string name = Dir1->item(row)->text().mid(2).toStdString();
        target = dos::joinPath(dir1Path_, name);
    }
    // fullPath is evaluated first, so when it raises, setTargetListPath does not run and the list
    // stays as it was.
    basic::resumeNext([&] { setTargetListPath(dos::fullPath(target).text()); });
}

// A window that is already up belongs to an outer copy loop, so just the call that opened one
// closes it. In between, the engine names the files in it through showCopyFiles.
template <class Copy>
void FileOpsPart::withProgress(std::int64_t bytes, Copy&& copy) {
    Forms& forms = frame().forms();
    StatusDlg* progress = forms.statusDlg();
    const bool opened = progress == nullptr;
    if (opened) progress = &StatusDlg::Open(forms, "Copying", bytes);
    copy();
    // The window is looked up again because it may have gone during the copy, which would leave
    // the earlier pointer dangling.
    if (opened && forms.statusDlg() != nullptr) {
        forms.statusDlg()->Update(bytes);
        forms.statusDlg()->Close();
    }
}

void FileOpsPart::mnuGrabBag_Click() {
    Application& app = frame().app();
    // Without a grab bag or a file there is no copy, and so no progress to show.
    if (app.settings.grabBagDirectory.empty() || browser_.fileNameBox().empty()) {
        grabToGrabBag(app, browser_, *engine_);
        return;
    }
    withProgress(fileBytes(browser_.fileNameBox()), [&] { grabToGrabBag(app, browser_, *engine_); });
}

void FileOpsPart::Dir1_DragDrop(const QString& dropped) {
    const std::string entry = dropped.toStdString();
    const std::string mode = centre_.lblMoveTo->caption().toStdString();
    // Directories and captions not starting with 'C' go straight on without a progress window:
    // "\DOCS" takes this way whatever the caption says, and so does a plain file under an empty
    // caption.
    if (entry.starts_with('\\') || !mode.starts_with('C')) {
        dropOnTargetList(browser_, *engine_, entry, dir1Path_, mode);
        return;
    }
    withProgress(fileBytes(entry), [&] { dropOnTargetList(browser_, *engine_, entry, dir1Path_, mode); });
}

// ---- erasing ----

void FileOpsPart::eraseEntry(const std::string& entry) {
    Forms& forms = frame().forms();
    // The two callbacks give eraseByDrop what it needs from Form2, so that it can ask for archive
    // members and for the user's choice without knowing the forms.
    EraseServices services;
    services.zipMembers = [&forms](const std::string& archive) {
        Form2& form = forms.loadForm2();
        // The archive has to be set before members() is read, since the list is that of the named
        // file.
        form.ZipInfo1.setFileName(archive);
        std::vector<std::string> names;
        for (const ZipMemberInfo& member : form.ZipInfo1.members()) names.push_back(member.name);
        return names;
    };
    services.askSystemFiles = [&forms](const std::vector<std::string>& names) {
        // The answer is held by value before Form2 is unloaded, so it outlives the form; an empty
        // optional is handed on unchanged.
        const std::optional<std::vector<std::string>> chosen = forms.loadForm2().askSystemFiles(names);
        forms.unloadForm2();
        return chosen;
    };
    eraseByDrop(browser_, entry, services);
}

void FileOpsPart::pic_DragDrop(const QString& entry) { eraseEntry(entry.toStdString()); }

// A click brings no entry of its own, so the selected row stands in for it; without a selection,
// "" is passed on.
void FileOpsPart::pic_Click() { eraseEntry(browser_.selectedEntry()); }

// ---- CopyHost ----

void FileOpsPart::setMousePointer(MousePointer shape) {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    // Qt stacks override cursors. The loop above empties the stack, so at most one is up after
    // this call, and a shape other than these two leaves the widgets' own cursors showing.
    if (shape == MousePointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (shape == MousePointer::UpArrow) QApplication::setOverrideCursor(Qt::UpArrowCursor);
}

void FileOpsPart::showCopyFiles(const std::string& source, const std::string& destination) {
    // A copy running without a progress window finds none here, and the names are dropped.
    if (StatusDlg* progress = frame().forms().statusDlg()) progress->SetFiles(source, destination);
}

void FileOpsPart::beep() { QApplication::beep(); }

void FileOpsPart::endApplication() { frame().endProgram(); }

}  // namespace kvml
