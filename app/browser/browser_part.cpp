/*
 * Runs the directory browser of the main window: the entry list, drive box, file name box, scroll
 * track and button bar. A user action goes to a handler, which asks the browser functions or
 * browser_ for a result and then puts that result on the controls. Directory changes come back as
 * a Move and pass through applyMove to browserRefresh, which reads the directory and hands the
 * view to applyView and then applyList. dirListPath_ holds the directory on show, while
 * rowClasses_ runs parallel to the list rows and must be filled and cleared with them. Controls
 * have to be built before connectHandlers, and the handlers connected before buttons or drops can
 * act.
 */
#include "browser/browser_part.h"

#include <array>
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "browser/browser_counts.h"
#include "browser/browser_selection.h"
#include "browser/entry_list_model.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "fileops/erase_drop.h"
#include "frame/main_frame.h"
#include "startup/application.h"
#include "startup/setting_files.h"
#include "ui/drop_target.h"
#include "ui/entry_drag.h"
#include "ui/form_table.h"
#include "ui/hint_line.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu_table.h"
#include "ui/picture_button.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"
#include "winapi/program_icon.h"

namespace kvml {

namespace {

// Where the load puts the icon columns, the page scroller and the Open button's type icon.
constexpr std::array<int, 3> kIconColumnX = {565, 2797, 5015};
constexpr int kIconColumnY = 1055;
constexpr int kScrollerX = 135;
constexpr int kScrollerY = 2760;
constexpr int kTypeIconX = 370;
constexpr int kTypeIconY = 380;

// The page scroller's steps on its drawn track.
constexpr int kLargeChange = 24;

// Decodes the bytes as UTF-8, matching the toStdString calls that read the controls back, so a
// name survives the trip to a control and back.
QString q(const std::string& text) { return QString::fromStdString(text); }

QPixmap pictureOf(art::Id id) { return QPixmap::fromImage(art::picture(id)); }

// Gives the upper-case letter of a drive row, so "c:" yields 'C'. An index outside the box has
// empty text and yields '\0'.
char letterAt(const QComboBox* list, int index) {
    const QString text = list->itemText(index);
    return text.isEmpty() ? '\0' : text.at(0).toUpper().toLatin1();
}

void showNotice(const browser::Notice& notice) {
    if (notice.title)
        basic::MsgBox(notice.text, notice.style, *notice.title);
    else
        basic::MsgBox(notice.text, notice.style);
}

}  // namespace

// Builds the row text of the drive box, for example "c:" for 'C'. fillDriveList and setDriveList
// look rows up by this exact text, and findText is case-sensitive by default, so rows and searches
// must both be made here.
QString driveText(char letter) {
    return QString(QChar::fromLatin1(static_cast<char>(basic::LCase(std::string(1, letter))[0]))) + QLatin1Char(':');
}

// Looks only at the second character: "c:\dos" gives 'C', while "\dos", a single letter or an
// empty path gives '\0'.
char driveOf(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' ? basic::UCase(path.substr(0, 1))[0] : '\0';
}

// Button 15 is answered apart from the table because its text depends on whether the home
// directory is current. Indexes 0 to 14 read the table, and any other index gives an empty hint.
QString buttonHint(int index, bool atHome) {
    static const std::array<const char*, 15> kHints = {
        "Backout one folder or directory",
        "Open selected program, file or directory",
        "View items of ZIP, ARJ, etc. or preview text",
        "Create new folder or directory",
        "Remove a directory from drive",
        "Rename a file or directory",
        "Decompress a ZIP, ARC, LZH, etc. file",
        "Breakup ANY file, binary or text",
        "Merge broken up files into whole",
        "UUE encode a file for mailing",
        "UUE decode a file received",
        "Extract UUE files from online log",
        "Exit the program",
        "Access list of last opened files",
        "Goto favorite files or directories",
    };
    if (index == 15)
        return atHome ? QStringLiteral("Return from the home directory")
                      : QStringLiteral("Return to the home directory");
    if (index < 0 || index >= static_cast<int>(kHints.size())) return {};
    return QString::fromLatin1(kHints[index]);
}

// Starts a drag of the pressed entry once the mouse has moved far enough with the button down.
class BrowserPart::DragWatch : public QObject {
public:
    // The Qt parent owns the filter, while part_ is a plain reference that must stay valid for as
    // long as the filter is installed.
    DragWatch(BrowserPart& part, QObject* parent) : QObject(parent), part_(part) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return part_.eventFilter(watched, event); }

private:
    BrowserPart& part_;
};

