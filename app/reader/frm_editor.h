// The text reader "Leafer": a sizable frame with a menu bar that shows a text file page by page,
// with its tool strip (four page buttons, three status panels, the close button), the text area
// and the colour editor panel that lies inside it. Creating the window runs the load sequence:
// the fonts list, the reader settings with user 1's look, and the file of the main window's
// file-name box.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QMainWindow>

#include "reader/reader_settings.h"
#include "reader/text_reader.h"
#include "ui/form_table.h"
#include "ui/menu_table.h"

class QPlainTextEdit;
class QLineEdit;
class QScrollBar;
class QTimer;

namespace ui {
class Control;
class Label;
class SSCommand;
class SSPanel;
}  // namespace ui

namespace kvml {

class Forms;

class frmEditor : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* formName = "frmEditor";

    explicit frmEditor(Forms& forms);
    ~frmEditor() override;

    frmEditor(const frmEditor&) = delete;
    frmEditor& operator=(const frmEditor&) = delete;

    // The load sequence (the window is created); the unload closes the files.
    void Form_Load();
    void Form_Unload();

    // The main window's quick view: the text and the caption replace the shown ones; the reader
    // keeps the file that it opened.
    void showQuickView(const QString& text, const QString& caption);

    reader::TextReader& reader() { return reader_; }
    ui::MenuTable& menus() { return menus_; }
    ui::FormBuilder& controls() { return *controls_; }

    // The tool strip, the text area and the colour editor.
    ui::SSCommand* Command3D1 = nullptr;  // first page
    ui::SSCommand* Command3D2 = nullptr;  // previous page
    ui::SSCommand* Command3D3 = nullptr;  // next page
    ui::SSCommand* Command3D4 = nullptr;  // last page
    ui::SSCommand* C3D5 = nullptr;        // close
    ui::SSPanel* Panel3D1 = nullptr;      // "Page 3"
    ui::SSPanel* Panel3D2 = nullptr;      // "12 pages total"
    ui::SSPanel* Panel3D3 = nullptr;      // "40 lines"
    QPlainTextEdit* text1 = nullptr;
    QWidget* Picture1 = nullptr;          // the colour editor
    std::array<QScrollBar*, 6> HScroll1{};
    std::array<QLineEdit*, 6> txtValue{};
    std::array<ui::Control*, 6> picSwatch{};
    ui::Control* Pic_SelectedColor = nullptr;
    ui::Label* lblSample = nullptr;

    // The page commands.
    void Command3D_Click(int index);  // 0 first, 1 previous, 2 next, 3 last (tool buttons)
    void mnuPage_Click(int index);    // the same from the Page menu
    void mnuGotoPage_Click();

    // The Settings menu.
    void mnuColors_Click();
    void mnuFont_Click(int index);
    void mnuSize_Click(int index);
    void mnuBold_Click();
    void mnuUser_Click(int k);
    bool saveMode() const { return saveMode_; }

    // The colour editor.
    void HScroll1_Change(int row);
    void Cmd_OK_Click();
    void Cmd_Set_Click();
    void Picture1_Paint();

    // The look of the text area and the window as it stands.
    reader::Look currentLook() const;
    // Applies a look; raises dos::BasicError when its font is not a screen font or its size is
    // not one a font can have, more than 0 and at most 2160 points (nothing is changed then).
    void applyLook(const reader::Look& look);
    std::int64_t backColour() const { return backColour_; }
    std::int64_t foreColour() const { return foreColour_; }
    double fontSize() const { return fontSize_; }

    // The colour of a colour number: red + 256 green + 65536 blue, or a system colour.
    static QColor colourOf(std::int64_t number);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void placeControls();
    void showPage();
    void runPageCommand(const std::function<bool()>& command);
    void setSaveMode(bool on);
    void applyUser(int k);
    void saveUser(int k);
    void setTextFont();
    void setClientPixels(QSize client);
    std::string settingsPath() const;

    Forms& forms_;
    QWidget* client_ = nullptr;
    std::unique_ptr<ui::FormBuilder> controls_;
    ui::MenuTable menus_;
    QTimer* countTimer_ = nullptr;
    reader::TextReader reader_;
    reader::UserTable users_;
    bool saveMode_ = false;
    std::int64_t backColour_;
    std::int64_t foreColour_;
    QString fontName_;
    double fontSize_ = 8.25;
    bool bold_ = false;
};

}  // namespace kvml
