// The main window: the file browser with its button bar, hint and status lines, the centre area
// (logo, Load2 frame, list drop window, copy/move target list), the pages that take the browser's
// place, and the menu bar that reaches every tool.
//
// The window is built in three files: frm_opensave_layout.cpp places every control of the form,
// frm_opensave_menus.cpp builds the menu bar, and frm_opensave.cpp holds the load sequence and
// the handlers. Controls carry their design names as objectNames ("Label13", "Image1(15)",
// "txtOpenSave"), so a driver finds them with findChild; names the form does not give are the
// kind and the role ("lblMoveTo", "picLogo").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include "art/art.h"
#include "browser_model.h"
#include "browser_navigation.h"
#include "copy_engine.h"
#include "file_ops_host.h"
#include "open_subsystems.h"
#include "ui/control_array.h"
#include "ui/mouse_args.h"

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QTimer;

namespace ui {
class Control;
class HintLine;
class Image;
class Label;
class PictureButton;
class SSCommand;
class SSFrame;
class SSPanel;
}  // namespace ui

namespace kvml {

class Application;
class Forms;
struct NewMenuItem;

// The status line's resources and memory text: the free resources formatted "###", "%  ", the
// free memory in whole megabytes formatted "###.#" and " MB free mem". The megabytes are counted
// from 100,000-byte units above the first 326,000 bytes, ten units to the megabyte.
std::string memoryStatusText(int freeResourcesPercent, std::int64_t freeBytes);

// The hint line text of button `index` of the button bar. Button 15 says where it goes: back
// from the home directory when `atHome`, else to it.
QString buttonHint(int index, bool atHome);

// The main window is the browser that the file operations work on (BrowserHost) and the window
// the copy engine reports to (CopyHost).
class frmOpensave : public QMainWindow, public BrowserHost, public CopyHost {
    Q_OBJECT

public:
    explicit frmOpensave(Forms& forms);
    ~frmOpensave() override;

    frmOpensave(const frmOpensave&) = delete;
    frmOpensave& operator=(const frmOpensave&) = delete;

    // Load: sizes and centres the window, runs the main start stage (KVML.ini, the setting files),
    // sets the menu checks and builds the New menu, places the icon columns, the page scroller and
    // the Open button's type icon, and marks the browser for a refresh. The constructor runs it.
    void Form_Load();
    // Activation: with the refresh-pending mark set, the browser is read again and the mark
    // cleared.
    void Form_Activate();

    // The button bar. Moving over a button writes its hint; a left release on it runs its command.
    void Image1_MouseMove(int index);
    void Image1_MouseUp(int index);
    // Files dropped on buttons 1, 14 and 15.
    void Image1_DragDrop(int index, const QString& entry);

    // The centre area.
    void picLogo_MouseDown(const ui::MouseArgs& args);  // left: target list, right: Load2 frame
    void lblCloseDirList_Click();                       // "X": target list away, logo back
    void lblMoveTo_Click();                             // "Move to.." <-> "Copy to.."
    void lblLoad2Close_MouseDown();                     // " X" of the Load2 frame
    void lblDropClose_MouseDown();                      // " X" of the list drop window
    void lblPassword_Click();                           // "NP" <-> "PW"

    // The page scroller's drawn track: a press left of the thumb pages back, right of it forward.
    void picTrack_MouseDown(const ui::MouseArgs& args);

    // The Help and Tasks menus and the File menu's "E&xit".
    void mnuExit_Click();
    void mnuHelpContents_Click();
    void mnuBreakupHelp_Click();
    void mnuAbout_Click();
    void mnuTasks_Click();

    // The Setup menu, the New menu and the CD menu's grab-bag directory.
    void mnuLoadExtensionSetup_Click();
    void mnuCreateIni_Click();
    void mnuUndeleteSetup_Click();
    void mnuAntiVirusSetup_Click();
    void mnuColors256_Click();
    void mnuBit24Color_Click();
    void mnuShowExtensions_Click();
    void mnuLongFilenames_Click();
    void mnuCheck_Click(int index);
    void mnuNew_Click(int index);
    void mnuSetGrabBag_Click();

    // The browser (frm_opensave_browser.cpp).
    void drvopensave_Change(int index);
    void Drive1_Change(int index);
    void dirOpenSave_Change();
    void List5_MouseDown(int row);
    void List5_DblClick();
    void txtOpenSave_Change();
    void HScroll1_Change(int value);
    void lblOpenSave_Click();  // the path label and "Selected &file's name:": the root
    void lblShowFiles_Click();
    void optShowFiles_Click();
    void cmdShowOK_Click();
    void cmdShowCancel_Click();
    void Dir1_DblClick(int row);
    void mnuDirectoryWarp_Click();

    // The file operations.
    void mnuOpen_Click(int item);  // the File / Open submenu's items 0 to 3
    void mnuDeleteFiles_Click();
    void mnuUndelete_Click();
    void mnuAntiVirus_Click();
    void mnuGrabBag_Click();
    void Dir1_DragDrop(const QString& entry);
    void pic_DragDrop(const QString& entry);
    void pic_Click();

