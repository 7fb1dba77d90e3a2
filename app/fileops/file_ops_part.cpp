/*
 * Connects the main window's buttons, menu items, lists and drop targets to the file operations,
 * and serves the copy engine as its host. The constructor does the wiring; the start steps add the
 * prompt actions, fill the target list and open a start file. A copy from a drop or the grab bag
 * may run inside withProgress; the engine reports back here, and whileCopying puts the byte work
 * on a worker while input is kept to the progress window. dir1Path_ is the target list's path, and
 * setTargetListPath keeps the list and the drive box in step with it.
 */
#include "fileops/file_ops_part.h"

#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QTimer>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "browser/browser_navigation.h"
#include "browser/drive_text.h"
#include "browser/entry_table.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "fileops/copy_drop.h"
#include "fileops/copy_worker.h"
#include "fileops/erase_drop.h"
#include "fileops/file_ops.h"
#include "fileops/file_ops_support.h"
#include "fileops/file_ops_handoffs.h"
#include "fileops/grab_bag.h"
#include "fileops/open_menu.h"
#include "fileops/open_routine.h"
#include "frame/browser_host.h"
#include "frame/button_bar.h"
#include "frame/drop_window.h"
#include "frame/main_frame.h"
#include "frame/progress_window.h"
#include "frame/prompt_window.h"
#include "startup/application.h"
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
    // A path that raises BasicError and a size that cannot be read (reported in the error code,
    // not thrown) both end in 0. The size only feeds the progress window, so a failure here must
    // not stop the copy.
    try {
        std::error_code error;
        const auto size = std::filesystem::file_size(dos::toHost(dosPath), error);
        return error ? 0 : static_cast<std::int64_t>(size);
    } catch (const dos::BasicError&) {
        return 0;
    }
}


// While a copy runs, the mouse and the keys reach the progress window only, and no other window
// closes: a command runs to its end before the next one starts, as it always has.
class OnlyTheProgressWindow : public QObject {
public:
    // Returning true swallows the event before its receiver sees it. Types not listed, such as
    // paint and timer events, pass, so the windows keep drawing during a copy.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close: {
            // A filter on the application also sees events of objects that are not widgets, such
            // as the window objects Qt keeps behind top-level widgets. Those pass here.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr) return false;
            // window() climbs to the top-level window, so a click on a button inside StatusDlg
            // passes as well as one on the dialog itself.
            if (widget->window()->objectName() == QLatin1String("StatusDlg")) return false;
            // Input to other widgets is swallowed, but a Close only when it is for a whole window;
            // a child widget may still be closed.
            return event->type() != QEvent::Close || widget->isWindow();
        }
        default:
            return false;
        }
    }
};

}  // namespace

