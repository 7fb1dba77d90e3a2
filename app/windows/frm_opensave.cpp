#include "frm_opensave.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "about_box.h"
#include "art/art.h"
#include "basic/dialogs.h"
#include "basic/format.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "browser_navigation.h"
#include "file_ops.h"
#include "file_ops_handoffs.h"
#include "form2.h"
#include "forms.h"
#include "open_routine.h"
#include "startup/application.h"
#include "startup/new_menu.h"
#include "startup/setting_files.h"
#include "startup/setup_menu.h"
#include "startup/start_sequence.h"
#include "ui/common_look.h"
#include "ui/hint_line.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/ss_frame.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"
#include "ui/window_size.h"
#include "winapi/free_memory.h"
#include "winapi/free_resources.h"
#include "winapi/windows_directory.h"

namespace kvml {

namespace {

// The window's outer size when it loads, frame, caption and menu bar included.
constexpr int kLoadWidth = 7060;
constexpr int kLoadHeight = 4830;
constexpr ui::WindowChrome kChrome{ui::Border::Sizable, true, true};

// Where the load puts the icon columns, the page scroller and the Open button's type icon.
constexpr std::array<int, 3> kIconColumnX = {565, 2797, 5015};
constexpr int kIconColumnY = 1055;
constexpr int kScrollerX = 135;
constexpr int kScrollerY = 2760;
constexpr int kTypeIconX = 370;
constexpr int kTypeIconY = 380;

// The page scroller's steps on its drawn track.
constexpr int kLargeChange = 24;

constexpr char kBreakupHelp[] =
    "   To binary breakup and merge files such as ZIP, AVI, WAV or other long files you may wish to breakup to "
    "mail or to backup, use the breakup using the UUE tab on the bottom of the window. The breakup and merge have "
    "been altered to now include binary (programs, pictures, sound, compressed files) as well as UUE files.";

// The Windows directory as the start stages and "Create new KVML.ini" want it; when no drive
// holds it there is none to go to, and the stages' own error handling takes the empty path.
std::string windowsDirectory() {
    try {
        return winapi::getWindowsDirectory();
    } catch (const dos::BasicError&) {
        return {};
    }
}

std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

}  // namespace

std::string memoryStatusText(int freeResourcesPercent, std::int64_t freeBytes) {
    const std::int64_t units = floorDivide(freeBytes - 326000, 100000);
    const std::int64_t megabytes = std::llround(static_cast<double>(units) / 10.0);
    return basic::Format(freeResourcesPercent, "###") + "%  " + basic::Format(megabytes, "###.#") + " MB free mem";
}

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

frmOpensave::frmOpensave(Forms& forms) : QMainWindow(nullptr), forms_(forms), app_(forms.app()) {
    setObjectName(QStringLiteral("frmOpensave"));
    setWindowTitle(QStringLiteral("KV Marlin Apex"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::applyLook(this);

    engine_ = std::make_unique<CopyEngine>(*this);
    buildMenus();
    buildForm();
    connectBrowser();
    Form_Load();
    Timer1->start();
}

frmOpensave::~frmOpensave() = default;

void frmOpensave::Form_Load() {
    // The client area is the one of a 7060 x 4830 window of the period: whatever the desktop's
    // frame and menu bar take, the layout fits as it did.
    const QSize clientArea = ui::clientPixelsForOuter(kChrome, kLoadWidth, kLoadHeight);
    resize(clientArea.width(), clientArea.height() + menuBar()->sizeHint().height());
    layout()->activate();
    resize(size() + clientArea - centralWidget()->size());
    layout()->activate();
    if (const QScreen* screen = this->screen()) {
        const QPoint centred = ui::centredPosition(ui::screenSize(this), QSize(kLoadWidth, kLoadHeight));
        move(screen->geometry().topLeft() + ui::toPixels(centred));
    }

    addFileOpsPromptActions(app_.promptActions);
    runMainStage(app_, windowsDirectory(), [this] {
        // The copy/move target list starts at the root of the current drive.
        setTargetListPath(dos::fullPath("\\").text());
    });

    const MainWindowSetup setup = mainWindowSetup(app_.settings);
    mnuColors256->setChecked(setup.colors256Checked);
    mnuBit24Color->setChecked(setup.bit24ColorChecked);
    mnuShowExtensions->setChecked(setup.showExtensionsChecked);
    if (setup.fileNameBoxBackColor) {
        QPalette palette = txtOpenSave->palette();
        palette.setColor(QPalette::Base, QColor::fromRgb(*setup.fileNameBoxBackColor & 0xFFFFFFu));
        txtOpenSave->setPalette(palette);
    }
    buildNewMenu(setup.newMenu);

    ui::moveTo(main, 0, 0);
    for (int column = 0; column < 3; ++column) ui::moveTo(&picIcons[column], kIconColumnX[column], kIconColumnY);
    ui::moveTo(picScroller, kScrollerX, kScrollerY);
    ui::moveTo(picTypeIcon, kTypeIconX, kTypeIconY);
    picTypeIcon->raise();

    // The directory list fills itself with the current directory as it loads; the mark makes the
    // first activation read it again.
    browserRefresh();
    app_.refreshPending = true;
}

void frmOpensave::Form_Activate() {
    if (!app_.refreshPending) return;
    app_.refreshPending = false;
    browserRefresh();
}

void frmOpensave::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmOpensave::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!ending_) endProgram();
}

void frmOpensave::endProgram() {
    ending_ = true;
    forms_.end();
}

// ---- the button bar ----

void frmOpensave::Image1_MouseMove(int index) { hints_->write(buttonHint(index, browsingHome())); }

void frmOpensave::Image1_MouseUp(int index) {
    switch (index) {
        case 0:
            applyMove(browser::backOut());
            break;
        case 1:
            openEntry(app_, *this, subsystems_);
            break;
        case 3:
            Form2::Open(forms_, makeDirectoryOpening(directoryListPath()));
            break;
        case 4:
            removeDirectory(*this);
            break;
        case 5:
            renameSelected();
            break;
        case 12:
            endProgram();
            break;
        case 15:
            goHome();
            break;
        default:
            break;  // the other buttons' commands belong to the tools
    }
}

void frmOpensave::Image1_DragDrop(int index, const QString&) {
    // A drop on the Open button opens the entry the drag selected. Saving a favourite (14) and
    // making a hyperlink (15) come with the lists.
    if (index == 1) openEntry(app_, *this, subsystems_);
}

bool frmOpensave::browsingHome() const {
    const std::string here = browsedDirectory();
    return !here.empty() && basic::LCase(here) == basic::LCase(app_.homeDirectory);
}

std::string frmOpensave::browsedDirectory() const {
    try {
        return dos::curDir();
    } catch (const dos::BasicError&) {
        return {};
    }
}

// ---- the centre area ----

void frmOpensave::showInCentre(QWidget* element) {
    for (QWidget* other :
         std::initializer_list<QWidget*>{picLogo, Dir1, lblMoveTo, lblCloseDirList, picDropList, fraLoad2})
        if (other != element) other->hide();
    element->show();
    element->raise();
}

void frmOpensave::showLogo() { showInCentre(picLogo); }

void frmOpensave::picLogo_MouseDown(const ui::MouseArgs& args) {
    if (args.button == ui::kRightButton) {
        showInCentre(fraLoad2);
    } else if (args.button == ui::kLeftButton) {
        showInCentre(Dir1);
        lblMoveTo->show();
        lblCloseDirList->show();
        lblMoveTo->raise();
        lblCloseDirList->raise();
    }
}

void frmOpensave::lblCloseDirList_Click() { showLogo(); }

void frmOpensave::lblMoveTo_Click() {
    lblMoveTo->setCaption(lblMoveTo->caption() == QLatin1String("Move to..") ? QStringLiteral("Copy to..")
                                                                             : QStringLiteral("Move to.."));
}

void frmOpensave::lblLoad2Close_MouseDown() { showLogo(); }

void frmOpensave::lblDropClose_MouseDown() {
    lblDropMerge->hide();
    showFileCountLine(true);
    showLogo();
}

void frmOpensave::showFileCountLine(bool visible) {
    for (QWidget* part : std::initializer_list<QWidget*>{lblDirCount, lblFileCount, lblSizeAllCaption, lblSizeAll})
        part->setVisible(visible);
}

void frmOpensave::lblPassword_Click() {
    lblPassword->setCaption(lblPassword->caption() == QLatin1String("NP") ? QStringLiteral("PW")
                                                                          : QStringLiteral("NP"));
}

// ---- the page scroller ----

void frmOpensave::picTrack_MouseDown(const ui::MouseArgs& args) {
    const ui::TwipsRect thumb = ui::twipsGeometry(pnlThumb);
    const int value = HScroll1->value();
    if (args.x < thumb.x) {
        HScroll1->setValue(value < kLargeChange + 1 ? 0 : value - kLargeChange);
    } else if (args.x >= thumb.x + thumb.width) {
        HScroll1->setValue(value + kLargeChange > HScroll1->maximum() ? HScroll1->maximum() : value + kLargeChange);
    }
}

// ---- the status line ----

void frmOpensave::Timer1_Timer() {
    const int resources = winapi::getFreeSystemResources();
    if (const std::optional<std::int64_t> bytes = winapi::getFreeSpace())
        Label58->setCaption(QString::fromStdString(memoryStatusText(resources, *bytes)));
    if (const std::optional<browser::BrowserView> view = browser_.checkFileCount(browserPageVisible(), showExtensions()))
        applyList(view->list);
}

// ---- File, Tasks and Help ----

void frmOpensave::mnuExit_Click() { endProgram(); }

void frmOpensave::mnuHelpContents_Click() {
    basic::Shell("winhelp " + app_.programDirectory + "\\apex.hlp", basic::WindowStyle::Normal);
}

void frmOpensave::mnuBreakupHelp_Click() { basic::MsgBox(kBreakupHelp); }

void frmOpensave::mnuAbout_Click() { forms_.loadAboutBox().showModal(); }

void frmOpensave::mnuTasks_Click() { startTasks(); }

// ---- Setup, New and the grab-bag directory ----

void frmOpensave::mnuLoadExtensionSetup_Click() { loadExtensionSetupIntoNotepad(app_); }

void frmOpensave::mnuCreateIni_Click() {
    // Without a Windows directory there is no place for KVML.ini; an empty one would put it into
    // the root of the current drive.
    const std::string directory = windowsDirectory();
    if (!directory.empty()) createKvmlIni(app_, directory);
}

void frmOpensave::mnuUndeleteSetup_Click() { Form2::Open(forms_, undeleteSetup(app_)); }

void frmOpensave::mnuAntiVirusSetup_Click() { Form2::Open(forms_, antiVirusSetup(app_)); }

void frmOpensave::mnuColors256_Click() { setColourMode(app_, ColourMode::Colors256, browsedDirectory()); }

void frmOpensave::mnuBit24Color_Click() { setColourMode(app_, ColourMode::Bit24, browsedDirectory()); }

void frmOpensave::mnuShowExtensions_Click() {
    // The file list shows the new setting when the browser builds it next.
    mnuShowExtensions->setChecked(toggleShowExtensions(app_, browsedDirectory()));
}

void frmOpensave::mnuLongFilenames_Click() { enableLongFilenames(); }

void frmOpensave::mnuCheck_Click(int index) { showCheck(app_, index); }

void frmOpensave::mnuNew_Click(int index) {
    // Files of other types go to the open routine as the pending file.
    newMenuClick(app_, static_cast<std::size_t>(index), [this](const std::string& path) {
        app_.pendingOpen = path;
        openEntry(app_, *this, subsystems_);
    });
}

void frmOpensave::mnuSetGrabBag_Click() { setGrabBagDirectory(app_); }

}  // namespace kvml
