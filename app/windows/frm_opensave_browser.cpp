// The main window's browser and file operations: the drive and directory lists, the file list
// with its icon columns, counters and page scroller, the navigation buttons, the show-files page,
// the erase target and the copy/move target list. What each does is the browser's and the file
// operations' (app/browser); this file puts their results into the controls.
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include "basic/dialogs.h"
#include "basic/strings.h"
#include "browser_counts.h"
#include "browser_navigation.h"
#include "browser_selection.h"
#include "copy_drop.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "erase_drop.h"
#include "file_ops.h"
#include "file_ops_handoffs.h"
#include "form2.h"
#include "forms.h"
#include "frm_opensave.h"
#include "grab_bag.h"
#include "open_menu.h"
#include "open_routine.h"
#include "show_files.h"
#include "startup/application.h"
#include "status_dlg.h"
#include "ui/drop_target.h"
#include "ui/entry_drag.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/ss_command.h"
#include "ui/twips.h"
#include "winapi/program_icon.h"

namespace kvml {

namespace {

// fromStdString reads the bytes as UTF-8 and toStdString writes UTF-8 back, so a text put into a
// control through here can be read out again unchanged.
QString q(const std::string& text) { return QString::fromStdString(text); }

QPixmap pictureOf(art::Id id) { return QPixmap::fromImage(art::picture(id)); }

// The drive lists show each mapped letter as "c:".
QString driveText(char letter) {
    // LCase works on strings, so the letter is wrapped in a one-character string and taken out
    // again: 'C' gives "c:". The lists are searched with findText for exactly this form, so
    // filling and searching must both go through here.
    return QString(QChar::fromLatin1(static_cast<char>(basic::LCase(std::string(1, letter))[0]))) + QLatin1Char(':');
}

char driveOf(const std::string& path) {
    // Gives the capital drive letter, 'C' for "c:\work", and '\0' for a path that names no drive.
    // Callers use '\0' as "no drive" and must not take it for a letter.
    return path.size() >= 2 && path[1] == ':' ? basic::UCase(path.substr(0, 1))[0] : '\0';
}

char letterAt(const QComboBox* list, int index) {
    // itemText gives an empty text for an index outside the list, so -1 ends as '\0' here.
    // Otherwise "c:" becomes 'C'.
    const QString text = list->itemText(index);
    return text.isEmpty() ? '\0' : text.at(0).toUpper().toLatin1();
}

// The size of a file a DOS path names; 0 when it cannot be read.
std::int64_t fileBytes(const std::string& dosPath) {
    // Two kinds of failure end in 0: a path that toHost refuses by throwing, and a file the system
    // cannot measure, which comes back in the error code.
    try {
        std::error_code error;
        const auto size = std::filesystem::file_size(dos::toHost(dosPath), error);
        // On failure this overload of file_size returns the largest unsigned value, which would
        // turn into -1 in the cast. The error code has to be looked at first.
        return error ? 0 : static_cast<std::int64_t>(size);
    } catch (const dos::BasicError&) {
        return 0;
    }
}

std::string currentDirectory() {
    try {
        // An empty result means the directory could not be read. driveOf then gives '\0', and
        // fillDriveList falls back to drive C.
        return dos::curDir();
    } catch (const dos::BasicError&) {
        return {};
    }
}

}  // namespace

// Fills the two drive lists and joins the browser's controls to their handlers. The pages must be
// built before this runs, because controls are used directly and some are looked up by object
// name.
void frmOpensave::connectBrowser() {
    fillDriveList(drvopensave, driveOf(currentDirectory()));
    fillDriveList(Drive1, driveOf(currentDirectory()));
    // QComboBox sends activated when the user chooses, not when setCurrentIndex is called. That
    // lets setDriveList and setTargetListPath move the boxes without starting another drive
    // change.
    connect(drvopensave, &QComboBox::activated, this, &frmOpensave::drvopensave_Change);
    connect(Drive1, &QComboBox::activated, this, &frmOpensave::Drive1_Change);

    // The handlers work with row numbers while the signal carries the item, so the row is looked
    // up at the moment of the press.
    connect(List5, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) { List5_MouseDown(List5->row(item)); });
    connect(List5, &QListWidget::itemDoubleClicked, this, [this] { List5_DblClick(); });
    // An item view gets its mouse events through its viewport, so the filter that starts drags has
    // to sit there and not on List5 itself.
    List5->viewport()->installEventFilter(this);
    // textChanged is also sent when the program changes the text. Every setText or clear that
    // alters the box therefore runs txtOpenSave_Change, which may write lblSize.
    connect(txtOpenSave, &QLineEdit::textChanged, this, [this] { txtOpenSave_Change(); });
    // valueChanged also follows setValue, and setMaximum when it cuts the value down. applyView
    // and entryErased can therefore run HScroll1_Change while they are still at work.
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmOpensave::HScroll1_Change);
    connect(&lblOpenSave[2], &ui::Control::clicked, this, &frmOpensave::lblOpenSave_Click);
    connect(lblFileNameCaption, &ui::Control::clicked, this, &frmOpensave::lblOpenSave_Click);

    connect(lblShowFiles, &ui::Control::clicked, this, &frmOpensave::lblShowFiles_Click);
    for (QRadioButton* option : picShowFiles->findChildren<QRadioButton*>())
        connect(option, &QRadioButton::clicked, this, &frmOpensave::optShowFiles_Click);
    // setChecked does not send clicked, so optShowFiles_Click does not run here.
    // lblShowFiles_Click calls it itself when the page opens.
    if (auto* all = picShowFiles->findChild<QRadioButton*>(QStringLiteral("optAllFiles"))) all->setChecked(true);
    connect(picShowFiles->findChild<ui::SSCommand*>(QStringLiteral("cmdShowOK")), &ui::Control::clicked, this,
            &frmOpensave::cmdShowOK_Click);
    connect(picShowFiles->findChild<ui::SSCommand*>(QStringLiteral("cmdShowCancel")), &ui::Control::clicked, this,
            &frmOpensave::cmdShowCancel_Click);

    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Dir1_DblClick(Dir1->row(item)); });
    ui::acceptDrops(Dir1, [this](const ui::DroppedEntry& dropped) { Dir1_DragDrop(dropped.entry); });
    ui::acceptDrops(pic, [this](const ui::DroppedEntry& dropped) { pic_DragDrop(dropped.entry); });
    connect(pic, &ui::Control::clicked, this, &frmOpensave::pic_Click);
}

