/*
 * Connects the archive pages, buttons, menus and prompts to the work on archives. Zips are listed
 * and unpacked through the zip components, names that isLibarchiveName accepts go to the
 * libarchive routines, and most other work is handed to kvmcom through a command file and, for
 * listings, a listing file that is read back. Viewing or opening an archive sets currentArchive_,
 * extension_ and extractionDir_, and the later steps (uncompress, member buttons, removal,
 * password unpack) rely on them. A handler that needs a listing therefore sets the archive first,
 * runs kvmcom second and takes the listing last.
 */
#include "archive/archive_tools.h"

#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QThread>

#include <filesystem>
#include <fstream>

#include "archive/archive_libarchive.h"
#include "archive/archive_pages.h"
#include "archive/archive_rows.h"
#include "archive/command_file.h"
#include "archive/listing_parser.h"
#include "archive/member_files.h"
#include "basic/dialogs.h"
#include "browser/entry_class.h"
#include "basic/format.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "components/zip_extract.h"
#include "components/zip_info.h"
#include "components/zip_update.h"
#include "dos/current_dir.h"
#include "dos/file_system.h"
#include "dos/path_rules.h"
#include "fileops/open_routine.h"
#include "frame/browser_host.h"
#include "frame/button_bar.h"
#include "frame/main_frame.h"
#include "frame/media_player.h"
#include "frame/open_registry.h"
#include "frame/prompt_window.h"
#include "frame/quick_view.h"
#include "prompt/prompt_actions.h"
#include "startup/application.h"
#include "ui/control.h"
#include "ui/form_table.h"
#include "ui/label.h"
#include "ui/menu_table.h"
#include "ui/ss_command.h"

