// The media's part of the main window: it owns the player window Form1.
#pragma once

#include "frame/frame_part.h"

namespace kvml {

class Forms;

class MediaPart : public FramePart {
public:
    explicit MediaPart(MainFrame& frame) : FramePart(frame) {}

    // "Form1": the player window inside the picture viewer's frame.
    static void addWindows(Forms& forms);
};

}  // namespace kvml