// The order matters: setBrowserPage takes pointers to the built controls, and connectHandlers uses
// them straight away.
BrowserPart::BrowserPart(MainFrame& frame) : FramePart(frame) {
    buildPage();
    buildHiddenControls();
    frame.setBrowserPage(main, {&picIcons[0], &picIcons[1], &picIcons[2], picTypeIcon, picScroller});
    connectHandlers();
}

// The window removes its controls, the drag watch with them, before its parts.
BrowserPart::~BrowserPart() = default;

void BrowserPart::connectHandlers() {
    ui::HintLine& hints = frame().hints();
    // A function is given instead of a fixed text because the right hint depends on the caption,
    // which lblPassword_Click flips.
    hints.add(lblPassword, [this] {
        return lblPassword->caption() == QLatin1String("NP") ? QStringLiteral("Switch to password compressed files")
                                                             : QStringLiteral("Switch to non-password files");
    });
    hints.add(pic, QStringLiteral("Drop file here to erase or click instead"));
    hints.add(lblShowFiles, QStringLiteral("Select files to view by type or extension"));
    hints.clearOver(main);
    hints.clearOver(List5);

    Image1.on(&ui::Control::mouseMove, [this](int index, const ui::MouseArgs&) { Image1_MouseMove(index); });
    Image1.on(&ui::Control::clicked, [this](int index) { Image1_MouseUp(index); });
    // Only these three buttons take drops. The index is captured by value because the handler
    // outlives the loop, and Image1_DragDrop ignores the drop until bindButtonDrop has supplied an
    // action.
    for (const int index : {1, 14, 15})
        ui::acceptDrops(&Image1[index],
                        [this, index](const ui::DroppedEntry& dropped) { Image1_DragDrop(index, dropped.entry); });
    bindButton(0, [this] { applyMove(browser::backOut()); });
    bindButton(15, [this] { goHome(); });

    // Connections made with main as context are cut by Qt when main is destroyed, so no handler
    // runs on a page that is gone.
    QObject* context = main;
    QObject::connect(lblPassword, &ui::Control::clicked, context, [this] { lblPassword_Click(); });
    QObject::connect(picTrack, &ui::Control::mouseDown, context,
                     [this](const ui::MouseArgs& args) { picTrack_MouseDown(args); });

    fillDriveList(drvopensave, driveOf(dos::curDirOrEmpty()));
    // The activated signal comes only from a choice by the user. setDriveList can therefore move
    // the box to another row without starting a drive change.
    QObject::connect(drvopensave, &QComboBox::activated, context, [this](int index) { drvopensave_Change(index); });
    QObject::connect(List5, &QListWidget::itemPressed, context,
                     [this](QListWidgetItem* item) { List5_MouseDown(List5->row(item)); });
    QObject::connect(List5, &QListWidget::itemDoubleClicked, context, [this] { List5_DblClick(); });
    dragWatch_ = new DragWatch(*this, main);
    listViewport_ = List5->viewport();
    // Mouse events of a list view arrive at its viewport, so the filter sits there and not on
    // List5. It sees a press before the list does: eventFilter clears dragEntry_ first, then
    // itemPressed leads to List5_MouseDown, which fills it for the new row.
    listViewport_->installEventFilter(dragWatch_);
    // textChanged also fires when code sets the text, so a name written by setFileNameBox or
    // applyList updates the size label as typing does.
    QObject::connect(txtOpenSave, &QLineEdit::textChanged, context, [this] { txtOpenSave_Change(); });
    // valueChanged also fires for changes made by code, which is how a click on the track in
    // picTrack_MouseDown reaches the list.
    QObject::connect(HScroll1, &QScrollBar::valueChanged, context, [this](int value) { HScroll1_Change(value); });
    QObject::connect(&lblOpenSave[2], &ui::Control::clicked, context, [this] { lblOpenSave_Click(); });
    QObject::connect(lblFileNameCaption, &ui::Control::clicked, context, [this] { lblOpenSave_Click(); });

    frame().menus().bind(QStringLiteral("mnuDirectoryWarp"), [this] { mnuDirectoryWarp_Click(); });
    frame().everySecond([this] {
        if (readingDirectory_) return;  // the check comes again once the read is done
        if (const std::optional<browser::BrowserView> view = browser_.checkFileCount(browserPageVisible(), showExtensions()))
            applyList(view->list);
    });
    // A long read of a directory (a huge one) goes on while the window keeps drawing and answering
    // the system; what the user does meanwhile waits until the read is done.
    browser_.setWhileReading([this] {
        // processEvents can lead back into this callback or into the one-second check. The flag
        // makes both return at once, so event loops don't nest and the list isn't replaced in the
        // middle of a read.
        if (readingDirectory_) return;
        readingDirectory_ = true;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        readingDirectory_ = false;
    });
}

