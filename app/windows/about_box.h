// The about box: the program's icon, monogram, name and version in a frame, and OK. Shown modal;
// it centres itself on the screen when it loads.
#pragma once

#include <QDialog>
#include <QRect>

namespace ui {
class Image;
class Label;
}  // namespace ui

class QPushButton;

namespace kvml {

class Forms;

class AboutBox : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* formName = "AboutBox";

    explicit AboutBox(Forms& forms);

    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // Load: centres the window on its screen. Unload: nothing of its own.
    void Form_Load();
    void Form_Unload() {}

    // Shows the box modal; returns when it has been unloaded.
    void showModal();

    // Moves the window so that its frame stands centred on a screen of these pixels:
    // left = (screen width - width) \ 2, top = (screen height - height) \ 2, in twips.
    void centreOn(const QRect& screen);

    void Cmd_OK_Click();

public slots:
    // Escape: unloads the window, so that it is never left hidden but loaded.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;

public:
    // The controls. The widgets belong to the window.
    ui::Image* Icon = nullptr;
    ui::Label* MonogramKShadow = nullptr;
    ui::Label* MonogramK = nullptr;
    ui::Label* MonogramVShadow = nullptr;
    ui::Label* MonogramV = nullptr;
    ui::Label* ProductName = nullptr;  // "Marlin"
    ui::Label* Version = nullptr;      // "Version 8.0"
    QPushButton* Cmd_OK = nullptr;
};

}  // namespace kvml
