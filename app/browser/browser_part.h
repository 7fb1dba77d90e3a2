// The browser page of the main window: the button bar, the drive list, the file list with its
// icon columns, counters and page scroller, the file-name box, the erase target and the hidden
// directory and file lists. It puts the browser's results (browser_model.h) into its controls,
// and it is the BrowserHost that the file operations work on, the ButtonBar the other parts bind
// their buttons on, and the BrowserViews they show their views in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>

#include "browser/browser_model.h"
#include "browser/browser_navigation.h"
#include "browser/drive_text.h"
#include "browser/file_class.h"
#include "frame/browser_host.h"
#include "frame/browser_views.h"
#include "frame/button_bar.h"
#include "frame/frame_part.h"
#include "ui/control_array.h"
#include "ui/mouse_args.h"

class QComboBox;
class QLineEdit;
class QListView;
class QListWidget;
class QObject;
class QScrollBar;
class QWidget;

namespace ui {
class Control;
class Image;
class Label;
class PictureButton;
class SSPanel;
}  // namespace ui

namespace kvml {

namespace browser {
class EntryListModel;
}

// The hint line text of button `index` of the button bar. Button 15 says where it goes: back
// from the home directory when `atHome`, else to it.
QString buttonHint(int index, bool atHome);


class BrowserPart : public FramePart, public BrowserHost, public ButtonBar, public BrowserViews {
public:
    explicit BrowserPart(MainFrame& frame);
    ~BrowserPart() override;

    void load() override;
    void activate() override;

    // The button bar. Moving over a button writes its hint; a left release on it runs the command
    // bound to it. Other parts bind the commands of their buttons, and what a drop on a button does.
    void bindButton(int index, std::function<void()> command) override;
    void bindButtonDrop(int index, std::function<void(const std::string& entry)> drop) override;
    void Image1_MouseMove(int index);
    void Image1_MouseUp(int index);
    void Image1_DragDrop(int index, const QString& entry);

    // The browser's own events.
    void drvopensave_Change(int index);
    void dirOpenSave_Change();
    void List5_MouseDown(int row);
    void List5_DblClick();
    void txtOpenSave_Change();
    void HScroll1_Change(int value);
    void lblOpenSave_Click();  // the path label and "Selected &file's name:": the root
    void lblPassword_Click();  // "NP" <-> "PW"
    void picTrack_MouseDown(const ui::MouseArgs& args);
    void mnuDirectoryWarp_Click();
    // The file list shows the new show-extensions setting at once.
    void showExtensionsChanged() override;

    // The remembered return directory of the Home button.
    const std::string& homeReturnDirectory() const { return homeReturn_; }
    const browser::Browser& model() const { return browser_; }
    browser::Browser& model() { return browser_; }
    bool showExtensions() const;
    bool browserPageVisible() const;
    // The browser page back with its icon columns, type icon and page scroller as they were.
    void showColumnsAndScroller();
    // Shows or hides the line of the browser's counters (directories, files, "Size All:").
    void showFileCountLine(bool visible) override;
    // Places the page scroller's 3-D thumb: left edge and width in twips of the drawn track.
    void placeScrollThumb(int leftTwips, int widthTwips);
    // The rows of the file list and the entries of its directory, for a drag or a drop.
    browser::FileClass rowClass(int row) const;
    void goHome();
    // A view in place of the directory's rows (the favourites, the last-loaded files): the icon
    // columns and the page scroller hide, the file list shows `rows` (the first one closes the
    // view), the selection and the file-name box are emptied. `entries`: what each row stands for
    // when that is not its text (row 0 is the closing row).
    void showSpecialView(const std::vector<std::string>& rows, std::vector<std::string> entries = {}) override;
    // The favourites view's broken heart, which hideBrokenHeart() hides.
    void setBrokenHeart(QWidget* heart) override { brokenHeart_ = heart; }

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

    // The controls, by their design names. The widgets belong to the window.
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
    ui::Label* lblShowFiles = nullptr;
    ui::Label* lblPassword = nullptr;         // "NP" / "PW"
    ui::Label* lblFileNameCaption = nullptr;  // "Selected &file's name:"
    QLineEdit* txtOpenSave = nullptr;
    ui::Label* lblSizeCaption = nullptr;
    ui::Label* lblSize = nullptr;
    ui::Label* Label58 = nullptr;  // the status line
    ui::Image* pic = nullptr;      // erase target

    // Never shown: the directory and file lists and the copy of the file names are views over
    // the entry table; the drag pictures per file type and the label that carries the file
    // list's drag picture.
    QListView* dirOpenSave = nullptr;
    QListView* filOpenSave = nullptr;
    QListView* lstFileCopy = nullptr;
    ui::ControlArray<ui::Image> imgDrag;
    ui::Label* lblDrag = nullptr;

private:
    void buildPage();
    void buildButtonBar();
    void buildFileList();
    void buildPageScroller();
    void buildHiddenControls();
    void connectHandlers();

    void fillDriveList(QComboBox* list, char selected);
    void applyView(const browser::BrowserView& view);
    void applyList(const browser::ListBuild& list);
    void applyMove(const browser::Move& move);
    bool browsingHome() const;
    bool eventFilter(QObject* watched, QEvent* event);

    class DragWatch;

    browser::Browser browser_;
    bool readingDirectory_ = false;  // the window's events are handled while a long read runs
    std::string dirListPath_;  // the directory list's path (dirOpenSave)
    std::string homeReturn_;
    std::string selected_;   // the selected row's entry
    std::string dragEntry_;  // what a drag from the file list carries
    QPoint pressedAt_;
    std::vector<browser::FileClass> rowClasses_;
    std::map<int, std::function<void()>> buttonCommands_;
    std::map<int, std::function<void(const std::string&)>> buttonDrops_;
    std::vector<browser::EntryListModel*> entryLists_;
    QObject* dragWatch_ = nullptr;
    QObject* listViewport_ = nullptr;
    QWidget* brokenHeart_ = nullptr;
};

}  // namespace kvml