void frmOpensave::fillDriveList(QComboBox* list, char selected) {
    list->clear();
    for (const char letter : dos::drives().letters()) list->addItem(driveText(letter));
    // Drive C stands in when no drive is known. If the wanted letter is not in the list, the box
    // stays on the first item, which it selected when it was filled.
    const int index = list->findText(driveText(selected == '\0' ? 'C' : selected));
    if (index >= 0) list->setCurrentIndex(index);
}

// isHidden tells whether the page itself was hidden, not whether it is on the screen. The page
// thus counts as visible while the window is not yet shown.
bool frmOpensave::browserPageVisible() const { return main != nullptr && !main->isHidden(); }

// Extensions are shown as long as there is no menu item to say otherwise.
bool frmOpensave::showExtensions() const { return mnuShowExtensions == nullptr || mnuShowExtensions->isChecked(); }

void frmOpensave::showNotice(const browser::Notice& notice) {
    if (notice.title)
        basic::MsgBox(notice.text, notice.style, *notice.title);
    else
        basic::MsgBox(notice.text, notice.style);
}

// ---- the browser refresh and the list build ----

void frmOpensave::browserRefresh() {
    // A refresh empties what the old view left, has the browser read dirListPath_ again, and gives
    // the result to applyView.
    txtOpenSave->clear();
    // lblShowFiles_Click and mnuDeleteFiles_Click hide the icon columns one by one, and showing
    // their page again does not undo that. A refresh brings them back.
    for (const int column : picIcons.indexes()) picIcons[column].show();
    List5->clear();
    applyView(browser_.refresh(dirListPath_, browserPageVisible(), showExtensions()));
}

