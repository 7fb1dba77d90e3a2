// The Setup menu, the New menu and the grab-bag directory of the CD menu: the main window's part
// for the settings.
#pragma once

#include <vector>

#include "frame/frame_part.h"

class QAction;

namespace kvml {

struct NewMenuItem;

class SetupCommands : public FramePart {
public:
    explicit SetupCommands(MainFrame& frame);

    // Sets the menu checks from the settings and builds the New menu.
    void load() override;

    void mnuCreateIni_Click();
    void mnuShowExtensions_Click();
    void mnuNew_Click(int index);

private:
    void buildNewMenu(const std::vector<NewMenuItem>& items);
    std::vector<QAction*> newItems_;  // item k shows entry k of the New-menu table
};

}  // namespace kvml
