// The player window for movies, a child of the picture viewer's frame.
#pragma once

#include <QWidget>

namespace kvml {

class Forms;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Forms& forms);

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Form_Load() {}
    void Form_Unload() {}

    // The design size, so that the frame gives the window its client area.
    QSize sizeHint() const override;

private:
    [[maybe_unused]] Forms& forms_;
};

}  // namespace kvml