// Drive1 is the one control built here; the others are looked up by name. Dir1 and pic are
// connected in this body, so the frame must already hold them when this part is made.
FileOpsPart::FileOpsPart(MainFrame& frame)
    : FramePart(frame),
      browser_(frame.browser()),
      buttons_(frame.service<ButtonBar>()),
      centre_(frame.service<DropWindow>()),
      prompts_(frame.service<PromptWindow>()),
      progress_(frame.service<ProgressWindow>()),
      List5(frame.control<QListWidget>(QStringLiteral("List5"))),
      Dir1(frame.control<QListWidget>(QStringLiteral("Dir1"))),
      pic(frame.control<ui::Image>(QStringLiteral("pic"))) {
    // The engine works through this part as its host and is owned by it, so it does not outlive
    // the object it reports to.
    engine_ = std::make_unique<CopyEngine>(*this);
    Drive1 = static_cast<QComboBox*>(frame.controls().build({ui::Kind::ComboBox, "Drive1", "client"}));
    Drive1->hide();
    for (const char letter : dos::drives().letters()) Drive1->addItem(driveText(letter));
    // activated is sent for a user's choice and not for setCurrentIndex, so setTargetListPath and
    // Drive1_Change can set the box without calling Drive1_Change again.
    QObject::connect(Drive1, &QComboBox::activated, Drive1, [this](int index) { Drive1_Change(index); });

    buttons_.bindButton(1, [this] { openSelected(); });
    // The dropped text is not used: a drop on button 1 does the same as pressing it.
    buttons_.bindButtonDrop(1, [this](const std::string&) { openSelected(); });
    buttons_.bindButton(3, [this] { prompts_.openPrompt(makeDirectoryOpening(browser_.directoryListPath())); });
    buttons_.bindButton(4, [this] { removeDirectory(browser_); });
    buttons_.bindButton(5, [this] { renameSelected(); });
    buttons_.bindButton(12, [this] { this->frame().endProgram(); });

    ui::MenuTable& menus = frame.menus();
    // item is captured by value, so each binding keeps its own number from 0 to 3; a reference
    // would be left dangling after the loop.
    for (int item = 0; item < 4; ++item)
        menus.bind(QStringLiteral("mnuOpen(%1)").arg(item), [this, item] { mnuOpen_Click(item); });
    menus.bind(QStringLiteral("mnuDeleteFiles"), [this] { mnuDeleteFiles_Click(); });
    menus.bind(QStringLiteral("mnuUndelete"), [this] { startUndelete(this->frame().app()); });
    menus.bind(QStringLiteral("mnuAntiVirus"), [this] { startAntiVirus(this->frame().app()); });
    menus.bind(QStringLiteral("mnuGrabBag"), [this] { mnuGrabBag_Click(); });

    QObject::connect(Dir1, &QListWidget::itemDoubleClicked, Dir1,
                     [this](QListWidgetItem* item) { Dir1_DblClick(Dir1->row(item)); });
    // A file from another program arrives as a host path and is taken by its DOS path.
    ui::acceptDrops(Dir1, [this](const ui::DroppedEntry& dropped) {
        if (const auto entry = fileops::droppedEntry(dropped.entry.toStdString(), dropped.fromOutside))
            Dir1_DragDrop(q(*entry));
    });
    ui::acceptDrops(pic, [this](const ui::DroppedEntry& dropped) {
        if (const auto entry = fileops::droppedEntry(dropped.entry.toStdString(), dropped.fromOutside))
            pic_DragDrop(q(*entry));
    });
    QObject::connect(pic, &ui::Control::clicked, pic, [this] { pic_Click(); });
}

// Defined here because the header only declares CopyWorker, and a unique_ptr needs the complete
// type to delete it.
FileOpsPart::~FileOpsPart() = default;

// Makes the worker at the first copy and keeps it for later ones. The filter and the saved timer
// state are locals that guard holds by reference, so guard must have been called with true and
// then false before run returns.
void FileOpsPart::whileCopying(CopyTicket& ticket, const std::function<void()>& work) {
    if (!worker_) worker_ = std::make_unique<CopyWorker>();
    OnlyTheProgressWindow filter;
    QTimer* timer = nullptr;
    bool wasBlocked = false;
    // Only while the events come in: the once-a-second work waits for the copy, as it always has,
    // and the other windows take no input.
    const auto guard = [&](bool on) {
        if (on) {
            qApp->installEventFilter(&filter);
            // Looked up each time the guard goes on, among the window's direct children only.
            // Without such a timer the pointer stays null, which both branches allow for.
            timer = frame().window().findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
            // A blocked timer keeps running but its timeout reaches no slot. The former state is
            // kept so that turning the guard off does not unblock signals someone else had
            // blocked.
            wasBlocked = timer != nullptr && timer->blockSignals(true);
        } else {
            if (timer != nullptr) timer->blockSignals(wasBlocked);
            qApp->removeEventFilter(&filter);
        }
    };
    worker_->run(
        work,
        [&] {
            // Cancelling is passed to the work through the ticket. The flag is only set here,
            // never cleared, so a later call cannot take a cancel back.
            if (progress_.progressCancelled()) ticket.cancel = true;
            // Relaxed order is enough, as the count is only shown and no other data is read on the
            // strength of it.
            progress_.progressWriting(ticket.written.load(std::memory_order_relaxed));
        },
        guard);
}

void FileOpsPart::copyWritten(std::int64_t bytes) { progress_.progressUpdate(bytes); }

bool FileOpsPart::cancelRequested() const { return progress_.progressCancelled(); }