void BrowserPart::load() {
    const MainWindowSetup setup = mainWindowSetup(frame().app().settings);
    if (setup.fileNameBoxBackColor) {
        QPalette palette = txtOpenSave->palette();
        // The mask keeps the low 24 bits of the setting, so 0x01C0C0C0 becomes 0xC0C0C0.
        palette.setColor(QPalette::Base, QColor::fromRgb(*setup.fileNameBoxBackColor & 0xFFFFFFu));
        txtOpenSave->setPalette(palette);
    }
    ui::moveTo(main, 0, 0);
    for (int column = 0; column < 3; ++column) ui::moveTo(&picIcons[column], kIconColumnX[column], kIconColumnY);
    ui::moveTo(picScroller, kScrollerX, kScrollerY);
    ui::moveTo(picTypeIcon, kTypeIconX, kTypeIconY);
    picTypeIcon->raise();
    Application& app = frame().app();
    if (!app.startDirectory.empty()) {
        // The start directory is taken and emptied in one step, so it steers a single load. It
        // must be applied before the browserRefresh below, which reads the directory.
        const std::string start = std::exchange(app.startDirectory, std::string());
        basic::resumeNext([&] { dos::chDrive(start); });
        basic::resumeNext([&] { dos::chDir(start); });
    }
    browserRefresh();
}

void BrowserPart::activate() {
    Application& app = frame().app();
    if (!app.refreshPending) return;
    // Cleared before the refresh, so a request raised while the refresh runs is kept for the next
    // activation.
    app.refreshPending = false;
    browserRefresh();
}

// ---- the button bar ----

void BrowserPart::bindButton(int index, std::function<void()> command) { buttonCommands_[index] = std::move(command); }

// Binding the same index again replaces the earlier action.
void BrowserPart::bindButtonDrop(int index, std::function<void(const std::string&)> drop) {
    buttonDrops_[index] = std::move(drop);
}

// The hint is worked out on each move because button 15 changes its text with the current
// directory.
void BrowserPart::Image1_MouseMove(int index) { frame().hints().write(buttonHint(index, browsingHome())); }

void BrowserPart::Image1_MouseUp(int index) {
    // The buttons of features still to come have no command yet.
    if (const auto command = buttonCommands_.find(index); command != buttonCommands_.end()) command->second();
}

void BrowserPart::Image1_DragDrop(int index, const QString& entry) {
    if (const auto drop = buttonDrops_.find(index); drop != buttonDrops_.end()) drop->second(entry.toStdString());
}

// Compares without regard to case. An unreadable current directory comes back empty and counts as
// not home, even if the home directory is empty too.
bool BrowserPart::browsingHome() const {
    const std::string here = dos::curDirOrEmpty();
    return !here.empty() && basic::LCase(here) == basic::LCase(frame().app().homeDirectory);
}

