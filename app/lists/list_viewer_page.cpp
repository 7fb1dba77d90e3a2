/*
 * Collects dropped files into the current list and shows that list on a page of its own, where its
 * files can be copied, moved, compressed or deleted. listDrop appends to the list file; openViewer
 * reads it into List2 and totalBytes_, and from then on the actions work from those rows and
 * rewrite or erase the file to match. Copy and move run in two steps: the button opens the prompt
 * window, and the action registered in beforeStart later calls back with the destination. Each way
 * out of the page must also bring back the menus and the browser page.
 */
#include "lists/list_viewer_page.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <QAction>
#include <QListWidget>

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/format.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "dos/path_rules.h"
#include "frame/browser_host.h"
#include "frame/browser_views.h"
#include "frame/copy_service.h"
#include "frame/drop_window.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "frame/progress_window.h"
#include "frame/prompt_window.h"
#include "lists/list_files.h"
#include "prompt/prompt_actions.h"
#include "startup/application.h"
#include "ui/control.h"
#include "ui/form_table.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/menu_table.h"
#include "ui/ss_command.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::TextFont;

constexpr ui::Look kHidden{TextFont::Form, {}, {}, ui::Hidden};

// The constructor looks controls up by the names in the second column and the third names the
// parent, so a renamed row must be changed in both places. A panel comes before the rows placed on
// it.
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

// The order is that of the menu entries mnuCompression(0) to mnuCompression(4). The loops and the
// range check elsewhere use a plain 5, so a new type needs those changed as well.
constexpr const char* kCompressionTypes[] = {"ZIP", "ARC", "ARJ", "LZH", "ZOO"};

constexpr char kNewListCaption[] = "New list - Drop Here";
constexpr char kAddListCaption[] = "Add list - Drop Here";
constexpr char kNoListStarted[] = "No list has been started, use start new list.";
constexpr char kNoListTitle[] = "No list found";
constexpr char kCouldNotCopy[] = "    Could not copy file, drive or directory may not be valid.";
constexpr char kNoCanDo[] = "No can do";
constexpr char kNoItemSelected[] = "  No item is selected.";
constexpr char kCantDelete[] = "Can't delete";
constexpr char kDeleteWarning[] = "Warning: A file is about to be permanently deleted from drive.";
constexpr char kSavePrompt[] = "Enter a name for the current List, (up to 8 letters, no blanks, I will add the .KVL)";
constexpr char kSaveTitle[] = "Save list for copying same files later";

QString q(const std::string& text) { return QString::fromStdString(text); }

// Changes the drive and the directory to `directory`.
void changeTo(const std::string& directory) {
    // Drive and directory are changed under separate guards, so a failure of the first does not
    // keep the second from being tried.
    basic::resumeNext([&] { dos::chDrive(directory); });
    basic::resumeNext([&] { dos::chDir(directory); });
}