void frmOpensave::applyView(const browser::BrowserView& view) {
    // The directory in the view replaces the one asked for, so the stored path, the caption and
    // the drive box all follow what the browser reported.
    dirListPath_ = view.directory;
    // The hidden directory and file lists hold what the table holds.
    dirOpenSave->clear();
    filOpenSave->clear();
    lstFileCopy->clear();
    // The entries come from the browser and not from the view, so the view has to be applied
    // before browser_ reads another directory.
    const browser::EntryTable& table = browser_.entries();
    for (std::size_t i = 0; i < table.size(); ++i) {
        QListWidget* list = table.isDirectory(i) ? dirOpenSave : filOpenSave;
        list->addItem(q(std::string(table.name(i))));
        if (!table.isDirectory(i)) lstFileCopy->addItem(q(std::string(table.name(i))));
    }
    dirOpenSave->setProperty("Path", q(view.directory));
    filOpenSave->setProperty("Path", q(view.directory));
    filOpenSave->setProperty("Pattern", q(browser_.pattern()));

    picScroller->setVisible(view.pageScrollerVisible);
    // The value goes to 0 before the maximum changes. With the bar at 48 and a new maximum of 16,
    // the other order would send a change to 16 first and then another to 0.
    if (view.resetScrollBar) HScroll1->setValue(0);
    HScroll1->setMaximum(static_cast<int>(view.scrollMaximum));

    lblDirCount->setCaption(q(view.directoryCount));
    lblFileCount->setCaption(q(view.fileCount));
    lblSizeAll->setCaption(q(view.totalSize));
    setDriveList(view.directory);
    showDirectoryCaption(view.directory);
    // The rows go in last. If the scroll bar changes above made HScroll1_Change build a list, this
    // one replaces it.
    applyList(view.list);
}

// Rebuilds the visible rows and what runs beside them: the icons in the slots, the scroll thumb
// and the preview on the Open button. No row is selected afterwards.
void frmOpensave::applyList(const browser::ListBuild& list) {
    List5->clear();
    selected_.clear();
    // rowClasses_ holds one class per row of List5 in the same order, and eventFilter reads it by
    // row number. The two must be cleared and filled together.
    rowClasses_.clear();
    // A page may have fewer rows than there are slots, so icons of the earlier list are blanked
    // first.
    for (const int slot : imgIcon.indexes()) imgIcon[slot].setPicture(pictureOf(art::Id::RowBlank));
    txtOpenSave->clear();

    if (list.thumb) placeScrollThumb(list.thumb->left, list.thumb->width);
    for (const browser::Row& row : list.rows) {
        List5->addItem(q(row.text));
        rowClasses_.push_back(row.icon);
        // Slots count from 1, as buildBrowserPage numbers them. A slot of 0 marks a row that gets
        // no icon.
        if (row.slot > 0) imgIcon[row.slot].setPicture(pictureOf(browser::rowIcon(row.icon)));
    }

    std::optional<QImage> programIcon;
    // extractIcon gives nothing when it finds no icon. Such a program is treated like a list
    // without a program and gets the default picture.
    if (list.program) programIcon = winapi::extractIcon(list.program->hostFile);
    if (programIcon) {
        picTypeIcon->setPicture(QPixmap::fromImage(*programIcon));
        if (browserPageVisible()) txtOpenSave->setText(q(list.program->displayName));
    } else {
        txtOpenSave->clear();
        // The size is emptied after the name box, since clearing the box may run
        // txtOpenSave_Change and write a size again.
        lblSize->setCaption(QString());
        picTypeIcon->setPicture(pictureOf(art::Id::IconOpenDefault));
    }
    if (browserPageVisible()) picTypeIcon->show();
}

void frmOpensave::applyMove(const browser::Move& move) {
    // A move that changed nothing leaves the list and its selection alone. Telling the user about
    // it is left to the caller.
    if (!move.changed) return;
    dirListPath_ = move.directory;
    dirOpenSave_Change();
}

// ---- the lists ----

void frmOpensave::drvopensave_Change(int index) {
    const browser::DriveChange change = browser::changeDrive(letterAt(drvopensave, index));
    if (change.notice) showNotice(*change.notice);
    // The box already shows what the user chose. It is set to the drive that changeDrive reports,
    // which may be a different one.
    setDriveList(std::string(1, change.drive) + ":");
    applyMove(change.move);
}

void frmOpensave::Drive1_Change(int index) {
    // The previous drive is taken from the path of the target list, because Drive1 already shows
    // the new choice when this runs.
    const char previous = driveOf(dir1Path_);
    const browser::TargetDriveChange change = browser::changeTargetDrive(letterAt(Drive1, index), previous);
    if (change.notice) showNotice(*change.notice);
    const int shown = Drive1->findText(driveText(change.drive));
    if (shown >= 0) Drive1->setCurrentIndex(shown);
    if (change.changed) setTargetListPath(change.directory);
}

void frmOpensave::dirOpenSave_Change() {
    showDirectoryCaption(dirListPath_);
    browserRefresh();
}

