// The search window "Auto-add Hyperlinks": finds files of chosen types below a directory and makes
// a hyperlink file for each in the directory that was current when it opened. Shown modal.
#pragma once

#include <QDialog>

namespace kvml {

class Forms;

class WinSeek : public QDialog {
    Q_OBJECT

public:
    explicit WinSeek(Forms& forms);

    WinSeek(const WinSeek&) = delete;
    WinSeek& operator=(const WinSeek&) = delete;

    void Form_Load() {}
    void Form_Unload() {}

public slots:
    // Escape: unloads the window, so that it is never left hidden but loaded.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;
};

}  // namespace kvml