    // The copy/move target list's path (Dir1) and setting it.
    const std::string& targetListPath() const { return dir1Path_; }
    void setTargetListPath(const std::string& path);
    // The remembered return directory of the Home button.
    const std::string& homeReturnDirectory() const { return homeReturn_; }
    const browser::Browser& browser() const { return browser_; }

    // BrowserHost
    std::string selectedEntry() const override;
    std::string fileNameBox() const override;
    void setFileNameBox(const std::string& text) override;
    std::string firstRow() const override;
    std::string directoryListPath() const override;
    void setDirectoryListPath(const std::string& path) override;
    void setDriveList(const std::string& path) override;
    void showDirectoryCaption(const std::string& path) override;
    void hideOpenPreview() override;
    void hideBrokenHeart() override;
    void browserRefresh() override;
    std::int64_t hiddenFileCount() const override;
    void deselectRows(int rows) override;
    void entryErased(const std::string& entry) override;

    // CopyHost
    void setMousePointer(MousePointer shape) override;
    void showCopyFiles(const std::string& source, const std::string& destination) override;
    void beep() override;
    void endApplication() override;

    // Shows the centre area's default, the logo panel, hiding what replaced it.
    void showLogo();
    // Shows or hides the line of the browser's counters (directories, files, "Size All:").
    void showFileCountLine(bool visible);
    // Places the page scroller's 3-D thumb: left edge and width in twips of the drawn track.
    void placeScrollThumb(int leftTwips, int widthTwips);

public slots:
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // frm_opensave_layout.cpp
    void buildForm();
    void buildBrowserPage();
    void buildButtonBar();
    void buildPageScroller();
    void buildCentreArea();
    void buildLogoPanel();
    void buildLoad2Frame();
    void buildDropWindow();
    void buildArchiveDirectoryPage();
    void buildArchiveViewerPage();
    void buildListViewerPage();
    void buildShowFilesPage();
    void buildGrabBagPage();
    void buildScratchControls();
    void connectHandlers();

    // frm_opensave_menus.cpp
    void buildMenus();
    void buildNewMenu(const std::vector<NewMenuItem>& items);

    // frm_opensave_browser.cpp
    void connectBrowser();
    void fillDriveList(QComboBox* list, char selected);
    void applyView(const browser::BrowserView& view);
    void applyList(const browser::ListBuild& list);
    void applyMove(const browser::Move& move);
    void showNotice(const browser::Notice& notice);
    void showBrowserCommands(bool enabled);
    bool browserPageVisible() const;
    bool showExtensions() const;
    void goHome();
    void renameSelected();
    void eraseEntry(const std::string& entry);
    // Runs a copy of `bytes` with the progress window up, unless a copy loop has it up already.
    template <class Copy>
    void withProgress(std::int64_t bytes, Copy&& copy);

    bool browsingHome() const;
    std::string browsedDirectory() const;
    void showInCentre(QWidget* element);
    void endProgram();

    Forms& forms_;
    Application& app_;
    ui::HintLine* hints_ = nullptr;
    bool ending_ = false;

    browser::Browser browser_;
    OpenSubsystems subsystems_;
    std::unique_ptr<CopyEngine> engine_;
    std::string dirListPath_;  // the directory list's path (dirOpenSave)
    std::string dir1Path_;     // the target list's path (Dir1)
    std::string homeReturn_;
    std::string selected_;     // the selected row's entry
    std::string dragEntry_;    // what a drag from the file list carries
    QPoint pressedAt_;
    std::vector<browser::FileClass> rowClasses_;
    bool progressOpenedHere_ = false;

public:
    // The controls, by their design names. The widgets belong to the window.
    QWidget* client = nullptr;    // the client area that holds the pages
    ui::Control* main = nullptr;  // the browser page

    ui::ControlArray<ui::PictureButton> Image1;
    ui::ControlArray<ui::Image> Image7;
    ui::Label* lblBack = nullptr;             // "\..", caption of button 0
    ui::Label* lblOpen = nullptr;             // "Open", caption of button 1
    ui::Image* picTypeIcon = nullptr;         // the type icon on the Open button
    ui::Label* Label13 = nullptr;             // the hint line
    ui::ControlArray<ui::Label> lblOpenSave;  // (2): the path of the browsed directory
    QComboBox* drvopensave = nullptr;
    QListWidget* List5 = nullptr;
    ui::ControlArray<ui::Control> picIcons;  // (0..2): the icon columns beside the file list
    ui::ControlArray<ui::Image> imgIcon;     // (1..30): their slots
    ui::Control* picScroller = nullptr;      // the page scroller strip
    QScrollBar* HScroll1 = nullptr;
    ui::Control* picTrack = nullptr;       // the drawn track over the bar's own
    ui::SSPanel* pnlThumb = nullptr;       // its 3-D thumb
    ui::Control* picThumbTrack = nullptr;  // the track as seen through the thumb
    ui::Image* Image2 = nullptr;           // hyperlink target
    ui::Label* lblDirCount = nullptr;
    ui::Label* lblFileCount = nullptr;
    ui::Label* lblSizeAllCaption = nullptr;
    ui::Label* lblSizeAll = nullptr;
    ui::Label* lblMoveTo = nullptr;
    ui::Label* lblCloseDirList = nullptr;  // "X"
    ui::Label* lblShowFiles = nullptr;
    ui::Label* lblPassword = nullptr;         // "NP" / "PW"
    ui::Label* lblFileNameCaption = nullptr;  // "Selected &file's name:"
    QLineEdit* txtOpenSave = nullptr;
    ui::Label* lblSizeCaption = nullptr;
    ui::Label* lblSize = nullptr;
    ui::Label* Label58 = nullptr;  // the status line
    ui::Image* pic = nullptr;      // erase target