// The number of characters of a UTF-8 text.
std::size_t characters(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, and only
    // C3 counts, giving 1.
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

ListViewerPage::ListViewerPage(MainFrame& frame)
    : FramePart(frame),
      browser_(frame.browser()),
      views_(frame.service<BrowserViews>()),
      centre_(frame.service<DropWindow>()),
      self_(std::make_shared<ListViewerPage*>(this)),
      lstDrop(frame.control<QListWidget>(QStringLiteral("lstDrop"))),
      lblDropMerge(frame.control<ui::Label>(QStringLiteral("lblDropMerge"))) {
    ui::FormBuilder& controls = frame.controls();
    // The controls must be built before the lookups below can find them.
    controls.build(kPage);
    picListView = controls.get<ui::Control>(QStringLiteral("picListView"));
    List2 = controls.get<QListWidget>(QStringLiteral("List2"));
    picDeleteWarn = controls.get<ui::Control>(QStringLiteral("picDeleteWarn"));
    lblListFiles = controls.get<ui::Label>(QStringLiteral("lblListFiles"));
    lblListSizeAll = controls.get<ui::Label>(QStringLiteral("lblListSizeAll"));
    lblListSize = controls.get<ui::Label>(QStringLiteral("lblListSize"));
    lblDeleteMessage = controls.get<ui::Label>(QStringLiteral("lblDeleteMessage"));
    cmdDeleteList = controls.get<ui::SSCommand>(QStringLiteral("cmdDeleteList"));
    cmdDeleteDrive = controls.get<ui::SSCommand>(QStringLiteral("cmdDeleteDrive"));

    // picListView is the context object of the connection, so Qt drops the connection when that
    // widget is destroyed. The lambda given to Qt copies `handler`, as the parameter is gone by
    // the time of a click.
    const auto onClick = [&](const char* name, void (ListViewerPage::*handler)()) {
        QObject::connect(controls.get<ui::Control>(QLatin1String(name)), &ui::Control::clicked, picListView,
                         [this, handler] { (this->*handler)(); });
    };
    onClick("cmdListCopy", &ListViewerPage::cmdListCopy_Click);
    onClick("cmdListMove", &ListViewerPage::cmdListMove_Click);
    onClick("cmdListCompress", &ListViewerPage::cmdListCompress_Click);
    onClick("cmdListDelete", &ListViewerPage::cmdListDelete_Click);
    onClick("cmdListClear", &ListViewerPage::cmdListClear_Click);
    onClick("cmdListCancel", &ListViewerPage::cmdListCancel_Click);
    onClick("lblListClose", &ListViewerPage::lblListClose_Click);
    onClick("cmdDeleteList", &ListViewerPage::cmdDeleteList_Click);
    onClick("cmdDeleteDrive", &ListViewerPage::cmdDeleteDrive_Click);
    onClick("cmdDeleteCancel", &ListViewerPage::cmdDeleteCancel_Click);
    // A click, or a selection moved by the keys, shows the entry's size.
    QObject::connect(List2, &QListWidget::itemPressed, picListView, [this] { List2_Click(); });
    // Both signals are needed: pressing the row that is already current changes no row, and moving
    // by keys presses none. A click on another row runs List2_Click twice, which only sets the
    // same caption again.
    QObject::connect(List2, &QListWidget::currentRowChanged, picListView, [this] { List2_Click(); });

    ui::MenuTable& menus = frame.menus();
    menus.bind(QStringLiteral("mnuStartList"), [this] { mnuStartList_Click(); });
    menus.bind(QStringLiteral("mnuAddToList"), [this] { mnuAddToList_Click(); });
    menus.bind(QStringLiteral("mnuViewList"), [this] { mnuViewList_Click(); });
    menus.bind(QStringLiteral("mnuSaveList"), [this] { mnuSaveList_Click(); });
    for (int index = 0; index < 5; ++index)
        menus.bind(QStringLiteral("mnuCompression(%1)").arg(index), [this, index] { mnuCompression_Click(index); });

    // Both modes share listDrop, which always appends; what makes a list new is that
    // mnuStartList_Click has erased the file beforehand.
    for (const char* mode : {"New", "Add"})
        centre_.addDropMode(mode, [this](const std::string& entry, bool fromOutside) { listDrop(entry, fromOutside); });
    frame.openers().add(OpenKind::SavedList, [this](const OpenRequest& request) { loadSavedList(request.file); });
}

// The prompt actions hold copies of this shared pointer and may be called after the page is gone;
// the null tells them so.
ListViewerPage::~ListViewerPage() { *self_ = nullptr; }

void ListViewerPage::beforeStart() {
    PromptActions& actions = frame().app().promptActions;
    // The actions capture the shared cell, not `this`. Once the page is destroyed they skip the
    // work but still return CloseDown.
    const std::shared_ptr<ListViewerPage*> self = self_;
    actions.add(kPromptCopy, [self](Application&, PromptFields& fields) {
        if (*self != nullptr) (*self)->copyListFiles(fields.input);
        return AfterAction::CloseDown;
    });
    actions.add(kPromptMove, [self](Application&, PromptFields& fields) {
        if (*self != nullptr) (*self)->moveListFiles(fields.input);
        return AfterAction::CloseDown;
    });
}

std::string ListViewerPage::programDirectory() const { return frame().app().programDirectory; }

std::string ListViewerPage::listFile() const { return dos::joinPath(programDirectory(), lists::kCurrentList); }

// ---- the List menu and the drop window ----

void ListViewerPage::mnuStartList_Click() {
    // An error here, such as no list being there yet, is passed over. The first drop makes the
    // file again through appendToList.
    basic::resumeNext([&] { dos::kill(listFile()); });
    lstDrop->clear();
    views_.showFileCountLine(false);
    centre_.showDropWindow(QLatin1String(kNewListCaption));
}

void ListViewerPage::mnuAddToList_Click() { loadDropWindow(); }

void ListViewerPage::loadDropWindow() {
    lstDrop->clear();
    try {
        // Only the names are shown, without their directories. readList makes a missing list, so
        // the message below comes up for other failures, such as an unreachable directory.
        for (const std::string& entry : lists::readList(listFile())) lstDrop->addItem(q(lists::nameOf(entry)));
    } catch (const dos::BasicError&) {
        basic::MsgBox(kNoListStarted, basic::kOkOnly, kNoListTitle);
        return;
    }
    views_.showFileCountLine(false);
    centre_.showDropWindow(QLatin1String(kAddListCaption));
}

void ListViewerPage::listDrop(const std::string& dropped, bool fromOutside) {
    std::string entry;
    if (fromOutside) {
        // A file from another program: its DOS name, when a drive holds it.
        std::error_code error;
        // Directories and names that are gone are ignored without a message.
        if (!std::filesystem::is_regular_file(std::filesystem::path(dropped), error)) return;
        const std::optional<std::string> dos = dos::toDos(std::filesystem::path(dropped));
        if (!dos) return;
        entry = *dos;
    } else {
        // Directories are not files to collect.
        if (dropped.empty() || dropped.front() == '\\') return;
        // The browser's rows are bare names, so they get its directory: "A.TXT" in "C:\DOCS"
        // becomes "C:\DOCS\A.TXT".
        entry = lists::isFullPath(dropped) ? dropped : lists::listEntry(browser_.directoryListPath(), dropped);
    }
    basic::resumeNext([] { basic::files().closeAll(); });
    // The name is added to the window only after the line was written, so lstDrop does not show a
    // file the list lacks.
    if (!basic::resumeNext([&] { lists::appendToList(listFile(), entry); })) return;
    lstDrop->addItem(q(lists::nameOf(entry)));
}

void ListViewerPage::mnuSaveList_Click() {
    const basic::InputAnswer answer = basic::InputBox(kSavePrompt, kSaveTitle);
    // The limit is in characters, not bytes: eight accented letters take 16 bytes in UTF-8 and
    // still pass. A longer name is dropped without a message.
    if (answer.text.empty() || characters(answer.text) > 8) return;
    const std::string here = browser_.directoryListPath();
    const bool saved = basic::resumeNext([&] {
        // Empty lines are kept, so the saved list has the same lines as the current one.
        const std::vector<std::string> lines = lists::readList(listFile(), true);
        lists::writeList(dos::joinPath(here, answer.text + ".kvl"), lines);
    });
    if (saved) browser_.browserRefresh();
}

void ListViewerPage::loadSavedList(const std::string& file) {
    // The saved list is read whole before the current list is replaced by it; one that is gone
    // (opened from the files opened last, say) leaves the current list as it is.
    const std::vector<std::string> lines = lists::readSavedList(file);
    // An error raised here or by the read above goes to the caller, and the viewer is not opened.
    lists::writeList(listFile(), lines);
    openViewer();
}

void ListViewerPage::mnuCompression_Click(int index) {
    if (index < 0 || index >= 5) return;
    compressionType_ = kCompressionTypes[index];
    // All five entries are visited so that the one checked before loses its mark; an entry the
    // menu does not have is skipped.
    for (int item = 0; item < 5; ++item)
        if (QAction* action = frame().menus().action(QStringLiteral("mnuCompression(%1)").arg(item)))
            action->setChecked(item == index);
}

// ---- the viewer ----

void ListViewerPage::mnuViewList_Click() { openViewer(); }

void ListViewerPage::openViewer() {
    List2->clear();
    basic::resumeNext([] { basic::files().closeAll(); });
    totalBytes_ = 0;
    hideDropWindow();

    const lists::ViewerList list = lists::readViewerList(programDirectory());
    // Each missing file gets its own message box, and all are answered before the page appears.
    for (const std::string& notice : list.notices) basic::MsgBox(notice);
    // Entries of missing files are left out of the rows but stay in the list file until
    // rewriteFromViewer next writes it.
    for (const std::string& entry : list.entries) List2->addItem(q(entry));
    totalBytes_ = list.totalBytes;
    lblListSizeAll->setCaption(q(basic::Format(totalBytes_, "###,###,###")));
    lblListFiles->setCaption(QString::number(List2->count()));

    // Each opening starts again with ZIP, whatever type was chosen last time.
    mnuCompression_Click(0);
    resetDeletePanel();
    frame().hideBrowserPage();
    frame().showMainMenus(false);
    frame().showCompressionMenu(true);
    frame().showPage(picListView);
    // Cleared last, since a change of the current row on the way here would run List2_Click and
    // fill it.
    lblListSize->setCaption(QString());
}

void ListViewerPage::List2_Click() {
    const int row = List2->currentRow();
    // Clearing the list can leave no current row, reported as -1, and item(-1) would be null.
    if (row < 0) return;
    const std::string entry = List2->item(row)->text().toStdString();
    // The size is asked of the drive at each selection, so it can differ from what openViewer
    // added up. fileLen raises when the file has gone since, hence valueOrEmpty.
    lblListSize->setCaption(
        q(basic::valueOrEmpty([&] { return basic::Format(dos::fileLen(entry), "###,###,###"); })));
}

void ListViewerPage::askDestination(const char* title) {
    changeTo(programDirectory());
    // The page is only hidden. Its rows must stay, because copyListFiles and moveListFiles read
    // List2 when the prompt is answered.
    picListView->hide();
    PromptOpening opening;
    opening.fields.title = title;
    opening.fields.exampleCaption = "EXAMPLE";
    opening.fields.fieldLabel = "Destination";
    opening.fields.secondText = "a:\\txtfiles";
    frame().service<PromptWindow>().openPrompt(opening);
    restoreMenus();
}

void ListViewerPage::cmdListCopy_Click() {
    if (List2->count() == 0) return;
    askDestination("Copy list files");
}

void ListViewerPage::cmdListMove_Click() {
    if (List2->count() == 0) return;
    askDestination("Move list files");
}

void ListViewerPage::cmdListCompress_Click() {
    if (List2->count() == 0) return;
    // Unlike copy and move, this goes to the browser's directory: the prompt asks for a file name,
    // and its example has no directory.
    changeTo(browser_.directoryListPath());
    picListView->hide();
    restoreMenus();
    PromptOpening opening;
    opening.fields.title = "Compress list files";
    opening.fields.exampleCaption = "EXAMPLE";
    opening.fields.fieldLabel = "Name of file";
    // With "ARJ" chosen the example reads "NEWFILE.ARJ".
    opening.fields.secondText = "NEWFILE." + compressionType_;
    frame().service<PromptWindow>().openPrompt(opening);
}

void ListViewerPage::copyListFiles(const std::string& destination) {
    auto* copies = frame().part<CopyService>();
    if (copies == nullptr) return;
    ProgressWindow& progress = frame().service<ProgressWindow>();
    progress.openProgress("Copying", totalBytes_);
    // The copy engine counts the bytes of each file it copied on the progress window.
    const int files = List2->count();
    // The whole batch is built before the first copy, so the copying does not depend on the rows
    // of List2 while it runs.
    std::vector<CopyRequest> requests;
    requests.reserve(static_cast<std::size_t>(files));
    for (int row = 0; row < files; ++row) {
        const std::string entry = List2->item(row)->text().toStdString();
        const std::string name = lists::nameOf(entry);
        // "C:\DOCS\A.TXT" is split into "C:\DOCS\" and "A.TXT"; the same name is given for source
        // and target, so files keep their names.
        requests.push_back({lists::directoryOf(entry), destination, name, name});
    }
    int copiedFiles = 0;
    bool cancelled = false;
    bool ended = false;
    // The callback returns whether to go on with the next file. It sets the flags by reference,
    // and the code below relies on them once copyFiles has returned.
    copies->copyFiles(requests, [&](std::size_t, CopyOutcome outcome) {
        // Cancel in the insert-disk prompt ends the program, and its windows with it.
        if (!progress.progressShown()) {
            ended = true;
            return false;
        }
        // Only finished copies are counted, as the cancel message tells how many of all the files
        // were done. An outcome not named here is not counted and the copying goes on.
        if (outcome == CopyOutcome::Copied) ++copiedFiles;
        // Our own Cancel on the progress window stops the copying; the files copied stay.
        if (outcome == CopyOutcome::Cancelled) {
            cancelled = true;
            return false;
        }
        if (outcome == CopyOutcome::Failed) {
            // A failed copy ends the batch but is not a cancel, so the clean-up below still runs.
            basic::MsgBox(kCouldNotCopy, basic::kOkOnly, kNoCanDo);
            return false;
        }
        return true;
    });
    // With the windows gone nothing below may run, since it changes the progress window and may
    // open a message box.
    if (ended) return;
    // A cancel after the last copy still has its word.
    if (!cancelled && progress.progressCancelled()) cancelled = true;
    basic::resumeNext([] { basic::files().closeAll(); });
    changeTo(programDirectory());
    // This comes after progressCancelled has been read and before the message, so that the message
    // does not appear over an open progress window.
    progress.closeProgress();
    if (cancelled) basic::MsgBox(copyCancelledText(copiedFiles, files));
}

// Files are moved one by one with no way back: when the third of five fails, the first two are
// already at the destination and the other three have not moved.
void ListViewerPage::moveListFiles(const std::string& destination) {
    for (int row = 0; row < List2->count(); ++row) {
        const std::string entry = List2->item(row)->text().toStdString();
        // The first failure (another drive, a name already there) ends the move; the list stays.
        if (!basic::resumeNext([&] { dos::name(entry, dos::joinPath(destination, lists::nameOf(entry))); })) return;
    }
    basic::resumeNext([] { basic::files().closeAll(); });
    changeTo(programDirectory());
    // Reached only when every file was moved. The entries then name the old places, so the list is
    // erased, not rewritten.
    basic::resumeNext([&] { dos::kill(listFile()); });
}

void ListViewerPage::cmdListDelete_Click() {
    if (List2->count() == 0) return;
    const int row = List2->currentRow();
    // In Qt a row can be current without being selected, so both are asked. The row is tested
    // first because item(-1) is null.
    if (row < 0 || !List2->item(row)->isSelected()) {
        basic::MsgBox(kNoItemSelected, basic::kOkOnly, kCantDelete);
        return;
    }
    // This hides the panel and puts its buttons back, so it must come before the lines that fill
    // and show it.
    resetDeletePanel();
    lblDeleteMessage->setCaption(List2->item(row)->text());
    lblDeleteMessage->setForeColor(ui::colour(Colour::Blue));
    lblDeleteMessage->show();
    picDeleteWarn->show();
    picDeleteWarn->raise();
}

// Makes the list file match the rows shown. The caller must have taken the deleted row out first,
// or it would be written back.
void ListViewerPage::rewriteFromViewer() {
    std::vector<std::string> entries;
    for (int row = 0; row < List2->count(); ++row) entries.push_back(List2->item(row)->text().toStdString());
    basic::resumeNext([&] { lists::writeList(listFile(), entries); });
}

void ListViewerPage::cmdDeleteList_Click() {
    lblDeleteMessage->hide();
    // The captions need no reset here: this button is hidden once the other one reads "ok", so a
    // click on it finds them in their first state.
    picDeleteWarn->hide();
    // takeItem hands the item over to the caller, which must delete it; with no current row it
    // returns null and nothing is deleted.
    delete List2->takeItem(List2->currentRow());
    rewriteFromViewer();
    lblListSize->setCaption(QString());
}

void ListViewerPage::cmdDeleteDrive_Click() {
    // The button's caption is the state of the question. The first click finds "drive", shows the
    // warning and sets "ok"; the second finds "ok" and deletes the file.
    if (cmdDeleteDrive->caption() != QLatin1String("ok")) {
        lblDeleteMessage->setCaption(QLatin1String(kDeleteWarning));
        lblDeleteMessage->setForeColor(ui::colour(Colour::Red));
        lblDeleteMessage->show();
        cmdDeleteDrive->setCaption(QStringLiteral("ok"));
        // From here on only "ok" and "cancel" are left to choose from.
        cmdDeleteList->hide();
        return;
    }
    const int row = List2->currentRow();
    const std::string entry = row >= 0 ? List2->item(row)->text().toStdString() : std::string();
    resetDeletePanel();
    int error = 0;
    // The second function receives the error number, so 0 afterwards means the file was deleted
    // and its row may go.
    basic::resumeNext([&] { dos::kill(entry); }, [&](int number) { error = number; });
    if (error != 0) {
        // The file stays, and so does its entry.
        basic::MsgBox("   " + entry + " could not be deleted from the drive.", basic::kExclamation, kCantDelete);
        return;
    }
    // The row number taken above still fits, as nothing on this path has changed List2 since.
    delete List2->takeItem(row);
    rewriteFromViewer();
    lblListSize->setCaption(QString());
}

void ListViewerPage::cmdDeleteCancel_Click() { resetDeletePanel(); }

// Takes the panel back to its first question. It runs whenever the panel or the viewer is opened
// and when the viewer closes, so an unanswered "ok" cannot carry over to another file.
void ListViewerPage::resetDeletePanel() {
    cmdDeleteDrive->setCaption(QStringLiteral("drive"));
    cmdDeleteList->show();
    picDeleteWarn->hide();
}

void ListViewerPage::restoreMenus() {
    frame().showMainMenus(true);
    frame().showCompressionMenu(false);
}

// Undoes what showing the drop window changed, including the file count line hidden for it. When
// the window is not shown, the logo and the line are left as they are.
void ListViewerPage::hideDropWindow() {
    if (centre_.dropWindowShown()) {
        lblDropMerge->hide();
        centre_.showLogo();
        views_.showFileCountLine(true);
    }
}

// Leaves the menus and the rows of List2 alone; callers clear the rows and call restoreMenus
// themselves.
void ListViewerPage::closeViewer() {
    resetDeletePanel();
    picListView->hide();
    frame().showBrowserPage();
}

void ListViewerPage::cmdListClear_Click() {
    if (List2->count() == 0) return;
    List2->clear();
    lstDrop->clear();
    hideDropWindow();
    restoreMenus();
    // This is what sets Clear apart from Cancel: the list file itself is erased, while the listed
    // files stay on the drive.
    basic::resumeNext([&] { dos::kill(listFile()); });
    closeViewer();
    browser_.browserRefresh();
}

void ListViewerPage::cmdListCancel_Click() {
    // Only the windows are emptied; the list file is kept and can be viewed again.
    List2->clear();
    lstDrop->clear();
    hideDropWindow();
    closeViewer();
    restoreMenus();
    browser_.browserRefresh();
    browser_.setFileNameBox("");
}

void ListViewerPage::lblListClose_Click() {
    List2->clear();
    lstDrop->clear();
    restoreMenus();
    hideDropWindow();
    closeViewer();
    // Closing by the "X" goes back to adding files. This comes after hideDropWindow, which would
    // otherwise close the drop window again, and it refills lstDrop from the list file.
    loadDropWindow();
    browser_.browserRefresh();
}

}  // namespace kvml
