// The file operations' part of the main window: the Open button and File / Open, new, removed
// and renamed directories and files, delete by pattern, erase by drop, copy and move by drop on
// the target list, the grab bag, and the hand-offs to undelete and anti-virus. The copy engine
// reports to it.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "fileops/copy_engine.h"
#include "frame/copy_service.h"
#include "frame/frame_part.h"

class QComboBox;
class QListWidget;

namespace ui {
class Image;
}

namespace kvml {

class BrowserHost;
class ButtonBar;
class DropWindow;
class ProgressWindow;
class PromptWindow;

class FileOpsPart : public FramePart, public CopyHost, public CopyService {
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
    // The bytes move on the copy worker; the windows paint and the progress window answers
    // meanwhile, and nothing else takes the mouse or keys until the copy is over.
    void whileCopying(CopyTicket& ticket, const std::function<void()>& work) override;
    void copyWritten(std::int64_t bytes) override;
    bool cancelRequested() const override;

    // CopyService: through the copy engine, which reports to this part (the progress window, the
    // pointer).
    bool copyFile(std::string_view sourceDirectory, std::string_view destinationDirectory, std::string_view sourceName,
                  std::string_view destinationName) override;
    void copyFiles(std::span<const CopyRequest> files,
                   const std::function<bool(std::size_t, CopyOutcome)>& each) override;

private:
    void eraseEntry(const std::string& entry);
    // Runs a copy of `bytes` with the progress window up, unless a copy loop has it up already;
    // a copy the user cancelled says so.
    template <class Copy>
    void withProgress(std::int64_t bytes, Copy&& copy);

    BrowserHost& browser_;
    ButtonBar& buttons_;
    DropWindow& centre_;
    PromptWindow& prompts_;
    ProgressWindow& progress_;
    std::unique_ptr<CopyEngine> engine_;
    std::unique_ptr<class CopyWorker> worker_;
    std::string dir1Path_;

public:
    // The controls it works with: its own, and those of the browser page and the centre that it
    // takes by their design names.
    QComboBox* Drive1 = nullptr;  // the target list's drive, never shown
    QListWidget* List5 = nullptr;
    QListWidget* Dir1 = nullptr;  // the copy/move target list
    ui::Image* pic = nullptr;     // the erase target
};

}  // namespace kvml
