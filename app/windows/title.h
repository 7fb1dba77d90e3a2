// The title window shown at start: a banner with the monogram and the program's picture. It
// stays for one tick of its timer and then gives way to the main window.
#pragma once

#include <functional>

#include <QWidget>

class QTimer;

namespace ui {
class Image;
class Label;
}  // namespace ui

namespace kvml {

class Forms;

class title : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* formName = "title";

    explicit title(Forms& forms);

    title(const title&) = delete;
    title& operator=(const title&) = delete;

    // Brings up the main window when the title's time is up; when empty, forms.load<frmOpensave>() and
    // show it. A test puts its own here to watch the hand-over.
    static inline std::function<void(Forms&)> showMainWindow;

    // Load: places the banner, takes the shown height of 3855 twips, runs the title stage of the
    // start (the program directory from KVML.ini in the Windows directory), centres the window on
    // the screen and starts the timer.
    void Form_Load();
    void Form_Unload() {}

public slots:
    // Unloads the title window, then loads the main window and shows it.
    void Timer1_Timer();

private:
    Forms& forms_;

public:
    // The controls, by their design names. The widgets belong to the window.
    QWidget* BannerPanel = nullptr;
    ui::Label* MonogramKShadow = nullptr;
    ui::Label* MonogramK = nullptr;
    ui::Label* MonogramVShadow = nullptr;
    ui::Label* MonogramV = nullptr;
    ui::Image* Banner = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace kvml