namespace kvml {

namespace {

using archive::PasswordSwitch;

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string s(const QString& text) { return text.toStdString(); }

std::string sizeText(std::int64_t n) { return basic::Format(n, "###,###,###"); }

// The menus a panel over the browser disables, and the File items the extracted-files panel hides.
constexpr const char* kPanelMenus[] = {"mnuList", "mnuSetup", "mnuAV", "mnuHelp"};
// showPanel hides these and closePanel shows them again from the same table, so a name added here
// is handled on both sides. Names that the menu table does not find are passed over.
constexpr const char* kHiddenFileItems[] = {"mnuOpen(0)", "mnuDeleteFiles", "mnuMergeText", "mnuGraphDirectory",
                                            "mnuWarp", "mnuUndelete", "mnuExit"};

// Whether the program of process `pid` is still kvmcom (started detached, it is not our child).
bool kvmcomRunning(std::int64_t pid) {
    // Process ids of 0 and below name no single process and 1 is the init process, so none of them
    // can be the program that was started.
    if (pid <= 1) return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return false;
    const QByteArray name = comm.readAll().trimmed();
    // The id alone is not enough: once the program has ended, the system may give the same number
    // to another process.
    if (!name.startsWith("kvmcom")) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The process name stands in parentheses and may hold a ")" itself, so the last one is
    // searched for. The state letter follows after one blank: in "123 (kvmcom) Z 1" it is the
    // character at close + 2. "Z" is a process that has ended but was not yet collected, and it
    // counts as no longer running, or the wait in runKvmcom would go on for it.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

// The members that the archive page plays itself rather than through the open routine.
bool isPlayedHere(const std::string& ext) {
    // The comparison is case sensitive. openMember passes the extension of a name that
    // memberNameToOpen has already put in lower case.
    for (const char* kind : {"wav", "aif", "muz", "mid", "avi", "mov", "mpg"})
        if (ext == kind) return true;
    return false;
}

}  // namespace

// Looks up the controls and binds the handlers. The ArchivePages part has to be in the frame
// before this one is made, because its pointer is dereferenced in the initializer list and its
// lists and buttons are connected below.
ArchiveTools::ArchiveTools(MainFrame& frame)
    : FramePart(frame),
      pages_(*frame.part<ArchivePages>()),
      browser_(frame.browser()),
      prompts_(frame.service<PromptWindow>()) {
    ui::FormBuilder& controls = frame.controls();
    picGrabBag = controls.get<ui::Control>(QStringLiteral("picGrabBag"));
    lblGrabBagMessage = controls.get<ui::Label>(QStringLiteral("lblGrabBagMessage"));
    lblPassword = frame.control<ui::Label>(QStringLiteral("lblPassword"));
    cmdUncompress = controls.get<ui::SSCommand>(QStringLiteral("cmdUncompress"));

    ButtonBar& buttons = frame.service<ButtonBar>();
    buttons.bindButton(2, [this] { viewItems(); });
    // The dropped text is not used. A drop does the same as a click and works on what the browser
    // has selected.
    buttons.bindButtonDrop(2, [this](const std::string&) { viewItems(); });
    buttons.bindButton(6, [this] { decompress(); });
    buttons.bindButtonDrop(6, [this](const std::string&) { decompress(); });

    ui::MenuTable& menus = frame.menus();
    menus.bind(QStringLiteral("mnuMakeZip"), [this] { makeNewZip(); });
    menus.bind(QStringLiteral("mnuDecompress"), [this] { decompress(); });
    frame.openers().add(OpenKind::Archive, [this](const OpenRequest& request) { openArchive(request); });
    // Two kinds of opener are registered: the general archive kind goes through kvmcom, the
    // libarchive kind straight to its own viewer.
    frame.openers().add(kLibarchiveArchive, [this](const OpenRequest& request) { viewLibarchive(request.file); });

    // The page is the context object of the connections below, so Qt drops them when the page is
    // destroyed.
    QWidget* context = pages_.picArchiveDir;
    auto button = [&](const char* name, auto handler) {
        auto* command = controls.get<ui::SSCommand>(QLatin1String(name));
        QObject::connect(command, &ui::SSCommand::clicked, context, handler);
    };
    button("cmdThisOne", [this] { thisOne(); });
    button("cmdNewOne", [this] { newOne(); });
    button("cmdGrabBag", [this] { grabBag(); });
    button("cmdGrabBagCancel", [this] { picGrabBag->hide(); });
    button("cmdSelectAll", [this] { selectAll(); });
    button("cmdDeselectAll", [this] { deselectAll(); });
    button("cmdUncompress", [this] { uncompress(); });
    button("cmdCloseViewer", [this] { closeViewer(); });
    button("cmdRemoveYes", [this] { removeYes(); });
    button("cmdRemoveNo", [this] { removeNo(); });
    // The control array counts from 1, and i is captured by value so that each button keeps its
    // own number for memberButton.
    for (int i = 1; i <= 5; ++i)
        QObject::connect(&pages_.cmdArchive[i], &ui::SSCommand::clicked, context, [this, i] { memberButton(i); });
    QObject::connect(pages_.List1, &QListWidget::itemDoubleClicked, context, [this] { openMember(); });
    // Qt sends itemClicked for mouse clicks but not for a selection made by code, so selectAll and
    // deselectAll set this caption themselves.
    QObject::connect(pages_.List3, &QListWidget::itemClicked, context, [this] {
        this->frame()
            .control<ui::Label>(QStringLiteral("lblViewSelected"))
            ->setCaption(QString::number(pages_.List3->selectedItems().size()));
        cmdUncompress->setFocus();
    });
}

ArchiveTools::~ArchiveTools() = default;

// Registers what happens when the archive prompts are answered. Compressing is a chain:
// compressStep judges the typed name, the name is stored in keptName, the password question
// follows, and its answer leads to compressWithPassword or compressWithoutPassword.
void ArchiveTools::beforeStart() {
    PromptActions& actions = frame().app().promptActions;
    actions.add(kPromptUnscramble, [this](Application&, PromptFields& fields) {
        passwordUnpack(fields.input);
        return AfterAction::CloseDown;
    });
    actions.add(kPromptCompress, [this](Application&, PromptFields& fields) {
        std::string name = fields.input;
        // False means that compressStep has dealt with the name completely, by compressing or by a
        // message, so no password is asked for.
        if (!compressStep(name)) return AfterAction::CloseDown;
        // The input field is used again for the password, so the archive name has to be put aside
        // here.
        fields.keptName = name;
        return AfterAction::AskPassword;
    });
    actions.add(kPromptPassword, [this](Application&, PromptFields& fields) {
        // "Password for " is 13 characters long, so the title "Password for a.zip" gives back
        // "a.zip" when no name was kept.
        compressWithPassword(fields.keptName.empty() ? fields.title.substr(13) : fields.keptName, fields.input);
        return AfterAction::CloseDown;
    });
    actions.addPasswordAnswers(
        [this](Application&, PromptFields& fields) {
            // "ok": the second question, for the password.
            fields.title = "Password for " + fields.keptName;
            fields.exampleCaption = "EXAMPLE";
            fields.fieldLabel = "Destination";
            fields.secondText = "mypass12";
            // The field still holds the archive name, which would otherwise stand there as the
            // password.
            fields.input.clear();
            return AfterAction::StayOpen;
        },
        [this](Application&, PromptFields& fields) {
            compressWithoutPassword(fields.keptName);
            return AfterAction::CloseDown;
        });
}

std::string ArchiveTools::programDirectory() const { return frame().app().programDirectory; }

PasswordSwitch ArchiveTools::passwordSwitch() const {
    // The label's caption is the switch itself. Just the exact text "PW" turns the password mode
    // on; any other text, or no label at all, means no password.
    return lblPassword != nullptr && lblPassword->caption() == QLatin1String("PW") ? PasswordSwitch::Password
                                                                                  : PasswordSwitch::NoPassword;
}

// Sets the name and its extension together. The listing format, the password rules and the removal
// command are chosen by extension_, so currentArchive_ should not be changed without it.
void ArchiveTools::setArchive(const std::string& file) {
    currentArchive_ = file;
    extension_ = dos::extensionOf(file);
}

// Hands one job to kvmcom: writes the record to the command file in the program directory, starts
// the program there, shows the ready message if there is one, and waits for the process to end.
// The caller may read or delete the files of the job after this returns. An empty ready text, as
// used for compressing, shows no message.
void ArchiveTools::runKvmcom(const std::vector<std::string>& record, const std::string& program,
                             const std::string& ready, const std::string& title) {
    // Remembered because the program is started from its own directory, while callers go on using
    // dos::curDir() as the browsed one.
    const std::string browsed = dos::curDir();
    basic::resumeNext([&] {
        dos::chDrive(programDirectory());
        dos::chDir(programDirectory());
    });
    const std::filesystem::path file = dos::toHost(dos::joinPath(programDirectory(), archive::kCommandFileName));
    basic::ShellResult started;
    // When the command file cannot be written nothing is started, so kvmcom never works on the
    // record of an earlier job. started then keeps its default value.
    if (archive::writeCommandFile(file, record))
        started = basic::Shell(dos::joinPath(programDirectory(), program), basic::WindowStyle::Normal);
    if (!ready.empty()) basic::MsgBox(ready, basic::kOkOnly, title);
    // The listing is read only once kvmcom has finished writing it.
    if (started.started() && kvmcomRunning(started.taskId)) {
        // Override cursors are stacked in Qt, so this call needs its matching
        // restoreOverrideCursor after the loop.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QElapsedTimer waited;
        waited.start();
        // The wait ends after 30 x 60 x 1000 = 1,800,000 ms, half an hour, even if the program is
        // still running. Callers then go on with whatever is on the disk.
        while (kvmcomRunning(started.taskId) && waited.elapsed() < 30 * 60 * 1000) {
            // The window keeps repainting, but mouse and key input is held back, so no second
            // archive action can start and change the shared state during the wait.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(20);
        }
        QApplication::restoreOverrideCursor();
    }
    // Drive and directory are put back after the wait, so a caller that reads dos::curDir() next
    // gets the browsed directory again.
    basic::resumeNext([&] {
        dos::chDrive(browsed);
        dos::chDir(browsed);
    });
}

// Reads the listing and deletes the file, so a listing can be taken once. The format is chosen by
// extension_, which means that setArchive must have run for the same archive.
std::vector<std::string> ArchiveTools::takeListing(const std::string& directory, archive::ListingUse use) {
    const std::filesystem::path file = dos::toHost(dos::joinPath(directory, archive::kListingFileName));
    const std::string text = archive::readListingFile(file);
    std::error_code error;
    // The overload with an error code does not throw, so a listing that was never written is no
    // failure here.
    std::filesystem::remove(file, error);
    archive::ListingKind kind;
    // An extension without a known listing format gives no rows. The file has been removed by
    // then, so nothing is left behind for the next archive.
    if (!archive::listingKindOf(extension_, kind)) return {};
    return archive::parseListing(text, kind, use);
}

// Replaces the browser by one of the two archive pages and limits the menus to what makes sense
// there. The zip view disables the whole File menu; the extracted-files panel keeps it but hides
// some of its items and the graph menu. closePanel is the counterpart.
void ArchiveTools::showPanel(QWidget* page, bool zipView) {
    frame().hideBrowserPage();
    frame().showPage(page);
    ui::MenuTable& menus = frame().menus();
    for (const char* name : kPanelMenus)
        if (QMenu* menu = menus.menu(QLatin1String(name))) menu->menuAction()->setEnabled(false);
    if (QMenu* file = menus.menu(QStringLiteral("mnuFile"))) {
        // The extracted-files panel leaves File enabled, also when Uncompress brings it up
        // from the zip view, which disabled it.
        file->menuAction()->setEnabled(!zipView);
    }
    if (!zipView) {
        for (const char* name : kHiddenFileItems)
            if (QAction* item = menus.action(QLatin1String(name))) item->setVisible(false);
        if (QMenu* graph = menus.menu(QStringLiteral("mnuGraph"))) graph->menuAction()->setVisible(false);
    }
}

// Undoes both forms of showPanel at once, whichever page is closing. That matters after
// Uncompress, where showPanel has run twice, once for each page, but closePanel runs once.
void ArchiveTools::closePanel(QWidget* page) {
    page->hide();
    ui::MenuTable& menus = frame().menus();
    for (const char* name : kPanelMenus)
        if (QMenu* menu = menus.menu(QLatin1String(name))) menu->menuAction()->setEnabled(true);
    if (QMenu* file = menus.menu(QStringLiteral("mnuFile"))) file->menuAction()->setEnabled(true);
    for (const char* name : kHiddenFileItems)
        if (QAction* item = menus.action(QLatin1String(name))) item->setVisible(true);
    if (QMenu* graph = menus.menu(QStringLiteral("mnuGraph"))) graph->menuAction()->setVisible(true);
    frame().showBrowserPage();
}

// The file count is read from List1, and the name and directory from the shared fields, so the
// list must be filled and the archive set before this is called.
void ArchiveTools::showMemberSizes(std::int64_t archiveSize, std::int64_t membersSize) {
    frame().control<ui::Label>(QStringLiteral("lblArchiveSizeCom"))->setCaption(q(sizeText(archiveSize)));
    frame().control<ui::Label>(QStringLiteral("lblArchiveSizeUnc"))->setCaption(q(sizeText(membersSize)));
    frame().control<ui::Label>(QStringLiteral("lblArchiveFiles"))->setCaption(QString::number(pages_.List1->count()));
    frame().control<ui::Label>(QStringLiteral("lblArchiveName"))->setCaption(q(currentArchive_));
    frame().control<ui::Label>(QStringLiteral("lblArchiveDirectory"))->setCaption(q(extractionDir_));
}

// ---- Viewing -----------------------------------------------------------------------------------

void ArchiveTools::viewItems() {
    // The rows go before the kind of file is known, so no branch below can add to the list of an
    // earlier archive.
    pages_.List3->clear();
    const std::string box = browser_.fileNameBox();
    auto* total = frame().control<ui::Label>(QStringLiteral("lblViewTotal"));
    // Asked before viewKindOf, so a name that libarchive handles never reaches the switch.
    if (browser::isLibarchiveName(box)) {
        viewLibarchive(box);
        return;
    }
    switch (archive::viewKindOf(box)) {
        case archive::ViewKind::ZipFormat: {
            MabryZipInfo info;
            info.setFileName(box);
            // A zip without members ends with a message before setArchive, so the current archive
            // and the shown page stay as they were.
            if (info.count() == 0) {
                basic::MsgBox(archive::kNoMembersMessage);
                return;
            }
            for (const ZipMemberInfo& member : info.members()) pages_.List3->addItem(q(archive::zipViewRow(member)));
            setArchive(box);
            // Later steps join this directory with the archive name, and it is also shown on the
            // directory page.
            extractionDir_ = dos::curDir();
            // A zip's Uncompress works in both modes; an ARJ viewed with "PW" before must not
            // leave it disabled here.
            cmdUncompress->setEnabled(true);
            showPanel(pages_.picArchiveView, true);
            total->setCaption(QString::number(info.count()));
            return;
        }
        case archive::ViewKind::KvmcomListing: {
            const std::string entry = browser_.selectedEntry();
            // With nothing selected, or an entry that begins with a backslash, the view ends here,
            // before the archive fields change or a listing is deleted.
            if (entry.empty() || entry.front() == '\\') return;
            setArchive(entry);
            extractionDir_ = dos::curDir();
            // In password mode the button is off for these archives, while the listing itself can
            // still be viewed.
            cmdUncompress->setEnabled(passwordSwitch() == PasswordSwitch::NoPassword);
            // An old listing is never taken for this one, when kvmcom writes none.
            basic::resumeNext([&] { dos::kill(dos::joinPath(extractionDir_, archive::kListingFileName)); });
            const std::string totalSize =
                s(frame().control<ui::Label>(QStringLiteral("lblSizeAll"))->caption());
            // The kvmcom run has to come between the deletion above and takeListing below: it
            // returns once the program has ended or the time limit is over, and the file is then
            // read.
            runKvmcom(archive::seeRecord(entry, extractionDir_, totalSize, dos::curDrive()), "kvmcom",
                      std::string(archive::kViewerReady), archive::viewTitle(extension_));
            showPanel(pages_.picArchiveView, true);
            for (const std::string& row : takeListing(extractionDir_, archive::ListingUse::Viewing))
                pages_.List3->addItem(q(row));
            total->setCaption(QString::number(pages_.List3->count()));
            return;
        }
        case archive::ViewKind::TextPreview: {
            const std::string entry = browser_.selectedEntry();
            if (entry.empty() || entry.front() == '\\') return;
            frame().service<QuickView>().quickView(entry);
            return;
        }
    }
}

// Opens an archive on the directory page. Without a password kvmcom does the run and its listing
// fills List1; in password mode the password prompt is opened instead and the page is not shown.
void ArchiveTools::openArchive(const OpenRequest& request) {
    // Set before the password check, because both the check and the prompt title use extension_.
    setArchive(request.file);
    extractionDir_ = dos::curDir();
    if (passwordSwitch() == PasswordSwitch::Password) {
        // These two formats have no password form here, so the user gets a message instead of a
        // prompt.
        if (extension_ == "lzh" || extension_ == "zoo") {
            basic::MsgBox(archive::kNoPasswordLhaZoo, basic::kOkOnly, archive::kNoPasswordLhaZooTitle);
            return;
        }
        openUnscramble(currentArchive_);
        return;
    }
    pages_.List1->clear();
    // An old listing is never taken for this one.
    basic::resumeNext([&] { dos::kill(dos::joinPath(extractionDir_, archive::kListingFileName)); });
    runKvmcom(archive::runRecord(currentArchive_, extractionDir_, dos::curDrive()), "kvmcom",
              std::string(archive::kDirectoryReady), archive::directoryTitle(extension_));
    showPanel(pages_.picArchiveDir, false);
    std::vector<std::string> rows = takeListing(extractionDir_, archive::ListingUse::Opening);
    for (const std::string& row : rows) pages_.List1->addItem(q(row));
    // If the length cannot be read, 0 is shown as the archive size and the page still comes up.
    const std::int64_t archiveSize =
        basic::valueOr(std::int64_t{0}, [&] { return dos::fileLen(dos::joinPath(extractionDir_, currentArchive_)); });
    // The unpacked size is worked out from the extraction directory and the listed rows. List1 is
    // already filled at this point, as showMemberSizes counts it.
    showMemberSizes(archiveSize, archive::unpackedMembersSize(dos::toHost(extractionDir_), rows));
}

void ArchiveTools::selectAll() {
    pages_.List3->selectAll();
    cmdUncompress->setFocus();
    // With everything selected the row count is the selection count, so an empty list shows 0.
    frame().control<ui::Label>(QStringLiteral("lblViewSelected"))->setCaption(QString::number(pages_.List3->count()));
}

void ArchiveTools::deselectAll() {
    pages_.List3->clearSelection();
    frame().control<ui::Label>(QStringLiteral("lblViewSelected"))->setCaption(QStringLiteral("0"));
}

void ArchiveTools::closeViewer() {
    pages_.List3->clear();
    closePanel(pages_.picArchiveView);
    // Clearing the box leaves no archive name there, so a button pressed next does not work on the
    // archive just closed.
    browser_.setFileNameBox("");
    browser_.browserRefresh();
}

// Unpacks the selected rows of the viewer. Libarchive names go to their own routine; a zip without
// password is unpacked here member by member; for the other formats the chosen rows are written to
// the listing file and kvmcom works from it. In password mode those formats go to the password
// prompt instead.
void ArchiveTools::uncompress() {
    // The texts are copied first, so the choice no longer depends on the viewer's list while the
    // pages change.
    std::vector<std::string> chosen;
    for (int row = 0; row < pages_.List3->count(); ++row)
        if (pages_.List3->item(row)->isSelected()) chosen.push_back(s(pages_.List3->item(row)->text()));
    if (browser::isLibarchiveName(currentArchive_)) {
        uncompressLibarchive(chosen);
        return;
    }
    const bool zip = archive::viewKindOf(currentArchive_) == archive::ViewKind::ZipFormat;
    const PasswordSwitch state = passwordSwitch();
    // The target is the directory that is current now, which need not be the one from the time the
    // archive was viewed.
    extractionDir_ = dos::curDir();
    if (zip && state == PasswordSwitch::NoPassword) {
        pages_.List1->clear();
        std::int64_t compressed = 0, uncompressed = 0;
        for (const std::string& row : chosen) {
            pages_.List1->addItem(q(row));
            // The row holds date and sizes too, so the bare member name is cut out for the
            // extraction.
            ExtractZipFiles(currentArchive_, archive::memberNameOfRow(row), extractionDir_, 0, 0);
            const archive::RowSizes sizes = archive::zipRowSizes(row);
            // The totals come from the columns of the chosen rows, not from the disk: two members
            // of 400 and 600 compressed bytes show 1000, whatever the size of the whole zip.
            compressed += sizes.compressed;
            uncompressed += sizes.uncompressed;
        }
        // The viewer is just hidden, without closePanel. That would bring the browser page back
        // and enable the menus, while the directory page is about to take over.
        pages_.picArchiveView->hide();
        showPanel(pages_.picArchiveDir, false);
        showMemberSizes(compressed, uncompressed);
        return;
    }
    if (zip) {
        pages_.picArchiveView->hide();
        showPanel(pages_.picArchiveDir, false);
        return;
    }
    if (state == PasswordSwitch::Password) {
        if (extension_ == "lzh" || extension_ == "zoo") {
            basic::MsgBox(archive::kNoPasswordLhaZoo, basic::kOkOnly, archive::kNoPasswordLhaZooTitle);
            return;
        }
        openUnscramble(currentArchive_);
        return;
    }
    std::string rows;
    pages_.List1->clear();
    for (const std::string& row : chosen) {
        // The listing file is written with CR LF line ends, one chosen row to a line, in the order
        // of the viewer.
        rows += row + "\r\n";
        pages_.List1->addItem(q(row));
    }
    // Here the listing file goes the other way: it is input for the walk record and must be
    // complete before kvmcom starts.
    archive::writeWholeFile(dos::toHost(dos::joinPath(extractionDir_, archive::kListingFileName)), rows);
    runKvmcom(archive::walkRecord(currentArchive_, extractionDir_, dos::curDrive()), "kvmcom.exe",
              std::string(archive::kDirectoryReady), archive::directoryTitle(extension_));
    // Deleted after the run, since kvmcom may read the file until it ends. Left behind, it could
    // be taken for the listing of another archive.
    basic::resumeNext([&] { dos::kill(dos::joinPath(extractionDir_, archive::kListingFileName)); });
    pages_.picArchiveView->hide();
    showPanel(pages_.picArchiveDir, false);
    std::vector<std::string> listed;
    for (int row = 0; row < pages_.List1->count(); ++row) listed.push_back(s(pages_.List1->item(row)->text()));
    const std::int64_t archiveSize =
        basic::valueOr(std::int64_t{0}, [&] { return dos::fileLen(dos::joinPath(extractionDir_, currentArchive_)); });
    showMemberSizes(archiveSize, archive::unpackedMembersSize(dos::toHost(extractionDir_), listed));
}

// ---- The decompress question ------------------------------------------------------------------

void ArchiveTools::decompress() {
    // Without password and without a file name, the kvorb command is started for the current
    // directory and no question is shown. In the other cases the question panel comes up and its
    // buttons lead to thisOne, newOne or grabBag.
    const PasswordSwitch state = passwordSwitch();
    const std::string box = browser_.fileNameBox();
    if (state == PasswordSwitch::NoPassword && box.empty()) {
        basic::Shell(archive::kvorbDecompressCommand(dos::curDir()), basic::WindowStyle::Hidden);
        return;
    }
    // The text is kept because thisOne and newOne get the mode back from it through
    // decompressModeOf. The mode is thus the one the user was asked about, even if the password
    // label changes while the panel is open.
    questionText_ = std::string(archive::decompressText(state));
    lblGrabBagMessage->setCaption(q(questionText_));
    picGrabBag->show();
    picGrabBag->raise();
}

void ArchiveTools::openUnscramble(const std::string& archiveName) {
    // The archive chosen now is the one the password unpack works on, whatever the browser shows
    // by the time OK is pressed.
    setArchive(archiveName);
    // A directory already set by viewing or opening is kept; the current one is taken just when
    // there is none. passwordUnpack reads this field later.
    if (extractionDir_.empty()) extractionDir_ = dos::curDir();
    PromptOpening opening;
    opening.fields.title = archive::unscrambleTitle(extension_);
    opening.fields.exampleCaption = "EXAMPLE";
    opening.fields.fieldLabel = "Password";
    opening.fields.secondText = "mypass12";
    prompts_.openPrompt(opening);
}

// Carries out the step chosen by one of the plan functions. target is used for zips and libarchive
// files; a Command step runs the plan's finished command line, and the password step works in the
// current directory.
void ArchiveTools::unpackPlan(const archive::UnpackPlan& plan, const std::string& file, const std::string& target) {
    // A libarchive name overrides the planned step, except when no file was chosen, where the
    // message of the switch still has to appear.
    if (plan.step != archive::UnpackStep::NoFile && browser::isLibarchiveName(file)) {
        unpackLibarchiveInto(file, target);
        return;
    }
    switch (plan.step) {
        case archive::UnpackStep::NoFile: basic::MsgBox(archive::kNoFileSelected); break;
        case archive::UnpackStep::ZipDll:
            ExtractZipFiles(file, "*.*", target, 0, 0);
            basic::MsgBox(archive::doneMessage(file), basic::kOkOnly, "Uncompressed");
            break;
        case archive::UnpackStep::Command:
            basic::Shell(plan.command, basic::WindowStyle::Normal);
            basic::MsgBox(archive::doneMessage(file), basic::kOkOnly, "Uncompressed");
            break;
        case archive::UnpackStep::LhaZooNoPassword:
            basic::MsgBox(archive::kNoPasswordLhaZoo, basic::kOkOnly, archive::kNoPasswordLhaZooTitle);
            break;
        case archive::UnpackStep::Unscramble:
            // openUnscramble keeps a directory that is already set, so the current one is stored
            // first. Otherwise the directory of an earlier archive would be used.
            extractionDir_ = dos::curDir();
            openUnscramble(file);
            break;
        case archive::UnpackStep::GrabBagOnlyZip: basic::MsgBox(archive::kGrabBagOnlyZip); break;
        case archive::UnpackStep::Nothing: break;
    }
}

void ArchiveTools::thisOne() {
    const std::string file = browser_.fileNameBox();
    const archive::UnpackPlan plan = archive::thisOnePlan(archive::decompressModeOf(questionText_), file);
    picGrabBag->hide();
    unpackPlan(plan, file, dos::curDir());
    // The browser is read again so that new files appear. Without a file nothing was unpacked and
    // the refresh is left out.
    if (plan.step != archive::UnpackStep::NoFile) browser_.browserRefresh();
}

// Makes a directory named after the archive, moves the archive into it and unpacks it there. Each
// step depends on the one before: the name gives the directory, the directory has to exist for the
// move, and unpacking starts after the move has succeeded.
void ArchiveTools::newOne() {
    const std::string file = browser_.fileNameBox();
    // The mode is read with the file name before the panel is hidden, and it is needed only after
    // the move, when the plan is made.
    const archive::DecompressMode mode = archive::decompressModeOf(questionText_);
    picGrabBag->hide();
    if (archive::noFileSelected(file)) {
        basic::MsgBox(archive::kNoFileSelected);
        return;
    }
    const std::string here = dos::curDir();
    // Cuts off drive and directory: "C:\arc\old.arj" and "C:old.arj" both give "old.arj", and a
    // name without a separator stays whole.
    std::string name = file.substr(file.find_last_of("\\:") == std::string::npos ? 0 : file.find_last_of("\\:") + 1);
    // The archive keeps its name as it is spelt on the disk, and the new directory is named from
    // that spelling (old.arj makes old, whatever case the file list shows it in).
    basic::resumeNext([&] { name = dos::locate(dos::joinPath(here, name)).host.filename().string(); });
    const auto directory = archive::newDirectoryName(name);
    // Without a period the directory would need the same name as the archive lying beside it, so
    // nothing is created or moved.
    if (!directory) {
        basic::MsgBox("   " + file + " has no period in its name, so there is no name for the new directory.");
        return;
    }
    const std::string target = dos::joinPath(here, *directory);
    const bool made = basic::resumeNext([&] { dos::mkDir(target); });
    (void)made;  // a directory of that name is used as it is
    // Directory and archive move are separate steps. When the move fails, the function ends before
    // the browser is pointed at the new directory.
    if (!basic::resumeNext([&] { dos::name(dos::joinPath(here, name), dos::joinPath(target, name)); })) {
        // A file of that name in the directory already (or a file where the directory would be)
        // is left as it is, and the user is told why nothing was unpacked.
        basic::MsgBox("   " + name + " could not be moved into " + target + ".");
        return;
    }
    basic::resumeNext([&] { browser_.setDirectoryListPath(target); });
    // The archive has moved, so the plan is made from its bare name and not from the text of the
    // file box. curDir() is read after the directory list has been set to the new place.
    unpackPlan(archive::newOnePlan(mode, name), name, dos::curDir());
    browser_.browserRefresh();
}

void ArchiveTools::grabBag() {
    const std::string file = browser_.fileNameBox();
    picGrabBag->hide();
    // The target is the grab bag directory of the settings; the archive itself stays where it is.
    unpackPlan(archive::grabBagPlan(file), file, frame().app().settings.grabBagDirectory);
    browser_.browserRefresh();
}

// ---- The password unpack ---------------------------------------------------------------------

void ArchiveTools::passwordUnpack(const std::string& password) {
    // The prompt's answer brings just the password. The archive comes from the shared field, and
    // without one there is nothing to unpack.
    if (currentArchive_.empty()) return;
    const std::string directory = extractionDir_.empty() ? dos::curDir() : extractionDir_;
    // Kept for later: the freshen command of member button 4 is built with this password.
    archivePassword_ = password;
    runKvmcom(archive::xrunRecord(currentArchive_, directory, password, dos::curDrive()), "kvmcom",
              std::string(archive::kDirectoryReady), archive::directoryTitle(extension_));
}

// ---- Member operations ---------------------------------------------------------------------------

void ArchiveTools::memberButton(int index) {
    // This is null when no row is current. The cases that need a row check it themselves; button 5
    // works on the whole list and needs none.
    QListWidgetItem* item = pages_.List1->currentItem();
    switch (index) {
        case 1: openMember(); return;
        case 2:
        case 3: {
            if (item == nullptr) return;
            // Buttons 2 and 3 only open the question. removeYes reads this mode afterwards:
            // "remove" takes the member out of the archive and leaves the unpacked file, "delete"
            // deletes that file too.
            removalMode_ = index == 2 ? "remove" : "delete";
            pages_.lblRemoveStill->setCaption(index == 2 ? QStringLiteral("and still") : QStringLiteral("and not"));
            pages_.lblRemoveStill->setForeColor(index == 2 ? QColor(0x80, 0x00, 0x80) : QColor(0xFF, 0x00, 0x00));
            // The lower-case name is for display. removeYes takes the name from the row again, in
            // its original spelling.
            pages_.lblArchiveHint->setCaption(q(basic::LCase(archive::memberNameOfRow(s(item->text())))));
            pages_.picRemove->show();
            pages_.picRemove->raise();
            return;
        }
        case 4: {
            if (browser::isLibarchiveName(currentArchive_)) {
                basic::MsgBox(archive::kLibarchiveReadOnly);
                return;
            }
            if (!archive::canChangeArchive(extension_)) {
                basic::MsgBox(archive::kZooReadOnly);
                return;
            }
            // Without a current row the member name is empty and is passed on like that;
            // freshenCommandLine decides what it means.
            const std::string member = item != nullptr ? archive::memberNameOfRow(s(item->text())) : std::string();
            const auto line =
                archive::freshenCommandLine(extension_, passwordSwitch(), currentArchive_, member, archivePassword_);
            // No command line for this combination of format and password mode means that nothing
            // is started.
            if (line) basic::Shell(*line, basic::WindowStyle::Normal);
            return;
        }
        case 5: {
            std::vector<std::string> rows;
            // The rows name the files to delete, so they are collected before the list is cleared
            // below.
            for (int row = 0; row < pages_.List1->count(); ++row) rows.push_back(s(pages_.List1->item(row)->text()));
            // Member buttons may be pressed after the current directory has changed, so it is set
            // back to where the members were unpacked.
            basic::resumeNext([&] { dos::chDir(extractionDir_); });
            // Only the members that were really unpacked, inside the extraction directory.
            archive::deleteUnpackedMembers(dos::toHost(extractionDir_), rows);
            pages_.List1->clear();
            closePanel(pages_.picArchiveDir);
            browser_.setFileNameBox("");
            browser_.browserRefresh();
            return;
        }
        default: return;
    }
}

// Takes the current member out of the archive after the question was answered with yes: zips
// through the zip component, the other changeable formats through a command line. Archives that
// cannot be changed end with a message, and then the row and the unpacked file stay.
void ArchiveTools::removeYes() {
    QListWidgetItem* item = pages_.List1->currentItem();
    pages_.picRemove->hide();
    // The question may be answered when no row is current any more, so the panel is closed first
    // and the work is given up.
    if (item == nullptr) return;
    // A copy of the name is made here because the list item is destroyed further down.
    const std::string member = archive::memberNameOfRow(s(item->text()));
    const std::string archivePath = dos::joinPath(extractionDir_, currentArchive_);
    if (browser::isLibarchiveName(currentArchive_)) {
        basic::MsgBox(archive::kLibarchiveReadOnly);
        return;
    }
    if (extension_ == "zip") {
        ZipDeleteFiles(archivePath, member, 0);
    } else if (!archive::canChangeArchive(extension_)) {
        basic::MsgBox(archive::kZooReadOnly);
        return;
    } else if (const auto line = archive::removeCommandLine(extension_, currentArchive_, member)) {
        basic::Shell(*line, basic::WindowStyle::Normal);
    }
    // Reached after the archive step, so the unpacked file stays when the archive is one that
    // cannot be changed. An error while deleting is ignored and the row still goes.
    if (removalMode_ == "delete")
        if (const auto file = archive::unpackedMemberFile(dos::toHost(extractionDir_), member)) {
            std::error_code error;
            std::filesystem::remove(*file, error);
        }
    // takeItem removes the row from the list and hands its ownership to the caller, so the item
    // has to be deleted here. item is not valid after this.
    delete pages_.List1->takeItem(pages_.List1->row(item));
    pages_.lblArchiveHint->setCaption(QString());
    browser_.browserRefresh();
}

void ArchiveTools::removeNo() {
    pages_.picRemove->hide();
    pages_.lblArchiveHint->setCaption(QString());
}

// Opens the current member by its extension: programs are started, "exc" files go through the run
// list, sounds and movies play on this page, and the rest takes the same open routine as files in
// the browser.
void ArchiveTools::openMember() {
    QListWidgetItem* item = pages_.List1->currentItem();
    if (item == nullptr) return;
    const auto member = archive::memberNameToOpen(s(item->text()));
    // An empty name or one that begins with "*" is a row without a member to open.
    if (!member) return;
    const std::string ext = dos::extensionOf(*member);
    if (ext == "exe" || ext == "com") {
        basic::Shell(*member, basic::WindowStyle::Normal);
    } else if (ext == "exc") {
        // The run list has to be written before runkvm starts. The entry carries the browser's
        // directory beside the member name, since runkvm is started from another directory.
        archive::appendRunList(dos::toHost(dos::joinPath(programDirectory(), "runkvm.dat")), browser_.directoryListPath(),
                               *member);
        // runkvm reads the run list in its working directory, the program directory.
        const std::string browsed = dos::curDir();
        basic::resumeNext([&] {
            dos::chDrive(programDirectory());
            dos::chDir(programDirectory());
        });
        basic::Shell(dos::joinPath(programDirectory(), "runkvm.exe"), basic::WindowStyle::Normal);
        // Put back right after the start, without waiting for runkvm to end, so that browsing goes
        // on in the old directory.
        basic::resumeNext([&] {
            dos::chDrive(browsed);
            dos::chDir(browsed);
        });
    } else if (isPlayedHere(ext)) {
        // Sounds and movies play as from the main window, their length and play status on this
        // page's "Files" caption and path label.
        if (auto* player = frame().part<MediaPlayer>()) {
            // The labels are captured as pointers, so the player can write its texts to this page
            // without knowing its controls.
            auto* caption = frame().control<ui::Label>(QStringLiteral("lblArchiveFilesCaption"));
            auto* path = frame().control<ui::Label>(QStringLiteral("lblArchiveDirectory"));
            player->playFromArchivePage(*member, {[caption](const QString& text) { caption->setCaption(text); },
                                                  [path](const QString& text) { path->setCaption(text); }});
        }
    } else {
        openEntry(frame().app(), browser_, frame().openers(), *member);
    }
}

// ---- The ZIP menu and the list compression -----------------------------------------------------------

void ArchiveTools::makeNewZip() {
    basic::Shell(archive::kvorbNewZipCommand(programDirectory(), dos::curDir()), basic::WindowStyle::Normal);
}

// Judges the name typed for a new archive. True means that the password question comes next; false
// means that the matter is closed, either compressed by kvmcom at once or refused with a message.
bool ArchiveTools::compressStep(std::string& name) {
    switch (archive::compressChoiceOf(name)) {
        case archive::CompressChoice::AskPassword: return true;
        case archive::CompressChoice::Kvmcom: {
            // No ready text is given, so no message box comes before the wait, and the completion
            // message below appears after it.
            runKvmcom(archive::zipRecord(name, dos::curDir()), "kvmcom", {}, {});
            frame().showBrowserPage();
            basic::MsgBox(archive::compressionCompleteMessage(name), basic::kOkOnly, archive::compressedTitle(name));
            return false;
        }
        case archive::CompressChoice::Unknown:
            // The last three characters serve as the title: "list.abc" shows "abc".
            basic::MsgBox(archive::kUnknownCompression, basic::kOkOnly, basic::Right(name, 3));
            return false;
    }
    return false;
}

// Zips are built here by adding the files of kvmlist.dat one after the other; other formats are
// left to kvmcom.
void ArchiveTools::compressWithoutPassword(const std::string& name) {
    const std::string last = basic::Right(name, 3);
    if (last == "zip" || last == "ZIP") {
        // The listing names the files, but the archive goes to the directory the browser shows, so
        // its full path is built here.
        const std::string archivePath = dos::withBackslash(browser_.directoryListPath()) + name;
        std::ifstream list(dos::toHost(dos::joinPath(programDirectory(), "kvmlist.dat")), std::ios::binary);
        for (std::string row; std::getline(list, row);) {
            // The file is opened in binary mode, so lines ending in CR LF keep the CR: "a.txt"
            // followed by CR becomes "a.txt". Blank lines are skipped, as they name no file.
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (!row.empty()) AddFileToZip(archivePath, row, 0, 0, 0, 0, "");
        }
        frame().showBrowserPage();
        return;
    }
    runKvmcom(archive::zipRecord(name, dos::curDir()), "kvmcom", {}, {});
    basic::MsgBox(archive::compressionCompleteMessage(name), basic::kOkOnly, archive::compressedTitle(name));
    frame().showBrowserPage();
}

void ArchiveTools::compressWithPassword(const std::string& name, const std::string& password) {
    runKvmcom(archive::zipPasswordRecord(name, password), "kvmcom", {}, {});
    frame().showBrowserPage();
    // runKvmcom has already put back the browsed directory, so this change to the root lasts after
    // the prompt closes. A failure is passed over and the message still appears.
    basic::resumeNext([&] { dos::chDir("\\"); });
    basic::MsgBox(archive::compressionDoneMessage(name), basic::kOkOnly, archive::compressedTitle(name));
}

}  // namespace kvml
