// The player window for movies, a child of the picture viewer's frame.
#pragma once

#include "frame_child.h"

namespace kvml {

class Form1 : public FrameChild {
    Q_OBJECT

public:
    explicit Form1(Forms& forms);
};

}  // namespace kvml
