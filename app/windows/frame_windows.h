// Adds the frame's own windows to Forms: the title, the main window (whose parts `installParts`
// builds), the about box, the progress window and the prompt dialog.
#pragma once

#include "frame/main_frame.h"

namespace kvml {

class Forms;

void addFrameWindows(Forms& forms, PartsInstaller installParts);

}  // namespace kvml