void BrowserPart::lblPassword_Click() {
    lblPassword->setCaption(lblPassword->caption() == QLatin1String("NP") ? QStringLiteral("PW")
                                                                          : QStringLiteral("NP"));
}

// A click left of the thumb goes back 24 steps and one right of it goes forward 24, while a click
// on the thumb does nothing. Both ends are clamped: 30 goes back to 6 and 20 to 0, and with a
// maximum of 50, 40 goes forward to 50. The list follows through HScroll1_Change.
void BrowserPart::picTrack_MouseDown(const ui::MouseArgs& args) {
    const ui::TwipsRect thumb = ui::twipsGeometry(pnlThumb);
    const int value = HScroll1->value();
    if (args.x < thumb.x) {
        HScroll1->setValue(value < kLargeChange + 1 ? 0 : value - kLargeChange);
    } else if (args.x >= thumb.x + thumb.width) {
        HScroll1->setValue(value + kLargeChange > HScroll1->maximum() ? HScroll1->maximum() : value + kLargeChange);
    }
}

void BrowserPart::showFileCountLine(bool visible) {
    for (QWidget* piece : std::initializer_list<QWidget*>{lblDirCount, lblFileCount, lblSizeAllCaption, lblSizeAll})
        piece->setVisible(visible);
}

void BrowserPart::showColumnsAndScroller() {
    main->show();
    for (const int column : picIcons.indexes()) picIcons[column].show();
    picTypeIcon->show();
    picScroller->setVisible(browser::pageScrollerVisible(browser_.entries().size(), true));
}

// ---- the lists ----

void BrowserPart::fillDriveList(QComboBox* list, char selected) {
    list->clear();
    for (const char letter : dos::drives().letters()) list->addItem(driveText(letter));
    // No drive letter means C. If the wanted drive has no row, the index is -1 and the box keeps
    // the row it got while being filled.
    const int index = list->findText(driveText(selected == '\0' ? 'C' : selected));
    if (index >= 0) list->setCurrentIndex(index);
}

// isHidden reports whether the page itself was hidden, not whether it is on screen, so the page
// can count as visible while its window is not yet shown.
bool BrowserPart::browserPageVisible() const { return main != nullptr && !main->isHidden(); }

bool BrowserPart::showExtensions() const { return frame().app().settings.showExtensions; }

// Replaces only the rows and what applyList sets with them; the counts, the scroll range and the
// captions stay as they are.
void BrowserPart::showExtensionsChanged() { applyList(browser_.listBuild(showExtensions())); }

// Also the way out of a special view: it shows the icon columns that showSpecialView hid, and
// applyView then decides on the scroller.
void BrowserPart::browserRefresh() {
    txtOpenSave->clear();
    for (const int column : picIcons.indexes()) picIcons[column].show();
    List5->clear();
    applyView(browser_.refresh(dirListPath_, browserPageVisible(), showExtensions()));
}

void BrowserPart::applyView(const browser::BrowserView& view) {
    dirListPath_ = view.directory;
    // The hidden directory and file lists show what the table now holds.
    for (browser::EntryListModel* list : entryLists_) list->tableChanged();
    dirOpenSave->setProperty("Path", q(view.directory));
    filOpenSave->setProperty("Path", q(view.directory));
    filOpenSave->setProperty("Pattern", q(browser_.pattern()));

    picScroller->setVisible(view.pageScrollerVisible);
    // The value is reset before the maximum changes. Lowering the maximum first would clamp an old
    // value and send HScroll1_Change a position that is about to be dropped.
    if (view.resetScrollBar) HScroll1->setValue(0);
    HScroll1->setMaximum(static_cast<int>(view.scrollMaximum));

    lblDirCount->setCaption(q(view.directoryCount));
    lblFileCount->setCaption(q(view.fileCount));
    lblSizeAll->setCaption(q(view.totalSize));
    setDriveList(view.directory);
    showDirectoryCaption(view.directory);
    // Comes last because the scroll bar changes above may already have put up a list through
    // HScroll1_Change; the rows of this view must be the ones that remain.
    applyList(view.list);
}

