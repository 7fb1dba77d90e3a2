// The search window "Auto-add Hyperlinks": finds files of chosen types below a directory and makes
// a hyperlink file for each in the directory that was current when it opened. Shown modal.
#pragma once

#include <string>

#include <QDialog>

#include "ui/control_array.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace ui {
class Control;
class FormBuilder;
class Label;
class SSCommand;
class SSFrame;
}  // namespace ui

namespace kvml {

class Forms;

class WinSeek : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* formName = "WinSeek";

    explicit WinSeek(Forms& forms);
    ~WinSeek() override;

    WinSeek(const WinSeek&) = delete;
    WinSeek& operator=(const WinSeek&) = delete;

    void Form_Load();
    void Form_Unload() {}
    // Shows the window modal; returns when it is unloaded.
    void showModal();

    // The handlers.
    void chkGroup_Click();  // any of the six groups
    void chkTypeIn_Click();
    void txtSearchSpec_Change();
    void drvList_Change(int index);
    void dirList_DblClick(int row);
    void dirList_LostFocus();
    void lblHelp_Click();
    void lstFoundFiles_DblClick(int row);
    void cmdSearch_Click();
    void cmdExit_Click();

    // The directory list: its directory and the one highlighted in it.
    const std::string& dirListPath() const { return dirPath_; }
    std::string highlightedDirectory() const;
    void setDirListPath(const std::string& path);
    // True while a search runs (the exit button reads "Cancel").
    bool searching() const { return searching_; }

    // The controls, by their design names.
    ui::Control* Picture1 = nullptr;  // the setup panel
    ui::Label* lblCriteria = nullptr;
    QLineEdit* txtSearchSpec = nullptr;
    QComboBox* drvList = nullptr;
    QListWidget* dirList = nullptr;
    QListWidget* filList = nullptr;  // hidden
    ui::SSFrame* Frame3D1 = nullptr;
    ui::ControlArray<QCheckBox> chkGroup;  // (0..5): Programs, Text files, ZIP files, Pictures, Sound files, Movies
    QCheckBox* chkTypeIn = nullptr;
    ui::Label* lblHelp = nullptr;  // "?"
    ui::Control* Picture2 = nullptr;  // the result panel
    ui::Label* lblfound = nullptr;
    ui::Label* lblCount = nullptr;
    QListWidget* lstFoundFiles = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label5 = nullptr;  // where the links will be made
    ui::SSCommand* cmdSearch = nullptr;
    ui::SSCommand* cmdExit = nullptr;

public slots:
    // Escape: unloads the window, so that it is never left hidden but loaded.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void addLinks();
    void unloadWhenIdle();

    Forms& forms_;
    std::string dirPath_;
    bool adding_ = false;     // "&Begin" has become "&Add"
    bool running_ = false;    // the search may go on; "Cancel" clears it
    bool searching_ = false;
    bool closeAsked_ = false; // closed while searching: unloaded when the search has stopped
};

}  // namespace kvml