    // Centre area.
    ui::Control* picLogo = nullptr;
    ui::Label* lblLogoKShadow = nullptr;
    ui::Label* lblLogoVShadow = nullptr;
    ui::Label* lblLogoK = nullptr;
    ui::Label* lblLogoV = nullptr;
    ui::SSFrame* fraLoad2 = nullptr;
    ui::ControlArray<ui::Image> picLoad2;  // (0..5): the program slots
    ui::ControlArray<ui::Label> lblLoad2;  // (0..5): their names
    QScrollBar* VScrollLoad2 = nullptr;
    ui::Label* lblLoad2Count = nullptr;
    ui::Label* lblLoad2Close = nullptr;  // " X"
    ui::Label* lblLoad2Help = nullptr;   // "?"
    ui::Control* picDropList = nullptr;  // the list drop window
    ui::ControlArray<ui::Label> Label8;  // (2): its caption line, which is its mode
    QListWidget* lstDrop = nullptr;
    ui::Label* lblDropClose = nullptr;  // " X"
    ui::Label* lblDropMerge = nullptr;  // " XXX"
    QListWidget* Dir1 = nullptr;        // copy/move target directory list

    // Pages in place of the browser page.
    ui::Control* picArchiveDir = nullptr;
    QListWidget* List1 = nullptr;
    ui::Label* lblArchiveFiles = nullptr;
    ui::Label* lblArchiveSizeCom = nullptr;
    ui::Label* lblArchiveSizeUnc = nullptr;
    ui::Label* lblArchiveName = nullptr;
    ui::Label* lblArchiveDirectory = nullptr;
    ui::Label* lblArchiveHint = nullptr;
    ui::ControlArray<ui::SSCommand> cmdArchive;  // (1..5)
    ui::Control* picRemove = nullptr;
    ui::Label* lblRemoveStill = nullptr;  // "and still" / "and not"
    ui::Control* picArchiveView = nullptr;
    QListWidget* List3 = nullptr;
    ui::Label* lblViewSelected = nullptr;
    ui::Label* lblViewTotal = nullptr;
    ui::Control* picListView = nullptr;
    QListWidget* List2 = nullptr;
    ui::Label* lblListFiles = nullptr;
    ui::Label* lblListSizeAll = nullptr;
    ui::Label* lblListSize = nullptr;
    ui::Control* picDeleteWarn = nullptr;
    ui::Label* lblDeleteMessage = nullptr;
    ui::Control* picShowFiles = nullptr;
    ui::Control* picSelectTypes = nullptr;
    ui::Control* picTypeIn = nullptr;
    QLineEdit* txtTypeIn = nullptr;
    ui::Control* picGrabBag = nullptr;
    ui::Label* lblGrabBagMessage = nullptr;

    // Never shown.
    QComboBox* Drive1 = nullptr;
    QListWidget* dirOpenSave = nullptr;
    QListWidget* filOpenSave = nullptr;
    QListWidget* lstScratch = nullptr;
    QListWidget* lstFileCopy = nullptr;   // the hidden copy of the file names
    ui::Image* pbfPreview = nullptr;      // preview picture
    ui::ControlArray<ui::Image> imgDrag;  // drag pictures per file type
    ui::Label* lblDrag = nullptr;         // carries the file list's drag picture
    ui::ControlArray<ui::Label> lblWork;  // (1..6): working texts of the features

    QTimer* Timer1 = nullptr;

    // Menus.
    QMenu* mnuFile = nullptr;
    QMenu* mnuNew = nullptr;
    QMenu* mnuList = nullptr;
    QMenu* mnuSetup = nullptr;
    QMenu* mnuZip = nullptr;
    QMenu* mnuAV = nullptr;
    QMenu* mnuCD = nullptr;
    QAction* mnuTasks = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuCompression = nullptr;
    QAction* mnuColors256 = nullptr;
    QAction* mnuBit24Color = nullptr;
    QAction* mnuShowExtensions = nullptr;
    std::vector<QAction*> mnuNewItems;  // item k shows entry k of the New-menu table
};

}  // namespace kvml
