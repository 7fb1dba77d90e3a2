// The picture viewer's multiple-document frame (frmMDI) as the features whose windows live in it
// see it: their document windows (frame_child.h) go inside it and come out again.
#pragma once

#include <vector>

#include <QWidget>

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

    // The number of open picture windows (the documents named "ture"); the player window keeps
    // the frame's size while there are some.
    virtual int pictureCount() const {
        int count = 0;
        for (const QWidget* document : documents())
            if (document->objectName() == QLatin1String("ture")) ++count;
        return count;
    }
};

}  // namespace kvml
