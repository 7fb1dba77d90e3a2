// The player window for movies, a document of the picture viewer's frame (document_frame.h): the
// movie window control MCIWnd1 with its picture and play bar, the menus "&File", "&Zoom" and
// "&Win", a speed frame, and a timer that loops the movie. It sizes itself, and the frame when no
// picture window is open, around the movie.
#pragma once

#include <QSize>
#include <QString>

#include "frame/frame_child.h"
#include "ui/menu_table.h"

class QMenuBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace mci {
class MciWindow;
}
namespace ui {
class SSFrame;
}

namespace kvml {

class Forms;

// The player window's size (in twips) for the movie window's size (in points), with the screen's
// twips per pixel: the width is 25 + w pixels and a tenth more with its correction; the height
// 80 + h - 34 pixels and a fiftieth more with its correction.
QSize playerWindowTwips(int widthPoints, int heightPoints, int twipsPerPixelX, int twipsPerPixelY);

class Form1 : public FrameChild {
    Q_OBJECT

public:
    static constexpr const char* formName = "Form1";

    explicit Form1(Forms& forms);
    ~Form1() override;

    // The player window inside the picture viewer's frame (loaded with it when it is not):
    // loaded and shown when first needed, then reused. Unload runs its unload handler and takes
    // it out of the frame; nothing when it is not loaded. find: nullptr when it is not loaded.
    static Form1& load(Forms& forms);
    static void unload(Forms& forms);
    static Form1* find(Forms& forms);

    // Plays a movie: the file to the movie window, the caption (a hyperlink's screen name, or
    // ""), the resize, then "play".
    void play(const QString& file, const QString& caption);

    void Form_Unload() override;

    // The movie window, the menus and the speed frame, for the menus' handlers and for tests.
    mci::MciWindow* MCIWnd1 = nullptr;
    ui::SSFrame* Frame3D1 = nullptr;
    QScrollBar* speedBar = nullptr;
    QPushButton* speedOk = nullptr;
    QPushButton* speedCancel = nullptr;
    QTimer* Timer1 = nullptr;
    ui::MenuTable& menus() { return menus_; }

    // The zoom item k (1 to 9): checks it alone, sets the zoom and resizes.
    void mnuZoom_Click(int k);
    // The sizes and states after the movie window's size.
    void resizeToMovie();

public slots:
    // The loop timer's tick (a slot, so that a script can fire it).
    void Timer1_Timer();

private:
    void buildMenus();
    QRect frameRectFor(QSize windowPixels) const;

    QMenuBar* bar_ = nullptr;
    ui::MenuTable menus_;
};

}  // namespace kvml
