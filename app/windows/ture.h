// A picture window: one document of the picture viewer's frame, one per open picture. Its caption
// is the picture's name.
#pragma once

#include <QWidget>

namespace kvml {

class Forms;

class ture : public QWidget {
    Q_OBJECT

public:
    explicit ture(Forms& forms);

    ture(const ture&) = delete;
    ture& operator=(const ture&) = delete;

    void Form_Load() {}
    void Form_Unload() {}

    // The design size, so that the frame gives the window its client area.
    QSize sizeHint() const override;

private:
    [[maybe_unused]] Forms& forms_;
};

}  // namespace kvml
