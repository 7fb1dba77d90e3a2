// The utility window: a borderless window, hidden except while it asks something, that serves as
// the prompt dialog (a title, an example, one input field, OK and Cancel, and letter buttons for
// typing with the mouse), holds the password question and the system-file question, and carries
// the program's LinePak1 control. What its buttons do to the fields, which button Enter presses
// and what OK runs are prompt/prompt_dialog.h; this window shows the fields and applies the
// effects those functions give.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "components/zip_info.h"
#include "prompt/prompt_actions.h"
#include "prompt/prompt_dialog.h"
#include "ui/control_array.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class Label;
}

namespace vbhost {
class Instance;
}

namespace kvml {

class Forms;

class Form2 : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* formName = "Form2";

    explicit Form2(Forms& forms);
    ~Form2() override;

    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Asks a question, as every opener does: loads the dialog, fills its fields (the input field
    // empty), hides the main window (and its browser page when asked to), shows the dialog and puts
    // the focus into the input field.
    static Form2& Open(Forms& forms, const PromptOpening& opening);

    // The fields as the actions see them, and filling them in. setFields sets the input field too.
    PromptFields fields() const;
    void setFields(const PromptFields& fields);

    // Load: centres the window on the screen and creates LinePak1 (the control library is loaded
    // once per process). Unload: destroys LinePak1, sets the refresh-pending mark, shows the main
    // window's browser page and the main window; errors there are ignored.
    void Form_Load();
    void Form_Unload();

    void Command43_Click();        // OK
    void Command58_Click();        // Cancel
    void passwordAnswer_Click(bool yes);  // Command76 "ok", Command77 "no"
    void Command1_Click();         // "*.*"
    void Command72_Click();        // "<"
    void letter_Click(int index);  // letter(1) .. letter(30)
    // The system-file question, modal: the names in its list; "Delete them" gives the names still
    // listed, "Don't delete them" nothing. A double-click takes a name off the list.
    std::optional<std::vector<std::string>> askSystemFiles(const std::vector<std::string>& names);
    void delthem_Click();
    void deldont_Click();
    void SystemFilesList_DblClick(int row);
    void Text2_Change();
    // The paint of the dialog's panel (first show, and whenever the window comes back to the
    // front) and of the password panel.
    void PromptPanel_Paint();
    void Picture9_Paint();

    // The control library's path: $LINEPAK_LIBRARY when set, else liblinepak.so beside the
    // program or in ../lib beside it, else the bare name for the loader's own search.
    static std::string linePakLibraryPath();
    // Why LinePak1 could not be created; empty when it was.
    const std::string& linePakError() const { return linePakError_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void buildPasswordPanel();
    void buildSystemFilesPanel();
    void connectHandlers();
    void createLinePak();
    void apply(const std::vector<PromptEffect>& effects);
    void applyDefaultButton();

    Forms& forms_;
    PromptDefaultButton defaultButton_;
    std::string linePakError_;

public:
    // The controls, by their design names. The widgets belong to the window.
    QWidget* PromptPanel = nullptr;  // the panel of the full window size
    ui::Label* Label29 = nullptr;    // title
    ui::Label* Label32 = nullptr;    // example caption
    QLineEdit* Text3 = nullptr;      // second text field
    ui::Label* Label33 = nullptr;    // field label
    QLineEdit* Text2 = nullptr;      // input field
    QPushButton* Command43 = nullptr;  // "OK"
    QPushButton* Command58 = nullptr;  // "Cancel"
    ui::ControlArray<QPushButton> letter;  // (1..30): "a" .. "z", ":", "\", ".", "*"
    QPushButton* Command1 = nullptr;   // "*.*"
    QPushButton* Command72 = nullptr;  // "<"

    QWidget* Picture9 = nullptr;       // the password question, hidden
    ui::Label* PasswordQuestion = nullptr;
    QPushButton* Command76 = nullptr;  // "ok": with password
    QPushButton* Command77 = nullptr;  // "no": without
    ui::Label* Label1 = nullptr;       // invisible: the archive name between the two steps

    QWidget* SystemFilesPanel = nullptr;  // the system-file question, hidden
    ui::Label* SystemFilesText = nullptr;
    QListWidget* SystemFilesList = nullptr;
    QPushButton* delthem = nullptr;    // "Delete them"
    QPushButton* deldont = nullptr;    // "Don't delete them"

    // The line codec control; null when its library could not be loaded (see linePakError).
    vbhost::Instance* LinePak1 = nullptr;
    // The zip-information control.
    MabryZipInfo ZipInfo1;
};

}  // namespace kvml
