/*
 * Runs the dialog that searches a directory tree for files and then turns the finds into hyperlink
 * files. The setup panel gathers a pattern and a starting directory, and dirPath_ holds the
 * directory last entered and is what the search starts from. The search blocks inside
 * search::searchTree, whose hooks add rows to the found list and let window events in, so click
 * and close handlers can run in the middle of it. The flags searching_, running_, adding_ and
 * closeAsked_ tell those handlers which phase they are in. When the search ends, however it ended,
 * the Begin button becomes Add and writes one link for each row still listed.
 */
#include "search/win_seek.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include "art/art.h"
#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "browser/entry_table.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/path_rules.h"
#include "frame/forms.h"
#include "links/hyperlinks.h"
#include "search/seek.h"
#include "startup/application.h"
#include "ui/common_look.h"
#include "ui/form_table.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::Look;
using ui::TextFont;

// The client size in the same design units as the positions in kLayout; both panels are laid out
// to this width.
constexpr int kDesignWidth = 4035;
constexpr int kDesignHeight = 3345;

// Picture2 starts hidden until search() shows it. filList stays hidden and serves as a holder of
// the "Path" and "Pattern" properties.
constexpr Look kHidden{TextFont::Form, {}, {}, ui::Hidden};

// The setup panel with the extensions row, the starting directory and the hidden file list; the
// type frame in front of it; the result panel, hidden, in the same place; the target label and
// the two buttons below.
constexpr ControlSpec kLayout[] = {
    {Kind::Panel, "Picture1", "WinSeek", 0, 0, kDesignWidth, 2415},
    {Kind::Label, "lblCriteria", "Picture1", 240, 165, 0, 0, "Extensions"},
    {Kind::TextBox, "txtSearchSpec", "Picture1", 1440, 120, 1575, 285},
    {Kind::Label, "lblExample", "Picture1", 1440, 450, 0, 0, "Example *.bmp;*.bmx"},
    {Kind::Label, "lblStartFrom", "Picture1", 120, 1020, 0, 0, "Begin searching sub-directories starting from..."},
    {Kind::ComboBox, "drvList", "Picture1", 360, 1560, 1215, 315},
    {Kind::ListBox, "dirList", "Picture1", 2040, 1260, 1575, 1155},
    {Kind::Label, "lblCreateIn", "Picture1", 240, 2160, 0, 0, "Create Hyperlinks in:"},
    {Kind::ListBox, "filList", "Picture1", 0, 0, 1215, 975, nullptr, kHidden},
    {Kind::Frame, "Frame3D1", "WinSeek", 120, 0, 3520, 975},
    {Kind::CheckBox, "chkGroup(0)", "Frame3D1", 120, 120, 1140, 240, "Programs"},
    {Kind::CheckBox, "chkGroup(1)", "Frame3D1", 120, 360, 1140, 240, "Text files"},
    {Kind::CheckBox, "chkGroup(2)", "Frame3D1", 120, 600, 1140, 240, "ZIP files"},
    {Kind::CheckBox, "chkGroup(3)", "Frame3D1", 1320, 120, 1080, 240, "Pictures"},
    {Kind::CheckBox, "chkGroup(4)", "Frame3D1", 1320, 360, 1080, 240, "Sound files"},
    {Kind::CheckBox, "chkGroup(5)", "Frame3D1", 1320, 600, 1080, 240, "Movies"},
    {Kind::CheckBox, "chkTypeIn", "Frame3D1", 2400, 360, 1050, 255, "Type in"},
    {Kind::Label, "lblHelp", "Frame3D1", 3120, 660, 0, 0, "?", {TextFont::Form, Colour::Yellow}},
    {Kind::Panel, "Picture2", "WinSeek", 0, 0, kDesignWidth, 2655, nullptr, kHidden},
    {Kind::Label, "lblfound", "Picture2", 120, 150, 0, 0, "&Files total:"},
    {Kind::Label, "lblCount", "Picture2", 1200, 150, 0, 0, "0"},
    {Kind::ListBox, "lstFoundFiles", "Picture2", 0, 480, 4040, 1590, nullptr, {TextFont::Regular}},
    {Kind::Label, "Label2", "Picture2", 120, 2100, 3795, 330, "Double click item to remove from list after search is done.",
     {TextFont::Form, {}, {}, ui::WordWrap}},
    {Kind::Label, "Label5", "WinSeek", 240, 2440, 3615, 255},
    {Kind::Command, "cmdSearch", "WinSeek", 480, 2760, 1200, 495, "&Begin"},
    {Kind::Command, "cmdExit", "WinSeek", 2160, 2760, 1200, 495, "E&xit"},
};

