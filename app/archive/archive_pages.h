// The archive pages of the main window: the archive directory page with its member list, sizes,
// member buttons and the removal question, and the archive viewer page. Their commands come with
// the archive tools.
#pragma once

#include "frame/frame_part.h"
#include "ui/control_array.h"

class QListWidget;

namespace ui {
class Control;
class Label;
class SSCommand;
}  // namespace ui

namespace kvml {

class ArchivePages : public FramePart {
public:
    explicit ArchivePages(MainFrame& frame);

    ui::Control* picArchiveDir = nullptr;
    QListWidget* List1 = nullptr;
    ui::Label* lblArchiveHint = nullptr;
    ui::ControlArray<ui::SSCommand> cmdArchive;  // (1..5)
    ui::Control* picRemove = nullptr;
    ui::Label* lblRemoveStill = nullptr;  // "and still" / "and not"
    ui::Control* picArchiveView = nullptr;
    QListWidget* List3 = nullptr;
};

}  // namespace kvml
