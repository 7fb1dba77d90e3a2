// The file operations' part of the main window: the Open button and File / Open, new, removed
// and renamed directories and files, delete by pattern, erase by drop, copy and move by drop on
// the target list, the grab bag, and the hand-offs to undelete and anti-virus. The copy engine
// reports to it.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "copy_engine.h"
#include "frame_part.h"

class QComboBox;
class QListWidget;

namespace kvml {

class BrowserPart;
class CentreArea;

class FileOpsPart : public FramePart, public CopyHost {
public:
    explicit FileOpsPart(MainFrame& frame);
    ~FileOpsPart() override;

    void beforeStart() override;
    void atStart() override;
    // Opens the file the program was started with, as a double-click would.
    void load() override;

    void openSelected();           // button 1, a double-click, a drop on button 1
    void mnuOpen_Click(int item);  // the File / Open items 0 to 3
    void mnuDeleteFiles_Click();
    void mnuGrabBag_Click();
    void renameSelected();
    void Dir1_DragDrop(const QString& entry);
    void Dir1_DblClick(int row);
    void Drive1_Change(int index);
    void pic_DragDrop(const QString& entry);
    void pic_Click();

    // The copy/move target list's path (Dir1) and setting it.
    const std::string& targetListPath() const { return dir1Path_; }
    void setTargetListPath(const std::string& path);

    // CopyHost
    void setMousePointer(MousePointer shape) override;
    void showCopyFiles(const std::string& source, const std::string& destination) override;
    void beep() override;
    void endApplication() override;

    // The copy engine, reporting to this part (the progress window, the pointer).
    CopyEngine& copyEngine() { return *engine_; }

    QComboBox* Drive1 = nullptr;  // the target list's drive, never shown

private:
    void eraseEntry(const std::string& entry);
    // Runs a copy of `bytes` with the progress window up, unless a copy loop has it up already.
    template <class Copy>
    void withProgress(std::int64_t bytes, Copy&& copy);

    BrowserPart& browser_;
    CentreArea& centre_;
    std::unique_ptr<CopyEngine> engine_;
    std::string dir1Path_;
};

}  // namespace kvml