// Makes path the target of copies and moves, and brings Dir1 and Drive1 into line with it.
// dir1Path_ is what Dir1_DragDrop later passes on.
void frmOpensave::setTargetListPath(const std::string& path) {
    dir1Path_ = path;
    Dir1->setProperty("Path", q(path));
    // A directory list: the path itself, then its subdirectories.
    Dir1->clear();
    Dir1->addItem(q(path));
    const browser::EntryTable table = browser::EntryTable::read(path, "");
    // The directories stand first in the table, so the loop stops at their count. The two leading
    // spaces are part of the row's text, and Dir1_DblClick cuts them off again.
    for (std::size_t i = 0; i < table.directoryCount(); ++i) Dir1->addItem(QStringLiteral("  ") + q(std::string(table.name(i))));
    const int drive = Drive1->findText(driveText(driveOf(path)));
    if (drive >= 0) Drive1->setCurrentIndex(drive);
}

void frmOpensave::Dir1_DblClick(int row) {
    if (row < 0 || row >= Dir1->count()) return;
    std::string target;
    if (row == 0) {
        // The path row goes one up.
        const std::size_t last = dir1Path_.find_last_of('\\');
        // A path of up to three characters, such as "C:\", is a root and has nothing above it.
        if (dir1Path_.size() <= 3 || last == std::string::npos) return;
        // The root keeps its backslash and other directories lose theirs. "C:\WORK" has its last
        // backslash at 2 and gives "C:\", while "C:\WORK\OLD" has it at 7 and gives "C:\WORK".
        target = last <= 2 ? dir1Path_.substr(0, 3) : dir1Path_.substr(0, last);
    } else {
        const std::string name = Dir1->item(row)->text().mid(2).toStdString();
        // A root already ends in a backslash, so none is added: "C:\" and "WORK" make "C:\WORK".
        target = dir1Path_ + (dir1Path_.ends_with('\\') ? "" : "\\") + name;
    }
    try {
        // If fullPath throws, setTargetListPath is not entered, and the list and dir1Path_ stay as
        // they were.
        setTargetListPath(dos::fullPath(target).text());
    } catch (const dos::BasicError&) {
    }
}

void frmOpensave::List5_MouseDown(int row) {
    if (row < 0 || row >= List5->count()) return;
    // The text of the first row goes along because it tells which view the list is showing, as it
    // does for listViewOf in List5_DblClick.
    const browser::Selection selection = browser::selectRow(browser_, static_cast<std::size_t>(row),
                                                            List5->item(row)->text().toStdString(), firstRow());
    if (selection.closesView) {
        List5->clear();
        browserRefresh();
        hideBrokenHeart();
        return;
    }
    selected_ = selection.entry;
    // Setting the name box can run txtOpenSave_Change and write lblSize. The size label of the
    // selection comes after it, so that it has the last word.
    setFileNameBox(selection.fileName);
    if (selection.sizeLabel) lblSize->setCaption(q(*selection.sizeLabel));
    switch (selection.preview) {
        case browser::Preview::Keep:
            break;
        case browser::Preview::Directory:
            picTypeIcon->setPicture(pictureOf(browser::typeIcon(browser::FileClass::Directory)));
            break;
        case browser::Preview::ProgramIcon:
            // A program without an icon leaves the picture that is already there.
            if (const std::optional<QImage> icon = winapi::extractIcon(selection.previewProgram))
                picTypeIcon->setPicture(QPixmap::fromImage(*icon));
            break;
    }
    // eventFilter emptied dragEntry_ on this same press, before the list saw it. It is filled
    // here, so a press beside the rows leaves nothing to drag.
    dragEntry_ = selection.dragEntry;
}

void frmOpensave::List5_DblClick() {
    // What a double click does depends on the name box and on the view. It either opens the entry
    // or enters a favourite directory, which may fail with a notice.
    const browser::DoubleClick action =
        browser::doubleClick(fileNameBox(), browser::listViewOf(firstRow()));
    if (action.action == browser::DoubleClickAction::Open) {
        openEntry(app_, *this, subsystems_);
        return;
    }
    const browser::FavouriteEntry entered = browser::enterFavouriteDirectory(action.directory);
    if (entered.notice) {
        showNotice(*entered.notice);
        txtOpenSave->clear();
        browserRefresh();
        return;
    }
    applyMove(entered.move);
}