void BrowserPart::applyList(const browser::ListBuild& list) {
    List5->clear();
    selected_.clear();
    rowClasses_.clear();
    // Every icon cell is blanked first, since the new list may fill fewer cells than the old one
    // did.
    for (const int slot : imgIcon.indexes()) imgIcon[slot].setPicture(pictureOf(art::Id::RowBlank));
    txtOpenSave->clear();

    if (list.thumb) placeScrollThumb(list.thumb->left, list.thumb->width);
    for (const browser::Row& row : list.rows) {
        List5->addItem(q(row.text));
        rowClasses_.push_back(row.icon);
        // Slots count from 1 here. A row with slot 0 or less has no icon cell, yet its class is
        // still recorded so that rowClasses_ stays in step with List5.
        if (row.slot > 0) imgIcon[row.slot].setPicture(pictureOf(browser::rowIcon(row.icon)));
    }

    std::optional<QImage> programIcon;
    if (list.program) programIcon = winapi::extractIcon(list.program->hostFile);
    // The program's name and icon appear only if an icon could be extracted. With no program, or
    // one without an icon, the preview falls back to the default picture and the name and size are
    // emptied.
    if (programIcon) {
        picTypeIcon->setPicture(QPixmap::fromImage(*programIcon));
        if (browserPageVisible()) txtOpenSave->setText(q(list.program->displayName));
    } else {
        txtOpenSave->clear();
        lblSize->setCaption(QString());
        picTypeIcon->setPicture(pictureOf(art::Id::IconOpenDefault));
    }
    if (browserPageVisible()) picTypeIcon->show();
}

void BrowserPart::applyMove(const browser::Move& move) {
    // A move that changed nothing leaves the list, the selection and the caption untouched.
    if (!move.changed) return;
    dirListPath_ = move.directory;
    dirOpenSave_Change();
}

void BrowserPart::drvopensave_Change(int index) {
    const browser::DriveChange change = browser::changeDrive(letterAt(drvopensave, index));
    if (change.notice) showNotice(*change.notice);
    // The box is set from the drive in the result and not from the row picked, so it agrees with
    // the outcome of the change. The colon is needed because driveOf recognises a drive only by
    // it.
    setDriveList(std::string(1, change.drive) + ":");
    applyMove(change.move);
}

void BrowserPart::dirOpenSave_Change() {
    // The caption goes first, so the new path can already be drawn while browserRefresh is busy
    // with a long read.
    showDirectoryCaption(dirListPath_);
    browserRefresh();
}

void BrowserPart::List5_MouseDown(int row) {
    if (row < 0 || row >= List5->count()) return;
    // The text of the first row is passed along because it tells which kind of view the list is
    // showing.
    const browser::Selection selection = browser::selectRow(browser_, static_cast<std::size_t>(row),
                                                            List5->item(row)->text().toStdString(), firstRow());
    // Such a row ends the view instead of being selected. The early return leaves dragEntry_
    // empty, as the press cleared it, so this row can't start a drag.
    if (selection.closesView) {
        List5->clear();
        browserRefresh();
        hideBrokenHeart();
        return;
    }
    selected_ = selection.entry;
    setFileNameBox(selection.fileName);
    // Must follow setFileNameBox, whose text change runs txtOpenSave_Change and may write the size
    // label; the selection's own label has the last word.
    if (selection.sizeLabel) lblSize->setCaption(q(*selection.sizeLabel));
    switch (selection.preview) {
        case browser::Preview::Keep:
            break;
        case browser::Preview::Directory:
            picTypeIcon->setPicture(pictureOf(browser::typeIcon(browser::FileClass::Directory)));
            break;
        case browser::Preview::ProgramIcon:
            // If no icon can be extracted, the previous picture stays.
            if (const std::optional<QImage> icon = winapi::extractIcon(selection.previewProgram))
                picTypeIcon->setPicture(QPixmap::fromImage(*icon));
            break;
    }
    dragEntry_ = selection.dragEntry;
}

