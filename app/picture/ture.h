// A picture window: one document of the picture viewer's frame, one per open picture. Its caption
// is the picture's name.
#pragma once

#include "frame/frame_child.h"

namespace kvml {

class ture : public FrameChild {
    Q_OBJECT

public:
    explicit ture(Forms& forms);
};

}  // namespace kvml