constexpr std::string_view kHelpText =
    "  Click the type of files you would like to search for to add hyperlinks to connect these files to the directory "
    "listed below the directory box. The groups here are the most common ones of each type (EX. Movies= "
    "*.avi;*.mov;*.mpg, etc.). You also have the option of clicking TYPE IN to manually pick the types of files you "
    "are looking for. The format should be *. and then the 3 letter extension after the period.";

// QString::fromStdString reads the bytes as UTF-8, so the conversion loses bytes that are not
// valid UTF-8. Text that must come back exactly has to be kept apart from it.
QString q(const std::string& text) { return QString::fromStdString(text); }

// The drive lists show each mapped letter as "c:".
QString driveText(char letter) {
    // The drive list is filled with this text and later searched with findText for the same text,
    // so both sides have to go through this function: 'C' and 'c' both give "c:".
    return QString(QChar::fromLatin1(static_cast<char>(basic::LCase(std::string(1, letter))[0]))) + QLatin1Char(':');
}

// The full DOS path of a dirList row. The row's text can't stand in for it, being a bare name that
// is indented or has its capitals changed.
constexpr int kPathRole = Qt::UserRole;
// A found entry's own bytes: a name that is not UTF-8 is shown with a replacement character, and
// its link must still go to it.
constexpr int kEntryRole = Qt::UserRole + 1;

}  // namespace

// A sizable frame without minimise and maximise boxes; its text is dark red.
WinSeek::WinSeek(Forms& forms)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      forms_(forms) {
    setObjectName(QStringLiteral("WinSeek"));
    setWindowTitle(QStringLiteral("Auto-add Hyperlinks"));
    ui::applyLook(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ui::colour(ui::Colour::DarkRed));
    setPalette(palette);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    setModal(true);
    setSizeGripEnabled(false);
    ui::setDesignSize(this, kDesignWidth, kDesignHeight);

    // The controls are built from the table first and then looked up by name, so a name here must
    // match its row in kLayout.
    ui::FormBuilder controls(this);
    controls.build(kLayout);
    Picture1 = controls.get<ui::Control>(QStringLiteral("Picture1"));
    lblCriteria = controls.get<ui::Label>(QStringLiteral("lblCriteria"));
    txtSearchSpec = controls.get<QLineEdit>(QStringLiteral("txtSearchSpec"));
    drvList = controls.get<QComboBox>(QStringLiteral("drvList"));
    dirList = controls.get<QListWidget>(QStringLiteral("dirList"));
    filList = controls.get<QListWidget>(QStringLiteral("filList"));
    Frame3D1 = controls.get<ui::SSFrame>(QStringLiteral("Frame3D1"));
    // The index of a check box is also the value of its search::Group, which search() relies on
    // when it casts one to the other; box 4, "Sound files", is Group::Sound.
    for (int group = 0; group < search::kGroupCount; ++group)
        chkGroup.add(group, controls.get<QCheckBox>(QStringLiteral("chkGroup(%1)").arg(group)));
    chkTypeIn = controls.get<QCheckBox>(QStringLiteral("chkTypeIn"));
    chkTypeIn->setFont(ui::font(ui::Face::MsSansSerif, 9.75, ui::Bold));
    lblHelp = controls.get<ui::Label>(QStringLiteral("lblHelp"));
    Picture2 = controls.get<ui::Control>(QStringLiteral("Picture2"));
    lblfound = controls.get<ui::Label>(QStringLiteral("lblfound"));
    lblCount = controls.get<ui::Label>(QStringLiteral("lblCount"));
    lstFoundFiles = controls.get<QListWidget>(QStringLiteral("lstFoundFiles"));
    Label2 = controls.get<ui::Label>(QStringLiteral("Label2"));
    Label5 = controls.get<ui::Label>(QStringLiteral("Label5"));
    cmdSearch = controls.get<ui::SSCommand>(QStringLiteral("cmdSearch"));
    cmdExit = controls.get<ui::SSCommand>(QStringLiteral("cmdExit"));
    // Begin stays disabled until a group is clicked or the extensions text changes, so a search is
    // not started before something was chosen.
    cmdSearch->setEnabled(false);

    for (int group = 0; group < search::kGroupCount; ++group)
        connect(&chkGroup[group], &QCheckBox::clicked, this, [this] { chkGroup_Click(); });
    connect(chkTypeIn, &QCheckBox::clicked, this, [this] { chkTypeIn_Click(); });
    connect(txtSearchSpec, &QLineEdit::textChanged, this, [this] { txtSearchSpec_Change(); });
    txtSearchSpec->installEventFilter(this);
    for (const char letter : dos::drives().letters()) drvList->addItem(driveText(letter));
    // QComboBox emits activated for the user's choice and not for setCurrentIndex, so Form_Load
    // and drvList_Change can set the shown drive without starting another change.
    connect(drvList, &QComboBox::activated, this, [this](int index) { drvList_Change(index); });
    connect(dirList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { dirList_DblClick(dirList->row(item)); });
    dirList->installEventFilter(this);
    connect(lblHelp, &ui::Control::clicked, this, [this] { lblHelp_Click(); });
    connect(lstFoundFiles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstFoundFiles_DblClick(lstFoundFiles->row(item)); });
    connect(cmdSearch, &ui::Control::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdExit, &ui::Control::clicked, this, [this] { cmdExit_Click(); });
}