void frmOpensave::txtOpenSave_Change() {
    // When there is no size text for what is in the box, the label keeps its old caption.
    if (const std::optional<std::string> size = browser::sizeLabelText(fileNameBox())) lblSize->setCaption(q(*size));
}

void frmOpensave::HScroll1_Change(int value) {
    // The browser decides whether the new value needs other rows. Without a list nothing is
    // rebuilt, and the selection survives.
    if (const std::optional<browser::ListBuild> list = browser_.scrollBarChanged(value, showExtensions()))
        applyList(*list);
}

void frmOpensave::lblOpenSave_Click() { applyMove(browser::toRoot()); }

bool frmOpensave::eventFilter(QObject* watched, QEvent* event) {
    // A drag of the pressed entry starts once the mouse has moved far enough with the button down.
    if (watched == List5->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Forgetting the old entry here matters, since the press still goes on to the list,
            // and List5_MouseDown sets the new one only if a row was hit.
            dragEntry_.clear();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both directions: 6 pixels right and 5 down make 11,
            // enough when the start distance is 10.
            if ((mouse->buttons() & Qt::LeftButton) && !dragEntry_.empty() &&
                (mouse->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
                // The entry is taken out before the drag begins, so further mouse moves of the
                // same press cannot start a second one.
                const std::string entry = std::exchange(dragEntry_, std::string());
                QStringList hostFiles;
                try {
                    // A leading backslash is a mark on the entry and not part of the name, so it
                    // is removed before the host path is made. If that fails, the drag still
                    // carries the DOS entry.
                    hostFiles << q(dos::toHost(entry.starts_with('\\') ? entry.substr(1) : entry).string());
                } catch (const dos::BasicError&) {
                }
                const int row = List5->currentRow();
                const browser::FileClass kind = row >= 0 && row < static_cast<int>(rowClasses_.size())
                                                ? rowClasses_[static_cast<std::size_t>(row)]
                                                : browser::FileClass::Other;
                ui::dragEntries(List5, {q(entry)}, hostFiles, pictureOf(browser::dragCursor(kind)));
                // The move has been used up by the drag and is kept from the list, which could
                // otherwise act on it as well.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- navigation ----

void frmOpensave::goHome() {
    // The place to return to is kept in homeReturn_ between calls. homeToggle gets the old value
    // and hands back the one to keep, together with a target if there is one.
    const browser::HomeToggle toggle = browser::homeToggle(currentDirectory(), app_.homeDirectory, homeReturn_);
    homeReturn_ = toggle.remembered;
    if (toggle.target) applyMove(browser::enterDirectory(*toggle.target));
}

void frmOpensave::mnuDirectoryWarp_Click() {
    const basic::InputAnswer answer = basic::InputBox(browser::kWarpPrompt, browser::kWarpTitle);
    const browser::Warp warp = browser::warp(answer.text);
    if (warp.notice) showNotice(*warp.notice);
    if (warp.outcome == browser::WarpOutcome::Changed) applyMove(warp.move);
}

// ---- the show-files page ----

void frmOpensave::showBrowserCommands(bool enabled) {
    for (QMenu* menu : {mnuFile, mnuList, mnuSetup, mnuAV, mnuHelp}) menu->menuAction()->setEnabled(enabled);
}

void frmOpensave::lblShowFiles_Click() {
    ui::moveTo(picShowFiles, 0, 0);
    picShowFiles->show();
    picShowFiles->raise();
    for (const int column : picIcons.indexes()) picIcons[column].hide();
    picTypeIcon->hide();
    main->hide();
    picScroller->hide();
    showBrowserCommands(false);
    // The options keep their state from the last visit, so the part that belongs to the checked
    // one is shown anew.
    optShowFiles_Click();
}

void frmOpensave::optShowFiles_Click() {
    const auto* select = picShowFiles->findChild<QRadioButton*>(QStringLiteral("optSelectFiles"));
    const auto* typeIn = picShowFiles->findChild<QRadioButton*>(QStringLiteral("optTypeIn"));
    picSelectTypes->setVisible(select->isChecked());
    picTypeIn->setVisible(typeIn->isChecked());
    // The focus moves after the part has been made visible, so the user can type at once.
    if (typeIn->isChecked()) txtTypeIn->setFocus();
}

void frmOpensave::cmdShowOK_Click() {
    browser::ShowFilesChoice choice;
    if (picShowFiles->findChild<QRadioButton*>(QStringLiteral("optSelectFiles"))->isChecked())
        choice.mode = browser::ShowFilesMode::SelectFiles;
    else if (picShowFiles->findChild<QRadioButton*>(QStringLiteral("optTypeIn"))->isChecked())
        choice.mode = browser::ShowFilesMode::TypeIn;
    // A box finds its group by its caption, so a caption changed in buildShowFilesPage must still
    // be known to fileGroupIndex. Boxes without a group are passed over.
    for (const QCheckBox* box : picSelectTypes->findChildren<QCheckBox*>()) {
        const int group = browser::fileGroupIndex(box->text().toStdString());
        if (group >= 0) choice.checked[static_cast<std::size_t>(group)] = box->isChecked();
    }
    choice.typed = txtTypeIn->text().toStdString();

    picShowFiles->hide();
    // The page is shown before the refresh, because browserRefresh tells the browser whether the
    // page is visible and applyList shows the preview picture only then.
    main->show();
    browser_.setPattern(browser::showFilesPattern(choice));
    browserRefresh();
    // The refresh may have put a program's name into the box, so the box is emptied once more.
    txtOpenSave->clear();
    showBrowserCommands(true);
}

void frmOpensave::cmdShowCancel_Click() {
    picShowFiles->hide();
    main->show();
    // Cancelling does not read the directory again. It shows what lblShowFiles_Click hid, and the
    // scroller only if the entries already read call for it.
    for (const int column : picIcons.indexes()) picIcons[column].show();
    picTypeIcon->show();
    picScroller->setVisible(browser::pageScrollerVisible(browser_.entries().size(), true));
    showBrowserCommands(true);
}

// ---- file operations ----

void frmOpensave::renameSelected() {
    const int row = List5->currentRow();
    const std::string shown = row >= 0 && row < List5->count() ? List5->item(row)->text().toStdString() : "";
    // Without a current row the shown text is empty. renameOpening decides from it and the
    // selected entry whether there is a prompt to open.
    if (const std::optional<PromptOpening> opening = renameOpening(selected_, shown)) Form2::Open(forms_, *opening);
}

void frmOpensave::mnuOpen_Click(int item) { openMenuClick(item, app_, *this, subsystems_); }

void frmOpensave::mnuDeleteFiles_Click() {
    for (const int column : picIcons.indexes()) picIcons[column].hide();
    picTypeIcon->hide();
    main->hide();
    picScroller->hide();
    Form2::Open(forms_, deleteFilesOpening());
}

void frmOpensave::mnuUndelete_Click() { startUndelete(app_); }

void frmOpensave::mnuAntiVirus_Click() { startAntiVirus(app_); }

template <class Copy>
void frmOpensave::withProgress(std::int64_t bytes, Copy&& copy) {
    StatusDlg* progress = forms_.statusDlg();
    // A progress dialog that was already open belongs to someone else. It is used during the copy
    // but not closed here.
    const bool opened = progress == nullptr;
    if (opened) progress = &StatusDlg::Open(forms_, "Copying", bytes);
    copy();
    // The dialog is asked for again after the copy, as it may have been closed meanwhile and the
    // old pointer would then be stale.
    if (opened && forms_.statusDlg() != nullptr) {
        forms_.statusDlg()->Update(bytes);
        forms_.statusDlg()->Close();
    }
}

void frmOpensave::mnuGrabBag_Click() {
    // Without a grab bag or a file there is no copy, and so no progress to show.
    if (app_.settings.grabBagDirectory.empty() || fileNameBox().empty()) {
        grabToGrabBag(app_, *this, *engine_);
        return;
    }
    withProgress(fileBytes(fileNameBox()), [&] { grabToGrabBag(app_, *this, *engine_); });
}

void frmOpensave::Dir1_DragDrop(const QString& dropped) {
    const std::string entry = dropped.toStdString();
    const std::string mode = lblMoveTo->caption().toStdString();
    // Progress is shown when the caption begins with 'C'. The caption set by the layout, "Move
    // to..", begins with 'M' and goes straight through, as does an entry with a leading backslash.
    if (entry.starts_with('\\') || !mode.starts_with('C')) {
        dropOnTargetList(*this, *engine_, entry, dir1Path_, mode);
        return;
    }
    withProgress(fileBytes(entry), [&] { dropOnTargetList(*this, *engine_, entry, dir1Path_, mode); });
}

void frmOpensave::eraseEntry(const std::string& entry) {
    // eraseByDrop gets two ways to ask for more, as functions, so Form2 is loaded only if one of
    // them is called.
    EraseServices services;
    services.zipMembers = [this](const std::string& archive) {
        Form2& form = forms_.loadForm2();
        form.ZipInfo1.setFileName(archive);
        std::vector<std::string> names;
        for (const ZipMemberInfo& member : form.ZipInfo1.members()) names.push_back(member.name);
        return names;
    };
    services.askSystemFiles = [this](const std::vector<std::string>& names) {
        // The answer is copied into a local before the form is unloaded, so it does not depend on
        // the form.
        const std::optional<std::vector<std::string>> chosen = forms_.loadForm2().askSystemFiles(names);
        forms_.unloadForm2();
        return chosen;
    };
    eraseByDrop(*this, entry, services);
}

void frmOpensave::pic_DragDrop(const QString& entry) { eraseEntry(entry.toStdString()); }

void frmOpensave::pic_Click() { eraseEntry(selected_); }

// ---- BrowserHost ----

std::string frmOpensave::selectedEntry() const { return selected_; }

std::string frmOpensave::fileNameBox() const { return txtOpenSave->text().toStdString(); }

void frmOpensave::setFileNameBox(const std::string& text) { txtOpenSave->setText(q(text)); }

std::string frmOpensave::firstRow() const { return List5->count() > 0 ? List5->item(0)->text().toStdString() : ""; }

std::string frmOpensave::directoryListPath() const { return dirListPath_; }

void frmOpensave::setDirectoryListPath(const std::string& path) {
    const browser::Move move = browser::enterDirectory(path);
    // The caller is meant to notice a failure here, so it is thrown and not shown. Error 76 is
    // used when the move brings no number of its own.
    if (!move.changed) throw dos::BasicError(move.error != 0 ? move.error : 76);
    applyMove(move);
}

void frmOpensave::setDriveList(const std::string& path) {
    // A drive that is not in the list leaves the box as it is.
    const int index = drvopensave->findText(driveText(driveOf(path)));
    if (index >= 0) drvopensave->setCurrentIndex(index);
}

void frmOpensave::showDirectoryCaption(const std::string& path) { lblOpenSave[2].setCaption(q(path)); }

void frmOpensave::hideOpenPreview() { picTypeIcon->hide(); }

void frmOpensave::hideBrokenHeart() {
    // The favourites view's broken heart comes with the favourites.
}

std::int64_t frmOpensave::hiddenFileCount() const { return static_cast<std::int64_t>(browser_.entries().fileCount()); }

void frmOpensave::deselectRows(int rows) {
    // Asking for more rows than the list has is allowed. The loop ends at the last row.
    for (int row = 0; row < rows && row < List5->count(); ++row) List5->item(row)->setSelected(false);
}

void frmOpensave::entryErased(const std::string&) {
    const int maximum = HScroll1->maximum();
    const browser::BrowserView view = browser_.reread(browserPageVisible(), showExtensions());
    applyList(view.list);
    // The maximum drops by one from its old value and stops at 0: 12 becomes 11, and 0 stays 0.
    // The scroll maximum in the view is not used here.
    HScroll1->setMaximum(std::max(0, maximum - 1));
    txtOpenSave->clear();
    // Again the size is emptied after the name box, whose change may write it.
    lblSize->setCaption(QString());
    picScroller->setVisible(view.pageScrollerVisible);
    lblSizeAll->setCaption(q(view.totalSize));
    lblFileCount->setCaption(q(fileCountAfterErase(static_cast<std::int64_t>(browser_.entries().fileCount()))));
}

// ---- CopyHost ----

void frmOpensave::setMousePointer(MousePointer shape) {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    // Qt keeps override cursors on a stack. The stack has been emptied above, so at most one shape
    // is in force, and any other value gives the controls their own cursors back.
    if (shape == MousePointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (shape == MousePointer::UpArrow) QApplication::setOverrideCursor(Qt::UpArrowCursor);
}

void frmOpensave::showCopyFiles(const std::string& source, const std::string& destination) {
    // A copy may run without a progress dialog, and then the names are not shown.
    if (StatusDlg* progress = forms_.statusDlg()) progress->SetFiles(source, destination);
}

void frmOpensave::beep() { QApplication::beep(); }

void frmOpensave::endApplication() { endProgram(); }

}  // namespace kvml
