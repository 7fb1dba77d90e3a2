// Load2 and the files opened last, in the main window: the Load2 frame in the centre area (six
// program slots with icons and names, the scroll bar, the count, "?"), drops on it that add a
// program or start one with a file, a double-click that forgets a program; the record of every
// file the open routine opens and the last-loaded view on button 13.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/frame_part.h"
#include "ui/control_array.h"

class QListWidget;
class QScrollBar;

namespace ui {
class Control;
class Image;
class Label;
class SSFrame;
}  // namespace ui

namespace kvml {

class BrowserHost;
class BrowserViews;
class DropWindow;

class Load2Part : public FramePart {
public:
    explicit Load2Part(MainFrame& frame);

    // Fills the frame from load2.dat and shows it in the centre.
    void loadFrame();
    void VScrollLoad2_Change(int value);
    // A drop on the frame (slot -1) or on slot `slot`: a program is added; another file dropped on
    // a slot is opened with that slot's program.
    void load2Drop(int slot, const std::string& entry, bool fromOutside);
    void picLoad2_DblClick(int slot);  // forgets the slot's program
    void lblLoad2Help_Click();         // "?"
    // A double-click on a program in the drop window while it holds the Load2 programs.
    void lstDrop_DblClick(int row);

    // Records a file that the open routine is about to open.
    void recordOpened(const std::string& file, bool specialView);
    // Button 13: the last-loaded view in the file list.
    void showLastLoaded();

    const std::vector<std::string>& programs() const { return programs_; }

    QScrollBar* VScrollLoad2 = nullptr;

private:
    void showSlots();
    std::string dropped(const std::string& entry, bool fromOutside) const;

    BrowserHost& browser_;
    BrowserViews& views_;
    DropWindow& centre_;
    std::vector<std::string> programs_;  // as the drop window's list shows them

public:
    // The centre's controls it works with, taken by their design names: the logo (whose right
    // button shows the frame), the drop window's list and mark, and the Load2 frame.
    ui::Control* picLogo = nullptr;
    ui::Label* lblLogoKShadow = nullptr;
    ui::Label* lblLogoVShadow = nullptr;
    ui::Label* lblLogoK = nullptr;
    ui::Label* lblLogoV = nullptr;
    QListWidget* lstDrop = nullptr;
    ui::Label* lblDropMerge = nullptr;
    ui::SSFrame* fraLoad2 = nullptr;
    ui::ControlArray<ui::Image> picLoad2;  // (0..5): the program slots
    ui::ControlArray<ui::Label> lblLoad2;  // (0..5): their names
    ui::Label* lblLoad2Count = nullptr;
    ui::Label* lblLoad2Help = nullptr;  // "?"
};

}  // namespace kvml
