// The picture viewer's multiple-document frame (frmMDI) as the features whose windows live in it
// see it: their document windows (frame_child.h) go inside it and come out again.
#pragma once

#include <vector>

class QWidget;

namespace kvml {

class DocumentFrame {
public:
    virtual ~DocumentFrame() = default;

    // Puts `document` inside the frame, sized to its design size; the frame owns it from then on.
    virtual void addDocument(QWidget* document) = 0;
    // Takes `document` out of the frame and deletes it once control is back in the event loop.
    virtual void removeDocument(QWidget* document) = 0;
    // The documents inside, in the order they were added.
    virtual std::vector<QWidget*> documents() const = 0;
};

}  // namespace kvml
