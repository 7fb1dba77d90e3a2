// A document window of the picture viewer's frame (document_frame.h): its design name, the
// program's look and icon, and its design size, so that the frame gives it its client area; its
// load and unload handlers, which the frame runs for every document when it is unloaded. The
// picture window and the player window start from it.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace kvml {

class Forms;

class FrameChild : public QWidget {
public:
    FrameChild(Forms& forms, const QString& name, QSize designTwips);

    FrameChild(const FrameChild&) = delete;
    FrameChild& operator=(const FrameChild&) = delete;

    ~FrameChild() override = default;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    QSize sizeHint() const override;

protected:
    Forms& forms() const { return forms_; }

private:
    Forms& forms_;
    QSize designTwips_;
};

}  // namespace kvml
