// The grab-bag choice: where a file unpacked from an archive goes. Its commands come with the
// archive tools.
#pragma once

#include "frame/frame_part.h"

namespace ui {
class Control;
}

namespace kvml {

class GrabBagPage : public FramePart {
public:
    explicit GrabBagPage(MainFrame& frame);

    ui::Control* picGrabBag = nullptr;
};

}  // namespace kvml
