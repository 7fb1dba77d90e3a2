// The text reader "Leafer": a sizable frame with a menu bar that shows a text file page by page.
#pragma once

#include <QMainWindow>

namespace kvml {

class Forms;

class frmEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit frmEditor(Forms& forms);

    frmEditor(const frmEditor&) = delete;
    frmEditor& operator=(const frmEditor&) = delete;

    void Form_Load() {}
    void Form_Unload() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;
};

}  // namespace kvml