void BrowserPart::List5_DblClick() {
    // The first press of the double click has already run List5_MouseDown, so the file name box
    // holds the name of the row.
    const browser::DoubleClick action = browser::doubleClick(fileNameBox(), browser::listViewOf(firstRow()));
    if (action.action == browser::DoubleClickAction::Open) {
        // Opening is the button's command, whoever bound it.
        Image1_MouseUp(1);
        return;
    }
    const browser::FavouriteEntry entered = browser::enterFavouriteDirectory(action.directory);
    if (entered.notice) {
        showNotice(*entered.notice);
        // After a favourite that can't be entered, the list is rebuilt from the directory the
        // browser was already in.
        txtOpenSave->clear();
        browserRefresh();
        return;
    }
    applyMove(entered.move);
}

void BrowserPart::txtOpenSave_Change() {
    if (const std::optional<std::string> size = browser::sizeLabelText(fileNameBox())) lblSize->setCaption(q(*size));
}

void BrowserPart::HScroll1_Change(int value) {
    if (const std::optional<browser::ListBuild> list = browser_.scrollBarChanged(value, showExtensions()))
        applyList(*list);
}

void BrowserPart::lblOpenSave_Click() { applyMove(browser::toRoot()); }

// A row without a recorded class counts as Other. That covers -1, which currentRow gives when
// there is no current row, and the rows of a special view, for which rowClasses_ is empty.
browser::FileClass BrowserPart::rowClass(int row) const {
    return row >= 0 && row < static_cast<int>(rowClasses_.size()) ? rowClasses_[static_cast<std::size_t>(row)]
                                                                   : browser::FileClass::Other;
}

