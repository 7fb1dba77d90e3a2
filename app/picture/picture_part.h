// The picture viewer's part of the main window: it owns the viewer's frame frmMDI and its picture
// windows.
#pragma once

#include "frame/frame_part.h"

namespace kvml {

class Forms;

class PicturePart : public FramePart {
public:
    explicit PicturePart(MainFrame& frame) : FramePart(frame) {}

    // frmMDI, and "ture": a new picture window inside it.
    static void addWindows(Forms& forms);
};

}  // namespace kvml
