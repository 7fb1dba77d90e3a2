// A child window of the picture viewer's frame that is not built out yet: its design name, the
// program's look and icon, and its design size, so that the frame gives it its client area. The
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

    void Form_Load() {}
    void Form_Unload() {}

    QSize sizeHint() const override;

protected:
    Forms& forms() const { return forms_; }

private:
    Forms& forms_;
    QSize designTwips_;
};

}  // namespace kvml
