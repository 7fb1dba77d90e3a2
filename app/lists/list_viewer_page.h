// The list viewer page of the main window, with its delete warning. Its commands come with the
// lists.
#pragma once

#include "frame_part.h"

class QListWidget;

namespace ui {
class Control;
}

namespace kvml {

class ListViewerPage : public FramePart {
public:
    explicit ListViewerPage(MainFrame& frame);

    ui::Control* picListView = nullptr;
    QListWidget* List2 = nullptr;
    ui::Control* picDeleteWarn = nullptr;
};

}  // namespace kvml