void FileOpsPart::beforeStart() { addFileOpsPromptActions(frame().app().promptActions); }

void FileOpsPart::atStart() {
    // The copy/move target list starts at the root of the current drive.
    setTargetListPath(dos::fullPath("\\").text());
}

void FileOpsPart::load() {
    Application& app = frame().app();
    if (app.startOpen.empty()) return;
    // The exchange empties startOpen while handing the name over, so a second load would not open
    // it again. pendingOpen has to be set before openSelected, which passes app on to the opening
    // routine.
    app.pendingOpen = std::exchange(app.startOpen, std::string());
    openSelected();
}

// ---- opening ----

void FileOpsPart::openSelected() { openEntry(frame().app(), browser_, frame().openers()); }

void FileOpsPart::mnuOpen_Click(int item) { openMenuClick(item, frame().app(), browser_, frame().openers()); }

void FileOpsPart::renameSelected() {
    const int row = List5->currentRow();
    // currentRow is -1 when no row is current, and item() would then give null; the range test
    // turns that into an empty text.
    const std::string shown = row >= 0 && row < List5->count() ? List5->item(row)->text().toStdString() : "";
    if (const std::optional<PromptOpening> opening = renameOpening(browser_.selectedEntry(), shown))
        prompts_.openPrompt(*opening);
}

void FileOpsPart::mnuDeleteFiles_Click() {
    frame().hideBrowserPage();
    prompts_.openPrompt(deleteFilesOpening());
}

// ---- the target list ----

void FileOpsPart::setTargetListPath(const std::string& path) {
    // Later drops and double-clicks work from this member, not from the text in the list, so the
    // two must change together.
    dir1Path_ = path;
    Dir1->setProperty("Path", q(path));
    // A directory list: the path itself, then its subdirectories.
    Dir1->clear();
    // Dir1_DblClick relies on this layout: row 0 is the path and means "go up", and the other rows
    // carry two leading blanks that it cuts off again.
    Dir1->addItem(q(path));
    const browser::EntryTable table = browser::EntryTable::read(path, "");
    for (std::size_t i = 0; i < table.directoryCount(); ++i)
        Dir1->addItem(QStringLiteral("  ") + q(std::string(table.name(i))));
    // A drive the box does not hold gives -1, and the box then stays where it was.
    const int drive = Drive1->findText(driveText(driveOf(path)));
    if (drive >= 0) Drive1->setCurrentIndex(drive);
}

// Takes the drive letter from the start of the row's text and lets changeTargetDrive decide, given
// the drive now shown. A notice comes first, then the box is set, and the list is read again only
// when the directory really changed.
void FileOpsPart::Drive1_Change(int index) {
    const QString text = Drive1->itemText(index);
    const char letter = text.isEmpty() ? '\0' : text.at(0).toUpper().toLatin1();
    const browser::TargetDriveChange change = browser::changeTargetDrive(letter, driveOf(dir1Path_));
    if (change.notice) {
        if (change.notice->title)
            basic::MsgBox(change.notice->text, change.notice->style, *change.notice->title);
        else
            basic::MsgBox(change.notice->text, change.notice->style);
    }
    // The box already shows what the user picked, while change.drive is the drive that holds after
    // the decision. Setting it again keeps the box in line with the list when the two differ.
    const int shown = Drive1->findText(driveText(change.drive));
    if (shown >= 0) Drive1->setCurrentIndex(shown);
    if (change.changed) setTargetListPath(change.directory);
}

// Turns a row into a path and refills the list from it. With "C:\DOCS" shown, row 0 leads to the
// parent, and a row reading "  WORK" has its two blanks removed and is joined to "C:\DOCS".
void FileOpsPart::Dir1_DblClick(int row) {
    if (row < 0 || row >= Dir1->count()) return;
    std::string target;
    // A root such as "C:\" is three characters long, which is what the length test below stops at.
    if (row == 0) {
        // The path row goes one up; the root stays.
        if (dir1Path_.size() <= 3 || dir1Path_.find('\\') == std::string::npos) return;
        target = dos::parentOf(dir1Path_);
    } else {
        const std::string name = Dir1->item(row)->text().mid(2).toStdString();
        target = dos::joinPath(dir1Path_, name);
    }
    // The full path is worked out before setTargetListPath is entered, so if that raises an error,
    // it is passed over and the list stays as it was.
    basic::resumeNext([&] { setTargetListPath(dos::fullPath(target).text()); });
}