WinSeek::~WinSeek() = default;

// The directory list starts at the root of the current drive, which the drive list shows; both
// panels take the client area's width and the window's background.
void WinSeek::Form_Load() {
    const std::string root = basic::valueOrEmpty([] { return dos::fullPath("\\").text(); });
    // Without a root to go by, drive C is looked for; when the letter isn't in the list, findText
    // gives -1 and the selection is left alone.
    const int drive = drvList->findText(driveText(root.empty() ? 'C' : root[0]));
    if (drive >= 0) drvList->setCurrentIndex(drive);
    basic::resumeNext([&] { setDirListPath(root); });
    const QColor back = palette().color(QPalette::Window);
    for (QWidget* panel : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2)}) {
        ui::moveTo(panel, 0, 0);
        panel->resize(width(), panel->height());
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, back);
        panel->setPalette(colours);
    }
    for (ui::Label* label : {lblCount, lblfound, lblCriteria}) label->setBackColor(back);
}

// exec() runs an event loop of its own and returns when the dialog has been closed.
void WinSeek::showModal() { exec(); }

// ---- the setup panel ----

void WinSeek::chkGroup_Click() { cmdSearch->setEnabled(true); }

// The type frame lies over the extensions box, so hiding it uncovers the box. Begin is not enabled
// here: that comes with the first change of the text.
void WinSeek::chkTypeIn_Click() {
    Frame3D1->hide();
    txtSearchSpec->setFocus();
}

void WinSeek::txtSearchSpec_Change() { cmdSearch->setEnabled(true); }

bool WinSeek::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the line edit does, and a mouse click would go on to place
    // the cursor and drop the selection. The zero timer selects the text after both are handled.
    if (watched == txtSearchSpec && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearchSpec, [this] { txtSearchSpec->selectAll(); });
    // The event is still passed on below, so the list handles its loss of focus as usual.
    if (watched == dirList && event->type() == QEvent::FocusOut) dirList_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void WinSeek::drvList_Change(int index) {
    const QString text = drvList->itemText(index);
    // The drive's own current directory is entered, not its root. On failure dirPath_ still names
    // the old directory, and the drive list is put back to match it.
    const bool changed = basic::resumeNext([&] { setDirListPath(dos::curDir(text.left(1).toStdString())); });
    if (!changed) {
        const int back = drvList->findText(driveText(dirPath_.empty() ? 'C' : dirPath_[0]));
        if (back >= 0) drvList->setCurrentIndex(back);
    }
}