bool BrowserPart::eventFilter(QObject* watched, QEvent* event) {
    // The list may be on its way out as its viewport hears its last events.
    if (watched != listViewport_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        dragEntry_.clear();
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag needs the left button down, an entry from the last press and enough movement. The
        // distance is the sum of both axes: with a limit of 10, 6 across and 4 down is enough.
        if ((mouse->buttons() & Qt::LeftButton) && !dragEntry_.empty() &&
            (mouse->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            // Emptying dragEntry_ here means one press starts at most one drag, however far the
            // mouse goes on moving.
            const std::string entry = std::exchange(dragEntry_, std::string());
            QStringList hostFiles;
            try {
                // A leading backslash is dropped before the conversion, so "\GAMES" is looked up
                // as "GAMES". If the conversion throws, hostFiles stays empty and the drag carries
                // the entry alone.
                hostFiles << q(dos::toHost(entry.starts_with('\\') ? entry.substr(1) : entry).string());
            } catch (const dos::BasicError&) {
            }
            ui::dragEntries(List5, {q(entry)}, hostFiles, pictureOf(browser::dragCursor(rowClass(List5->currentRow()))));
            // The move is swallowed, so the list doesn't treat it as a selection gesture as well.
            // Other events return false and reach the list as usual.
            return true;
        }
    }
    return false;
}

// ---- navigation ----

void BrowserPart::goHome() {
    const browser::HomeToggle toggle = browser::homeToggle(dos::curDirOrEmpty(), frame().app().homeDirectory, homeReturn_);
    // The remembered directory is stored even when there is no target, so the next press of the
    // button works from the latest state.
    homeReturn_ = toggle.remembered;
    if (toggle.target) applyMove(browser::enterDirectory(*toggle.target));
}

void BrowserPart::mnuDirectoryWarp_Click() {
    const basic::InputAnswer answer = basic::InputBox(browser::kWarpPrompt, browser::kWarpTitle);
    const browser::Warp warp = browser::warp(answer.text);
    if (warp.notice) showNotice(*warp.notice);
    // A notice and a move are independent: the notice is shown whatever the outcome, but the
    // directory is taken over only for Changed.
    if (warp.outcome == browser::WarpOutcome::Changed) applyMove(warp.move);
}

// ---- BrowserHost ----

std::string BrowserPart::selectedEntry() const { return selected_; }

std::string BrowserPart::fileNameBox() const { return txtOpenSave->text().toStdString(); }

void BrowserPart::setFileNameBox(const std::string& text) { txtOpenSave->setText(q(text)); }

// An empty list gives an empty string, so callers that judge the view by its first row need no
// check of their own.
std::string BrowserPart::firstRow() const { return List5->count() > 0 ? List5->item(0)->text().toStdString() : ""; }

std::string BrowserPart::directoryListPath() const { return dirListPath_; }

void BrowserPart::setDirectoryListPath(const std::string& path) {
    const browser::Move move = browser::enterDirectory(path);
    // Unlike applyMove, which ignores a move without change, this reports it to the caller as an
    // error, using 76 when the move carries no number of its own.
    if (!move.changed) throw dos::BasicError(move.error != 0 ? move.error : 76);
    applyMove(move);
}

void BrowserPart::setDriveList(const std::string& path) {
    const int index = drvopensave->findText(driveText(driveOf(path)));
    if (index >= 0) drvopensave->setCurrentIndex(index);
}

void BrowserPart::showDirectoryCaption(const std::string& path) { lblOpenSave[2].setCaption(q(path)); }

void BrowserPart::hideOpenPreview() { picTypeIcon->hide(); }

void BrowserPart::hideBrokenHeart() {
    if (brokenHeart_ != nullptr) brokenHeart_->hide();
}

// Fills the list with rows that are not the directory's own and gives browser_ the entries that go
// with them. rowClasses_ is left empty, so rowClass answers Other for these rows. The view lasts
// until browserRefresh.
void BrowserPart::showSpecialView(const std::vector<std::string>& rows, std::vector<std::string> entries) {
    for (const int column : picIcons.indexes()) picIcons[column].hide();
    picScroller->hide();
    List5->clear();
    selected_.clear();
    rowClasses_.clear();
    for (const std::string& row : rows) List5->addItem(q(row));
    browser_.setViewEntries(std::move(entries));
    txtOpenSave->clear();
}

std::int64_t BrowserPart::hiddenFileCount() const { return static_cast<std::int64_t>(browser_.entries().fileCount()); }

void BrowserPart::deselectRows(int rows) {
    // Stops at the shorter of the two counts, so a number larger than the list is harmless and
    // zero or less touches nothing.
    for (int row = 0; row < rows && row < List5->count(); ++row) List5->item(row)->setSelected(false);
}

void BrowserPart::entryErased(const std::string& entry) {
    // Read before anything is redrawn, because the new maximum is counted down from this one.
    const int maximum = HScroll1->maximum();
    const browser::BrowserView view = browser_.reread(browserPageVisible(), showExtensions());
    for (browser::EntryListModel* list : entryLists_) list->tableChanged();
    applyList(view.list);
    // A file given with its path (one dragged in from another program) need not have been a row.
    const bool wasRow = entry.find_first_of(":\\") == std::string::npos;
    const int entries = static_cast<int>(browser_.entries().size());
    // An erased row shortens the range by one, so 10 becomes 9. For a file given with a path the
    // range is worked out afresh: 30 entries give 6, and 10 entries give 0 instead of -14. If the
    // bar stood beyond the new end, it is pulled back and HScroll1_Change may redraw the list.
    HScroll1->setMaximum(std::max(0, wasRow ? maximum - 1 : entries - 24));
    // applyList may have put a program's name in the box, so it is emptied again here. The size
    // label follows because clearing the box can itself rewrite that label.
    txtOpenSave->clear();
    lblSize->setCaption(QString());
    picScroller->setVisible(view.pageScrollerVisible);
    lblSizeAll->setCaption(q(view.totalSize));
    lblFileCount->setCaption(q(fileCountAfterErase(static_cast<std::int64_t>(browser_.entries().fileCount()))));
}

}  // namespace kvml
