// The current file list in the main window: the List menu, the list modes of the drop window
// ("New", "Add"), the list viewer page with its delete warning, the Compression menu that stands
// in for the main menus while the viewer is shown, saved .kvl lists, and the prompt dialog's
// "Copy " and "Move " actions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QString>

#include "frame/frame_part.h"

class QListWidget;

namespace ui {
class Control;
class Label;
class SSCommand;
}  // namespace ui

namespace kvml {

class BrowserHost;
class BrowserViews;
class DropWindow;
struct PromptFields;

class ListViewerPage : public FramePart {
public:
    explicit ListViewerPage(MainFrame& frame);
    ~ListViewerPage() override;

    void beforeStart() override;

    // The List menu.
    void mnuStartList_Click();
    void mnuAddToList_Click();
    void mnuViewList_Click();
    void mnuSaveList_Click();
    void mnuCompression_Click(int index);

    // A drop on the drop window in the "New" or "Add" mode: `entry` is what the file list's drag
    // carries (a name in the browsed directory, or a full path from a special view), or the host
    // path of a file from another program.
    void listDrop(const std::string& entry, bool fromOutside);
    // Fills the drop window with the names of the current list and shows it in add mode.
    void loadDropWindow();
    // A saved list opened from the browser becomes the current list and is shown.
    void loadSavedList(const std::string& file);
    // Opening the viewer on the current list.
    void openViewer();

    // The viewer's controls.
    void List2_Click();
    void cmdListCopy_Click();
    void cmdListMove_Click();
    void cmdListCompress_Click();
    void cmdListDelete_Click();
    void cmdListClear_Click();
    void cmdListCancel_Click();
    void lblListClose_Click();  // "X"
    void cmdDeleteList_Click();
    void cmdDeleteDrive_Click();  // "drive", then "ok"
    void cmdDeleteCancel_Click();

    // The prompt dialog's OK for "Copy list files" and "Move list files".
    void copyListFiles(const std::string& destination);
    void moveListFiles(const std::string& destination);

    // The archive type that "Com&press" offers: "ZIP", "ARC", "ARJ", "LZH" or "ZOO".
    const std::string& compressionType() const { return compressionType_; }
    std::int64_t totalBytes() const { return totalBytes_; }

    ui::Control* picListView = nullptr;
    QListWidget* List2 = nullptr;
    ui::Control* picDeleteWarn = nullptr;
    ui::Label* lblListFiles = nullptr;
    ui::Label* lblListSizeAll = nullptr;
    ui::Label* lblListSize = nullptr;
    ui::Label* lblDeleteMessage = nullptr;
    ui::SSCommand* cmdDeleteList = nullptr;
    ui::SSCommand* cmdDeleteDrive = nullptr;

private:
    std::string programDirectory() const;
    std::string listFile() const;
    void askDestination(const char* title);
    void restoreMenus();
    void hideDropWindow();
    void closeViewer();
    void rewriteFromViewer();
    void resetDeletePanel();

    BrowserHost& browser_;
    BrowserViews& views_;
    DropWindow& centre_;
    std::string compressionType_ = "ZIP";
    std::int64_t totalBytes_ = 0;
    // What the prompt actions reach this page by; cleared when the page goes.
    std::shared_ptr<ListViewerPage*> self_;

public:
    // The list drop window's list and its " XXX" mark, taken by their design names.
    QListWidget* lstDrop = nullptr;
    ui::Label* lblDropMerge = nullptr;
};

}  // namespace kvml