// A directory list: the path from its root down to the directory, then the directory's
// subdirectories. Each row knows its directory; the directory's own row is highlighted.
void WinSeek::setDirListPath(const std::string& path) {
    const dos::HostName where = dos::locate(path);
    // Checked before anything is changed, so a path refused here leaves dirPath_ and the rows as
    // they were.
    if (!where.exists || !std::filesystem::is_directory(where.host)) throw dos::BasicError(dos::errPathNotFound);
    dirPath_ = where.dos.text();
    dirList->clear();
    std::vector<std::string> chain;
    // Collects the path from the bottom up, ending at a root such as "C:\", which has three
    // characters. "C:\DOCS\WORK" gives itself, "C:\DOCS" and "C:\", and the loop below lists them
    // in reverse.
    for (std::string up = dirPath_;; up = dos::parentOf(up)) {
        chain.push_back(up);
        if (up.size() <= 3) break;
    }
    int current = 0;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const std::string& directory = *step;
        const std::size_t slash = directory.rfind('\\');
        // Named as the subdirectories below are, so a directory entered keeps the name it had there.
        const std::string shown = directory.size() <= 3
                                      ? basic::LCase(directory)
                                      : browser::capitalised(directory.substr(slash == std::string::npos ? 0 : slash + 1));
        auto* row = new QListWidgetItem(q(shown), dirList);
        row->setData(kPathRole, q(directory));
        // The last step of the chain is the directory itself, so current ends on its row.
        current = dirList->count() - 1;
    }
    const browser::EntryTable table = browser::EntryTable::read(dirPath_, "");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string entry = table.entry(i);
        // A leading backslash marks a subdirectory in the table; other entries are skipped.
        // "\Work" is shown as "  Work" and stores the joined path below dirPath_.
        if (!entry.starts_with('\\')) continue;
        auto* row = new QListWidgetItem(q("  " + entry.substr(1)), dirList);
        row->setData(kPathRole, q(dos::joinPath(dirPath_, entry.substr(1))));
    }
    // Highlighting the directory's own row makes highlightedDirectory() equal dirPath_, which the
    // callers take to mean that nothing is waiting to be entered.
    dirList->setCurrentRow(current);
    // The hidden file list follows the directory list.
    filList->setProperty("Path", q(dirPath_));
}

std::string WinSeek::highlightedDirectory() const {
    const QListWidgetItem* row = dirList->currentItem();
    // With no current row the answer is dirPath_, so callers see no difference and stay where they
    // are.
    return row == nullptr ? dirPath_ : row->data(kPathRole).toString().toStdString();
}

void WinSeek::dirList_DblClick(int row) {
    // The path is copied out of the item before the call, because setDirListPath clears the list
    // and deletes the item.
    if (const QListWidgetItem* item = dirList->item(row))
        basic::resumeNext([&] { setDirListPath(item->data(kPathRole).toString().toStdString()); });
}

void WinSeek::dirList_LostFocus() {
    const std::string highlighted = highlightedDirectory();
    // A row that was highlighted without a double-click is entered when the focus leaves the list.
    if (highlighted != dirPath_) basic::resumeNext([&] { setDirListPath(highlighted); });
}

void WinSeek::lblHelp_Click() { basic::MsgBox(kHelpText); }

// ---- the search ----

void WinSeek::cmdSearch_Click() {
    // The search lets input in as it goes: a second press then would start a search inside the
    // first and list what was found twice.
    if (searching_) return;
    // After a search has ended the same button makes the links instead.
    if (adding_) {
        addLinks();
        return;
    }
    Frame3D1->hide();
    const std::string highlighted = highlightedDirectory();
    // A press with another row highlighted only enters that directory; the search begins with a
    // later press, once the two agree.
    if (highlighted != dirPath_) {
        basic::resumeNext([&] { setDirListPath(highlighted); });
        return;
    }
    search();
}