// Whoever opens the progress window closes it: inside a loop that already has it up, opened is
// false and only the copy runs. progressShown is asked again afterwards, since the window may have
// gone during the copy.
template <class Copy>
void FileOpsPart::withProgress(std::int64_t bytes, Copy&& copy) {
    const bool opened = !progress_.progressShown();
    if (opened) progress_.openProgress("Copying", bytes);
    copy();
    // The engine counted the bytes it wrote.
    if (opened && progress_.progressShown()) {
        // Read before the window closes and told after it, so the message does not come up over a
        // progress window that is still open.
        const bool cancelled = engine_->cancelled();
        progress_.closeProgress();
        if (cancelled) basic::MsgBox(copyCancelledText(0, 1));
    }
}

void FileOpsPart::mnuGrabBag_Click() {
    Application& app = frame().app();
    // Without a grab bag or a file there is no copy, and so no progress to show.
    if (app.settings.grabBagDirectory.empty() || browser_.fileNameBox().empty()) {
        // With no directory set this call returns at once; with only the file name missing it
        // still reaches the engine.
        grabToGrabBag(app, browser_, *engine_);
        return;
    }
    withProgress(fileBytes(browser_.fileNameBox()), [&] { grabToGrabBag(app, browser_, *engine_); });
}

void FileOpsPart::Dir1_DragDrop(const QString& dropped) {
    const std::string entry = dropped.toStdString();
    const std::string mode = centre_.moveToMode().toStdString();
    // Only a plain file in a mode beginning with a capital "C" gets the progress window, sized by
    // that one file. A directory entry (leading backslash) and other modes, an empty one included,
    // are passed on without it.
    if (entry.starts_with('\\') || !mode.starts_with('C')) {
        dropOnTargetList(browser_, *engine_, entry, dir1Path_, mode);
        return;
    }
    withProgress(fileBytes(entry), [&] { dropOnTargetList(browser_, *engine_, entry, dir1Path_, mode); });
}

// ---- erasing ----

void FileOpsPart::eraseEntry(const std::string& entry) {
    // Lends the erase routine the two questions it may need to ask, so that it needs no knowledge
    // of the prompt window. A drop on pic and a click on it both come through here.
    EraseServices services;
    services.zipMembers = [this](const std::string& archive) { return prompts_.promptZipMembers(archive); };
    services.askSystemFiles = [this](const std::vector<std::string>& names) { return prompts_.askSystemFiles(names); };
    eraseByDrop(browser_, entry, services);
}

void FileOpsPart::pic_DragDrop(const QString& entry) { eraseEntry(entry.toStdString()); }

void FileOpsPart::pic_Click() { eraseEntry(browser_.selectedEntry()); }

// ---- CopyHost ----

void FileOpsPart::setMousePointer(MousePointer shape) {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    // Qt stacks override cursors, so the loop above has taken them all off first and at most one
    // is left. A shape other than these two therefore brings back the normal pointer.
    if (shape == MousePointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (shape == MousePointer::UpArrow) QApplication::setOverrideCursor(Qt::UpArrowCursor);
}

void FileOpsPart::showCopyFiles(const std::string& source, const std::string& destination) {
    progress_.progressFiles(source, destination);
}

void FileOpsPart::beep() { QApplication::beep(); }

// Goes straight to the engine without withProgress, so no progress window is opened here.
bool FileOpsPart::copyFile(std::string_view sourceDirectory, std::string_view destinationDirectory,
                           std::string_view sourceName, std::string_view destinationName) {
    return engine_->copy(sourceDirectory, destinationDirectory, sourceName, destinationName);
}

void FileOpsPart::copyFiles(std::span<const CopyRequest> files,
                            const std::function<bool(std::size_t, CopyOutcome)>& each) {
    engine_->copyMany(files, each);
}

void FileOpsPart::endApplication() { frame().endProgram(); }

}  // namespace kvml
