// A picture window: one document of the picture viewer's frame, one per open picture. It shows
// its picture in the imaging kit's picture buffer PicBuf1, with zoom, fit modes, panning,
// auto-pan, the information panel, and the picture operations of its menus (save as, shrink,
// rotate, adjust, print, clipboard, the floating clip, the paint program).
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <functional>
#include <string>

#include "frame/frame_child.h"

class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTimer;
class QWidget;

namespace ui {
class MenuTable;
}

namespace kvml {

class GVBOXVBX;
class PicBuf;
class frmMDI;

class ture : public FrameChild {
    Q_OBJECT

public:
    explicit ture(Forms& forms);
    ~ture() override;

    void Form_Load() override;
    void Form_Unload() override;

    // The picture's state as the window keeps it.
    enum class Fit { Stretch = 0, ResizeAfterZoom = 1, Normal = 2 };
    enum class Direction { UpDown, LeftRight };

    int windowNumber = 0;        // the window's slot in the frame's window table
    std::string loadState;       // "nk" while loading, "ok" once shown
    std::string origin;          // "main"
    long long panLeft = 0;       // the hidden label "left": the view's horizontal offset
    long long panTop = 0;        // the hidden label "top": its vertical offset
    Fit fit = Fit::Normal;
    bool scrollBarsOn = true;
    bool autoPanOn = false;
    Direction autoPanDirection = Direction::UpDown;
    int autoPanStep = 5;
    bool autoPanForward = true;  // the hidden label "first": which way auto-pan moves

    // Controls by their design names.
    QMenuBar* menuBar = nullptr;
    PicBuf* PicBuf1 = nullptr;   // the picture area
    PicBuf* PicBuf2 = nullptr;   // the work buffer of Shrink
    PicBuf* PicBuf3 = nullptr;
    PicBuf* PicBuf4 = nullptr;   // the floating clip, inside the picture area
    QLabel* Label1 = nullptr;    // the size label of the rubber band, inside the picture area
    GVBOXVBX* GVBox1 = nullptr;  // reads the old paint formats
    QWidget* Picture3 = nullptr; // the hidden picture box that measures a new picture
    QWidget* Picture1 = nullptr; // the prompt panel
    QLabel* Label2 = nullptr;    // its caption
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "no"
    QWidget* Picture2 = nullptr;      // the information panel
    std::array<QLabel*, 6> InfoCaption{};  // "Image:", "Format:", "Bits:", "Colors:", "Size", "Zoom:"
    std::array<QLabel*, 6> InfoValue{};
    QLabel* InfoClose = nullptr;           // "Click to close"
    QTimer* Timer1 = nullptr;              // auto-pan

    ui::MenuTable& menus() { return *menus_; }

    // Opening (the frame's open picture, frm_mdi.h, calls these in order).
    void loadPicture(const std::string& name, const std::string& ext);

    // The window's own sizing: the area inside the frame, below the menu bar.
    QSize clientSize() const;
    // Sizes the window (its frame in the frame window) so that its client area is `client`.
    void setClientSize(QSize client);

    // Commands, by the menu items that run them.
    void mnuOpen_Click();
    void mnuExit_Click();
    void mnuInfo_Click();
    void mnuScrollbars_Click();
    void mnuAutoPan_Click();
    void mnuSlideshow_Click();
    void mnuDirection_Click(int index);
    void mnuSpeed_Click(int index);
    void mnuSlideSpeed_Click(int index);
    void mnuZoomOut_Click();
    void mnuZoomIn_Click();
    void mnuZoom_Click(int index);
    void mnuFit_Click(int index);
    void mnuPanStep_Click(int index);  // P-L, P-R, P-U, P-D
    void mnuPan_Click(int index);      // the Pan menu's Mega and Super items
    void mnuSaveAs_Click(int index);
    void mnuAboutBmx_Click();
    void mnuShrink_Click();
    void mnuPrint_Click();
    void mnuAdjust_Click(int index);
    void mnuCopy_Click();
    void mnuCopySelected_Click();
    void mnuPasteNew_Click();
    void mnuPasteInternally_Click();
    void mnuClip_Click(int index);
    void mnuPbrush_Click();
    void Command1_Click();  // OK of the prompt panel
    void Command2_Click();  // "no"

public slots:
    // A tick of the auto-pan timer.
    void Timer1_Timer();

public:

    // The rubber band and the clip's drag (the picture area's and the clip's mouse events).
    void PicBuf1_MouseDown(int button, int shift, int x, int y);
    void PicBuf1_MouseMove(int button, int shift, int x, int y);
    void PicBuf1_MouseUp(int button, int shift, int x, int y);
    void PicBuf4_MouseDown(int button, int shift, int x, int y);
    void PicBuf4_MouseUp(int button, int shift, int x, int y);

    // Reposition: the view to the stored pan position.
    void reposition();

    // Where printing goes: the system's printer, or a PDF file when there is none. Tests and
    // scripts set their own.
    static std::function<void(QPrinter&)> preparePrinter;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    frmMDI* frame() const;
    void showPrompt(const QString& caption, const QString& text);
    void hidePrompt();
    // Hides a control of the window; when it had the window's keys, the picture area takes them.
    void hideKeepingKeys(QWidget* going);
    void showInfo();
    void afterZoom();
    void panBy(long long dx, long long dy);
    void setClipItemsEnabled(bool enabled);
    void savePicture(const std::string& input);
    void printAt(double resolution);
    void shrinkBy(double amount);
    void hideMainWindow();
    void loadCompressedBitmap(const std::string& name);

    std::unique_ptr<ui::MenuTable> menus_;
    bool closing_ = false;
    // The rubber band: its corners in the picture area's pixels.
    bool dragging_ = false;
    bool drawn_ = false;
    QPoint bandStart_;
    QPoint bandEnd_;
    // The clip's drag.
    QPoint clipPress_;
    QRect clipFocus_;
};

}  // namespace kvml