void WinSeek::search() {
    std::vector<search::Group> checked;
    for (int group = 0; group < search::kGroupCount; ++group)
        if (chkGroup[group].isChecked()) checked.push_back(static_cast<search::Group>(group));
    // With "Type in" checked the typed text is the whole pattern, even if groups are checked as
    // well.
    const std::string pattern =
        search::searchPattern(checked, chkTypeIn->isChecked(), txtSearchSpec->text().toStdString());

    Picture1->hide();
    Picture2->show();
    cmdExit->setCaption(QStringLiteral("Cancel"));
    // Set before the search starts, since its event processing can deliver clicks: Begin is then
    // ignored, and the other button stops the search instead of unloading the window.
    searching_ = true;
    filList->setProperty("Pattern", q(pattern));
    search::SearchHooks hooks;
    // The count is shown anew before the window draws, which the search lets it do at a fixed rate
    // (the hooks' `every`), however many directories it reads meanwhile.
    const auto showCount = [this] { lblCount->setCaption(QString::number(lstFoundFiles->count())); };
    hooks.keepGoing = [this, showCount] {
        showCount();
        // Set just before the events are let in and read just after: Cancel or a close handled in
        // between clears it, and the false returned ends the search.
        running_ = true;
        QApplication::processEvents();
        return running_;
    };
    hooks.found = [this](std::string entry) {
        // With 32766 rows one more is taken; with 32767 the entry is refused and the search ends
        // as ListFull.
        if (static_cast<std::size_t>(lstFoundFiles->count()) >= search::kFoundListLimit) return false;
        // Given the list as its parent, the item adds itself and belongs to the list.
        auto* row = new QListWidgetItem(q(entry), lstFoundFiles);
        row->setData(kEntryRole, QByteArray::fromStdString(entry));
        return true;
    };
    const search::SearchOutcome outcome = search::searchTree(dirPath_, pattern, hooks);
    // Rows may have been added since keepGoing was last asked, so the count is brought up to date
    // once more.
    showCount();
    searching_ = false;
    running_ = false;
    // A cancelled search gives no message; its finds stay listed and can be added like those of a
    // finished one.
    if (outcome.end == search::SearchEnd::ListFull || outcome.end == search::SearchEnd::Failed)
        basic::MsgBox(outcome.message);

    filList->setProperty("Path", q(dirPath_));
    adding_ = true;
    cmdSearch->setCaption(QStringLiteral("&Add"));
    Label2->setCaption(q(std::string(search::kDoneText)));
    cmdSearch->setFocus();
    cmdExit->setCaption(QStringLiteral("E&xit"));
    // A close asked for during the search was put off until now. It comes last, when searching_ is
    // false and the window's members are no longer needed.
    if (closeAsked_) unloadWhenIdle();
}

void WinSeek::lstFoundFiles_DblClick(int row) {
    if (row < 0 || row >= lstFoundFiles->count()) return;
    // takeItem hands the item over to the caller, which must delete it. A removed row gets no
    // link, as addLinks() reads the rows that are left.
    delete lstFoundFiles->takeItem(row);
    lblCount->setCaption(QString::number(lstFoundFiles->count()));
}

void WinSeek::addLinks() {
    std::vector<std::string> entries;
    for (int row = 0; row < lstFoundFiles->count(); ++row) {
        const QListWidgetItem* item = lstFoundFiles->item(row);
        const QVariant bytes = item->data(kEntryRole);
        // The stored bytes are preferred to the shown text, which may hold replacement characters
        // and so name no real file.
        entries.push_back(bytes.isValid() ? bytes.toByteArray().toStdString() : item->text().toStdString());
    }
    // The links go into the current DOS directory at the time of the press, which need not be the
    // directory that was searched.
    const std::string here = dos::curDirOrEmpty();
    search::makeLinks(
        entries, here,
        [](const std::string& entry, const std::string& defaultName) {
            const basic::InputAnswer answer = basic::InputBox(std::string(links::kScreenNamePrompt) + entry,
                                                              links::kScreenNameTitle, defaultName);
            // Cancel is turned into the empty answer, which makes makeLinks stop asking;
            // confirming an empty name does the same.
            return answer.cancelled ? std::string() : answer.text;
        },
        [](const std::string&, const std::string& message) { basic::MsgBox(message); });
    // Set whatever the number of links written, even none.
    forms_.app().refreshPending = true;
    forms_.unload<WinSeek>();
}

void WinSeek::cmdExit_Click() {
    if (searching_) {
        // Only asks for the stop: keepGoing returns false once the event processing is over, and
        // search() then goes on to the adding phase with the window still open.
        running_ = false;
        return;
    }
    forms_.unload<WinSeek>();
}

// Closing the window while a search runs stops the search first; the window goes when it has.
void WinSeek::unloadWhenIdle() {
    if (searching_) {
        // Unlike Cancel, this also leaves a note for search(), which calls here again after it has
        // cleared searching_.
        closeAsked_ = true;
        running_ = false;
        return;
    }
    forms_.unload<WinSeek>();
}

// The control box's Close and Escape unload the window.
void WinSeek::closeEvent(QCloseEvent* event) {
    // The event is refused so that Qt does not close the window itself; unloading is left to
    // forms_, at once or after the search.
    event->ignore();
    unloadWhenIdle();
}

// QDialog calls this for Escape. The base version is not called, as it would end the dialog while
// a search may still be running in it.
void WinSeek::reject() { unloadWhenIdle(); }

}  // namespace kvml
