// The player window for movies, a document of the picture viewer's frame (document_frame.h).
#pragma once

#include "frame/frame_child.h"

namespace kvml {

class Forms;

class Form1 : public FrameChild {
    Q_OBJECT

public:
    static constexpr const char* formName = "Form1";

    explicit Form1(Forms& forms);

    // The player window inside the picture viewer's frame (loaded with it when it is not):
    // loaded and shown when first needed, then reused. Unload runs its unload handler and takes
    // it out of the frame; nothing when it is not loaded. find: nullptr when it is not loaded.
    static Form1& load(Forms& forms);
    static void unload(Forms& forms);
    static Form1* find(Forms& forms);
};

}  // namespace kvml
