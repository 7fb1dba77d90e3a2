/*
 * Shows one picture in a document window of the frame and carries out its menu commands, from
 * loading, zooming and panning to clipboard work, saving and printing. PicBuf1 holds the shown
 * picture, PicBuf4 a pasted clip floating above it, and PicBuf2 a work copy for shrinking. The
 * window title doubles as the picture's file name: loadPicture sets it, and the information panel,
 * save prompt and PDF fallback read it back. Saving, shrinking, printing and free rotation share
 * one prompt panel, whose caption tells Command1_Click what the typed text means. panLeft and
 * panTop are the view offset shared by the pan commands and the auto-pan timer.
 */
#include "picture/ture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>

#include "basic/dialogs.h"
#include "basic/format.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "basic/val.h"
#include "components/zip_extract.h"
#include "components/zip_update.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "frame/browser_host.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "imaging/ik.h"
#include "imaging/kit_error.h"
#include "imaging/picture_files.h"
#include "imaging/picture_ops.h"
#include "picture/frm_mdi.h"
#include "picture/picture_texts.h"
#include "startup/application.h"
#include "ui/menu_table.h"
#include "ui/twips.h"

namespace kvml {

namespace {

using ui::MenuKind;

// The picture window's menus. Items of one submenu that share a command are one control array:
// NAME(0), NAME(1), ... in the order shown.
constexpr ui::MenuSpec kMenus[] = {
    {MenuKind::Menu, "mnuFile", nullptr, "&File"},
    {MenuKind::Item, "mnuOpen", "mnuFile", "&Open"},
    {MenuKind::Item, "mnuOpenAll", "mnuFile", "Open &all", 0, false, false},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Menu, "mnuSaveAs", "mnuFile", "&Save as..."},
    {MenuKind::Item, "mnuSaveFormat(0)", "mnuSaveAs", "&BMP"},
    {MenuKind::Item, "mnuSaveFormat(1)", "mnuSaveAs", "BM&X"},
    {MenuKind::Item, "mnuSaveFormat(2)", "mnuSaveAs", "&DIB"},
    {MenuKind::Item, "mnuSaveFormat(3)", "mnuSaveAs", "&GIF"},
    {MenuKind::Item, "mnuSaveFormat(4)", "mnuSaveAs", "&JPG"},
    {MenuKind::Item, "mnuSaveFormat(5)", "mnuSaveAs", "&PCX"},
    {MenuKind::Item, "mnuSaveFormat(6)", "mnuSaveAs", "&TGA"},
    {MenuKind::Item, "mnuSaveFormat(7)", "mnuSaveAs", "TIF&F"},
    {MenuKind::Separator, nullptr, "mnuSaveAs"},
    {MenuKind::Item, "mnuAboutBmx", "mnuSaveAs", "&About BMX"},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Item, "mnuShrink", "mnuFile", "&Shrink picture"},
    {MenuKind::Item, "mnuPrint", "mnuFile", "&Print", Qt::Key_F9},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Item, "mnuInfo", "mnuFile", "Info", (Qt::CTRL | Qt::Key_F).toCombined()},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Check, "mnuToolbar", "mnuFile", "Toolbar on/off", 0, true, false},
    {MenuKind::Check, "mnuScrollbars", "mnuFile", "Scrollbars on/off", 0, true},
    {MenuKind::Check, "mnuAutoPan", "mnuFile", "Auto pan on/off"},
    {MenuKind::Check, "mnuSlideshow", "mnuFile", "Slideshow on/off"},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Menu, "mnuAutoPanProps", "mnuFile", "Auto-pan properties"},
    {MenuKind::Menu, "mnuDirection", "mnuAutoPanProps", "&Direction"},
    {MenuKind::Check, "mnuDirection(0)", "mnuDirection", "&Up/down", 0, true},
    {MenuKind::Check, "mnuDirection(1)", "mnuDirection", "&Left/right"},
    {MenuKind::Separator, nullptr, "mnuAutoPanProps"},
    {MenuKind::Menu, "mnuSpeed", "mnuAutoPanProps", "&Speed"},
    {MenuKind::Check, "mnuSpeed(0)", "mnuSpeed", "Slowest"},
    {MenuKind::Check, "mnuSpeed(1)", "mnuSpeed", "Really slow"},
    {MenuKind::Check, "mnuSpeed(2)", "mnuSpeed", "Slow"},
    {MenuKind::Check, "mnuSpeed(3)", "mnuSpeed", "A little slower"},
    {MenuKind::Check, "mnuSpeed(4)", "mnuSpeed", "Normal", 0, true},
    {MenuKind::Check, "mnuSpeed(5)", "mnuSpeed", "A little faster"},
    {MenuKind::Check, "mnuSpeed(6)", "mnuSpeed", "Fast"},
    {MenuKind::Check, "mnuSpeed(7)", "mnuSpeed", "Really fast"},
    {MenuKind::Check, "mnuSpeed(8)", "mnuSpeed", "Fastest"},
    {MenuKind::Item, "mnuAboutAutoPan", "mnuAutoPanProps", "&About auto-pan"},
    {MenuKind::Menu, "mnuSlideSpeed", "mnuFile", "Slideshow speed"},
    {MenuKind::Check, "mnuSlideSpeed(0)", "mnuSlideSpeed", ".5 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(1)", "mnuSlideSpeed", "1 second"},
    {MenuKind::Check, "mnuSlideSpeed(2)", "mnuSlideSpeed", "3 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(3)", "mnuSlideSpeed", "5 seconds", 0, true},
    {MenuKind::Check, "mnuSlideSpeed(4)", "mnuSlideSpeed", "7 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(5)", "mnuSlideSpeed", "10 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(6)", "mnuSlideSpeed", "15 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(7)", "mnuSlideSpeed", "30 seconds"},
    {MenuKind::Check, "mnuSlideSpeed(8)", "mnuSlideSpeed", "45 seconds"},
    {MenuKind::Separator, nullptr, "mnuFile"},
    {MenuKind::Item, "mnuExit", "mnuFile", "E&xit", Qt::Key_F12},

    {MenuKind::Menu, "mnuEdit", nullptr, "&Edit"},
    {MenuKind::Item, "mnuCopy", "mnuEdit", "&Copy picture", (Qt::CTRL | Qt::Key_C).toCombined()},
    {MenuKind::Item, "mnuCopySelected", "mnuEdit", "Copy &Selected", (Qt::CTRL | Qt::Key_X).toCombined()},
    {MenuKind::Item, "mnuPasteNew", "mnuEdit", "&Paste to new picture", (Qt::CTRL | Qt::Key_P).toCombined()},
    {MenuKind::Menu, "mnuPasteSize", "mnuEdit", "Paste to screen si&ze", 0, false, false},
    {MenuKind::Item, "mnuPasteSize(0)", "mnuPasteSize", "Paste to picture 640 by 480"},
    {MenuKind::Item, "mnuPasteSize(1)", "mnuPasteSize", "Paste to picture 800 by 600"},
    {MenuKind::Item, "mnuPasteSize(2)", "mnuPasteSize", "Paste to picture 1040 by 728"},
    {MenuKind::Separator, nullptr, "mnuEdit"},
    {MenuKind::Item, "mnuPasteInternally", "mnuEdit", "Paste &internally"},
    {MenuKind::Item, "mnuClip(0)", "mnuEdit", "Flip clip &horizontally"},
    {MenuKind::Item, "mnuClip(1)", "mnuEdit", "Flip clip &vertically"},
    {MenuKind::Item, "mnuClip(2)", "mnuEdit", "&Rotate clip 90%"},
    {MenuKind::Separator, nullptr, "mnuEdit"},
    {MenuKind::Item, "mnuClip(4)", "mnuEdit", "&Moving the clip"},
    {MenuKind::Item, "mnuClip(5)", "mnuEdit", "&Delete clip"},
    {MenuKind::Item, "mnuClip(6)", "mnuEdit", "&Embed clip into picture"},
    {MenuKind::Separator, nullptr, "mnuEdit"},
    {MenuKind::Item, "mnuPbrush", "mnuEdit", "&Send image to Pbrush"},

    {MenuKind::BarItem, "mnuZoomOut", nullptr, "Z-&O"},
    {MenuKind::BarItem, "mnuZoomIn", nullptr, "Z-&I"},
    {MenuKind::Menu, "mnuZoom", nullptr, "Zoom"},
    {MenuKind::Item, "mnuZoom(0)", "mnuZoom", "20% (5 to 1)"},
    {MenuKind::Item, "mnuZoom(1)", "mnuZoom", "25% (4 to 1)"},
    {MenuKind::Item, "mnuZoom(2)", "mnuZoom", "33% (3 to 1)"},
    {MenuKind::Item, "mnuZoom(3)", "mnuZoom", "50% (2 to 1)"},
    {MenuKind::Item, "mnuZoom(4)", "mnuZoom", "66% (2 to 3)"},
    {MenuKind::Item, "mnuZoom(5)", "mnuZoom", "75% (3 to 4)"},
    {MenuKind::Item, "mnuZoom(6)", "mnuZoom", "0% ( normal )", Qt::Key_Delete},
    {MenuKind::Item, "mnuZoom(7)", "mnuZoom", "+50% ( 1.5 to 1 )"},
    {MenuKind::Item, "mnuZoom(8)", "mnuZoom", "+75% (1.75 to 1)"},
    {MenuKind::Item, "mnuZoom(9)", "mnuZoom", "+100% ( 2 to 1 )"},
    {MenuKind::Item, "mnuZoom(10)", "mnuZoom", "+150% ( 1.5 to 1)"},
    {MenuKind::Item, "mnuZoom(11)", "mnuZoom", "+200% ( 3 to 1 )"},
    {MenuKind::Item, "mnuZoom(12)", "mnuZoom", "+250% ( 3.5 to 1)"},
    {MenuKind::Item, "mnuZoom(13)", "mnuZoom", "+300% ( 4 to 1 )"},
    {MenuKind::Item, "mnuZoom(14)", "mnuZoom", "+400% ( 5 to 1 )"},
    {MenuKind::Menu, "mnuFit", nullptr, "&Fit"},
    {MenuKind::Check, "mnuFit(0)", "mnuFit", "Always stretch &picture to fit"},
    {MenuKind::Check, "mnuFit(1)", "mnuFit", "Always resize &window after zoom"},
    {MenuKind::Check, "mnuFit(2)", "mnuFit", "&Normal (adj. window and zoom)", 0, true},
    {MenuKind::BarItem, "mnuPanStep(0)", nullptr, "P-L"},
    {MenuKind::BarItem, "mnuPanStep(1)", nullptr, "P-R"},
    {MenuKind::BarItem, "mnuPanStep(2)", nullptr, "P-U"},
    {MenuKind::BarItem, "mnuPanStep(3)", nullptr, "P-D"},
    {MenuKind::Menu, "mnuPan", nullptr, "&Pan"},
    {MenuKind::Item, "mnuPan(0)", "mnuPan", "Mega Pan Left", (Qt::CTRL | Qt::Key_L).toCombined()},
    {MenuKind::Item, "mnuPan(1)", "mnuPan", "Mega Pan Right", (Qt::CTRL | Qt::Key_R).toCombined()},
    {MenuKind::Item, "mnuPan(2)", "mnuPan", "Mega Pan Up", (Qt::CTRL | Qt::Key_U).toCombined()},
    {MenuKind::Item, "mnuPan(3)", "mnuPan", "Mega Pan Down", (Qt::CTRL | Qt::Key_D).toCombined()},
    {MenuKind::Separator, nullptr, "mnuPan"},
    {MenuKind::Item, "mnuPan(4)", "mnuPan", "Super Pan Left", Qt::Key_F5},
    {MenuKind::Item, "mnuPan(5)", "mnuPan", "Super Pan Right", Qt::Key_F6},
    {MenuKind::Item, "mnuPan(6)", "mnuPan", "Super Pan Up", Qt::Key_F7},
    {MenuKind::Item, "mnuPan(7)", "mnuPan", "Super Pan Down", Qt::Key_F8},
    {MenuKind::Separator, nullptr, "mnuPan"},
    {MenuKind::Item, "mnuAboutPanning", "mnuPan", "&About Panning"},
    {MenuKind::Menu, "mnuAdjust", nullptr, "&Adjust"},
    {MenuKind::Item, "mnuAdjust(0)", "mnuAdjust", "Flip &horizontally", Qt::Key_F2},
    {MenuKind::Item, "mnuAdjust(1)", "mnuAdjust", "Flip &vertically", Qt::Key_F3},
    {MenuKind::Item, "mnuAdjust(2)", "mnuAdjust", "&Rotate 90 degrees", Qt::Key_F4},
    {MenuKind::Item, "mnuAdjust(3)", "mnuAdjust", "Rotate &any angle"},
    {MenuKind::Separator, nullptr, "mnuAdjust"},
    {MenuKind::Item, "mnuAdjust(4)", "mnuAdjust", "Gamma &up"},
    {MenuKind::Item, "mnuAdjust(5)", "mnuAdjust", "Gamma &down"},
    {MenuKind::Separator, nullptr, "mnuAdjust"},
    {MenuKind::Item, "mnuAdjust(6)", "mnuAdjust", "&Increase brightness"},
    {MenuKind::Item, "mnuAdjust(7)", "mnuAdjust", "&Lower brightness"},
    {MenuKind::Separator, nullptr, "mnuAdjust"},
    {MenuKind::Item, "mnuAdjust(8)", "mnuAdjust", "&More contrast"},
    {MenuKind::Item, "mnuAdjust(9)", "mnuAdjust", "L&ess contrast"},
    {MenuKind::Menu, "mnuWin", nullptr, "&Win"},
    {MenuKind::Item, "mnuMarlin", "mnuWin", "KV &Marlin", Qt::Key_F11},
    {MenuKind::BarItem, "mnuTasks", nullptr, "&Tasks"},
    {MenuKind::Menu, "mnuHelp", nullptr, "&Help"},
    {MenuKind::Item, "mnuHelpLumen", "mnuHelp", "Help for KV Lumen"},
    {MenuKind::Separator, nullptr, "mnuHelp"},
    {MenuKind::Item, "mnuHelpBigger", "mnuHelp", "&When picture is bigger than screen"},
    {MenuKind::Item, "mnuHelpZoomCut", "mnuHelp", "&Zoom and cut and paste"},
};

// Zoom choices in the order of the mnuZoom items, each stored as denominator first, then
// numerator; mnuZoom_Click swaps them for setZoom. Entry 0 is {20, 4}, so the zoom is 4/20 = 20%;
// entry 7 is {10, 15}, so 15/10 = 150% of the normal size.
constexpr int kZoom[15][2] = {{20, 4},  {20, 5},  {18, 6},  {14, 7},  {12, 8},  {12, 9},  {10, 10}, {10, 15},
                              {10, 17}, {10, 20}, {10, 25}, {10, 30}, {10, 35}, {10, 40}, {10, 50}};
// Timer interval in milliseconds and pan step for each mnuSpeed item. The first five entries get
// faster by shortening the interval from 700 to 1; from there the interval cannot usefully drop,
// so the step grows from 5 to 50 instead.
constexpr int kSpeed[9][2] = {{700, 5}, {300, 5}, {200, 5}, {100, 5}, {1, 5}, {1, 10}, {1, 20}, {1, 35}, {1, 50}};
// Slide show intervals in milliseconds, in the order of the mnuSlideSpeed items: index 3 is 5000,
// the "5 seconds" item that is ticked at the start.
constexpr int kSlide[9] = {500, 1000, 3000, 5000, 7000, 10000, 15000, 30000, 45000};
// Horizontal and vertical change of the view offset for the four menu bar buttons, in the order
// left, right, up, down. Negative values move the offset towards the picture's left or top edge.
constexpr int kPanStep[4][2] = {{-20, 0}, {20, 0}, {0, -15}, {0, 15}};
// The same left, right, up, down order twice over: entries 0 to 3 serve the Mega items and 4 to 7
// the longer Super items, so index 5 moves the offset 250 to the right.
constexpr int kPan[8][2] = {{-100, 0}, {100, 0}, {0, -75}, {0, 75}, {-250, 0}, {250, 0}, {0, -180}, {0, 180}};
// Extensions in the order of the mnuSaveFormat items. Each has three letters because the save
// prompt swaps the caption's last three characters for one of them, and savePicture reads the last
// three back to choose how to store.
constexpr const char* kSaveExt[8] = {"bmp", "bmx", "dib", "gif", "jpg", "pcx", "tga", "tif"};
// Gamma up and down: a fixed step of 1.2 either way.
constexpr double kGammaStep = 1.2;

// Builds the name under which kMenus lists one member of a control array: "mnuZoom" with 3 gives
// "mnuZoom(3)". The text must match the table exactly, since the menu table is searched by it.
QString arrayName(const char* array, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index); }

// Works byte by byte, which is enough for comparing extensions but not for accented letters in
// UTF-8. The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which a plain char can hold for bytes above 127.
std::string toLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Serves as a cheap extension test with no search for a dot: "photo.JPG" gives "JPG", while
// "photo.jpeg" gives "peg". A string of three characters or fewer comes back whole, so the
// subtraction cannot wrap below zero.
std::string lastThree(const std::string& s) { return s.size() <= 3 ? s : s.substr(s.size() - 3); }

// The parent widget owns the new label, as Qt does with children, so callers keep the pointer
// without deleting it.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    ui::place(l, left, top, width, height);
    return l;
}

// The hourglass while a long step runs.
struct Hourglass {
    // Qt stacks override cursors, so these objects may be nested, as long as each one set is taken
    // off again. Tying that to the destructor keeps the balance when the work throws.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take off one that belongs to an outer
    // step.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Runs long pixel work (decoding a photograph, reducing its colours) on a worker thread while the
// windows go on painting; user input waits meanwhile and the hourglass shows. The work's result,
// or its error, comes back here.
template <class Work>
auto whileResponsive(Work work) -> decltype(work()) {
    // The launch policy must be named: a deferred task would start only at get(), wait_for would
    // never report it ready, and the loop below would not end. The work runs on another thread, so
    // it must not touch widgets.
    auto done = std::async(std::launch::async, std::move(work));
    // Each round waits up to 10 ms for the result and then gives events up to 10 ms. Input events
    // are left in the queue, so no menu command can start in the middle of the work.
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // get() hands over the result or rethrows the worker's exception on this thread, so callers
    // catch errors as if the work had been called directly.
    return done.get();
}

// While a picture loads, the event loop runs for painting and timers (whileResponsive); a window
// that is asked to close meanwhile (the frame's or the main window's close box, which the window
// system sends as it likes) would go from under the window that is loading. Its close is held
// and made once the loading is over, from the event loop.
class HoldCloses : public QObject {
public:
    // A filter on the application object sees the events of all widgets of this thread, so closes
    // are caught without knowing beforehand which windows exist.
    HoldCloses() { QCoreApplication::instance()->installEventFilter(this); }
    // The filter goes first, since the closes made afterwards must get through. Each close is put
    // into the event loop with a zero timer, so it runs after the function that holds this object
    // has returned.
    ~HoldCloses() override {
        QCoreApplication::instance()->removeEventFilter(this);
        // A window may be destroyed while its close is held; QPointer then turns null and the
        // window is skipped. Passing the window as the timer's context also cancels the call if it
        // dies before the timer fires.
        for (const QPointer<QWidget>& window : held_)
            if (window) QTimer::singleShot(0, window, [window] { window->close(); });
    }
    // Only one object may own the filter and the held list; a copy would replay the same closes
    // again.
    HoldCloses(const HoldCloses&) = delete;
    HoldCloses& operator=(const HoldCloses&) = delete;

protected:
    // Returning false lets an event go on to its widget. Only a close of a top-level window is
    // stopped; child widgets, document windows inside the frame among them, are not windows in
    // this sense.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Close || window == nullptr || !window->isWindow()) return false;
        // A message box that the loading shows closes as any does.
        if (window->isModal() || qobject_cast<QDialog*>(window)) return false;
        // A user may press the close box several times during a long load; the window is still
        // closed once.
        if (!held_.contains(window)) held_.append(window);
        // Ignoring the event tells Qt that the close was refused, so the window stays visible, and
        // returning true keeps the widget's own closeEvent from running now.
        event->ignore();
        return true;
    }

private:
    // Guarded pointers to windows that asked to close, without duplicates, in the order they
    // asked.
    QList<QPointer<QWidget>> held_;
};

// The picture of a file as ikLoad reads it, decoded while the windows stay responsive.
void loadResponsive(PicBuf& buffer, const std::string& name) {
    // The name is set and the path resolved on this thread before the worker starts. The worker
    // gets its own copy of the path and returns a picture, so the control itself is touched only
    // here, after the decoding. An error from the reader leaves through whileResponsive before
    // setPicture is reached.
    buffer.setFileName(QString::fromStdString(name));
    const std::filesystem::path host = dos::locate(name).host;
    buffer.setPicture(whileResponsive([host] { return imaging::readPictureFile(host); }));
}

// Removal with an error_code does not throw, so a file that is already gone or cannot be deleted
// is passed over quietly.
void removeDosFile(const std::string& name) {
    basic::resumeNext([&] {
        std::error_code ec;
        std::filesystem::remove(dos::locate(name).host, ec);
    });
}

// A file that a step must write and delete again under a name the user may already have (the
// bitmap inside a .bmx): the user's file of that name is moved aside for the step and put back
// after it, whatever the step did.
class SetAside {
public:
    // Build this before the step writes its file and keep it alive until the file is no longer
    // needed: the destructor deletes whatever then has the name. If there was no such file, aside_
    // stays empty and there is nothing to put back.
    explicit SetAside(const std::string& name) : host_(dos::locate(name).host) {
        std::error_code ec;
        if (!std::filesystem::exists(host_, ec)) return;
        aside_ = host_;
        // The kept file stays in the same directory, so moving it is a plain rename, and the
        // process id keeps two running copies of the program from using the same name.
        aside_ += ".kvml-kept-" + std::to_string(QCoreApplication::applicationPid());
        std::filesystem::rename(host_, aside_, ec);
        // If the user's file cannot be moved, the step must not start, or it would overwrite that
        // file. Because the constructor throws, the destructor does not run and the file stays
        // where it is.
        if (ec) throw dos::BasicError(dos::errPathFileAccess);
    }
    // The step's file is removed first to free the name, and then the kept one is renamed back.
    // Errors are ignored because a destructor that runs during another exception must not throw.
    ~SetAside() {
        std::error_code ignored;
        std::filesystem::remove(host_, ignored);
        if (!aside_.empty()) std::filesystem::rename(aside_, host_, ignored);
    }
    // Two objects for one name would each try to delete and restore it.
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

private:
    std::filesystem::path host_;
    // Empty means that no file was moved; the destructor relies on this.
    std::filesystem::path aside_;
};

}  // namespace

// A hook shared by all picture windows. When it is set, printAt lets it configure the printer and
// skips the search for installed printers and the PDF fallback.
std::function<void(QPrinter&)> ture::preparePrinter;

// Delete-on-close is switched off because closing goes through closeEvent, which hands the window
// to the frame for removal instead of letting Qt delete it.
ture::ture(Forms& forms) : FrameChild(forms, QStringLiteral("ture"), QSize(6585, 3270)), menus_(std::make_unique<ui::MenuTable>()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildMenus();
    buildControls();
}

// Defined here because ui::MenuTable is a complete type at this point, which the unique_ptr in
// menus_ needs in order to delete it.
ture::~ture() = default;

// Looks the frame up at each call instead of keeping a pointer. The result can be null, and
// callers test it before use.
frmMDI* ture::frame() const { return forms().find<frmMDI>(); }

// Turns kMenus into a menu bar, connects each command to its handler and sets the items that start
// disabled. Names passed to the binding calls must be names from the table.
void ture::buildMenus() {
    // The menus live in a bar of their own that the frame shows while this window is active.
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Without this, platforms with a system-wide menu bar would take the menus out of the window's
    // control.
    menuBar->setNativeMenuBar(false);
    menuBar->hide();
    menus_->build(menuBar, kMenus);
    // The shortcuts work while this window (or a control in it) has the focus.
    for (QAction* action : menuBar->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            // Every open picture has the same shortcuts, so a window-wide context would make
            // Ctrl+C or F9 ambiguous between them. Adding the action to this widget is what ties
            // the shortcut to its focus; the hidden menu bar could not.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
    }
    const auto bind = [this](const char* name, void (ture::*handler)()) {
        menus_->bind(QLatin1String(name), [this, handler] { (this->*handler)(); });
    };
    // Connects items 0 to count - 1 of one array to a handler that receives the index. Gaps are
    // allowed: mnuClip runs to 6 but has no item 3, and the test skips it. The index is captured
    // by value, so each action keeps its own number.
    const auto bindArray = [this](const char* array, int count, void (ture::*handler)(int)) {
        for (int i = 0; i < count; ++i)
            if (menus_->action(arrayName(array, i)))
                menus_->bind(arrayName(array, i), [this, handler, i] { (this->*handler)(i); });
    };
    bind("mnuOpen", &ture::mnuOpen_Click);
    bind("mnuExit", &ture::mnuExit_Click);
    bind("mnuInfo", &ture::mnuInfo_Click);
    bind("mnuScrollbars", &ture::mnuScrollbars_Click);
    bind("mnuAutoPan", &ture::mnuAutoPan_Click);
    bind("mnuSlideshow", &ture::mnuSlideshow_Click);
    bind("mnuZoomOut", &ture::mnuZoomOut_Click);
    bind("mnuZoomIn", &ture::mnuZoomIn_Click);
    bind("mnuAboutBmx", &ture::mnuAboutBmx_Click);
    bind("mnuShrink", &ture::mnuShrink_Click);
    bind("mnuPrint", &ture::mnuPrint_Click);
    bind("mnuCopy", &ture::mnuCopy_Click);
    bind("mnuCopySelected", &ture::mnuCopySelected_Click);
    bind("mnuPasteNew", &ture::mnuPasteNew_Click);
    bind("mnuPasteInternally", &ture::mnuPasteInternally_Click);
    bind("mnuPbrush", &ture::mnuPbrush_Click);
    bindArray("mnuDirection", 2, &ture::mnuDirection_Click);
    bindArray("mnuSpeed", 9, &ture::mnuSpeed_Click);
    bindArray("mnuSlideSpeed", 9, &ture::mnuSlideSpeed_Click);
    bindArray("mnuZoom", 15, &ture::mnuZoom_Click);
    bindArray("mnuFit", 3, &ture::mnuFit_Click);
    bindArray("mnuPanStep", 4, &ture::mnuPanStep_Click);
    bindArray("mnuPan", 8, &ture::mnuPan_Click);
    bindArray("mnuSaveFormat", 8, &ture::mnuSaveAs_Click);
    bindArray("mnuAdjust", 10, &ture::mnuAdjust_Click);
    bindArray("mnuClip", 7, &ture::mnuClip_Click);
    menus_->bind(QStringLiteral("mnuMarlin"), [this] { mnuOpen_Click(); });
    menus_->bind(QStringLiteral("mnuTasks"), [] { basic::Shell("taskman", basic::WindowStyle::Normal); });
    menus_->bind(QStringLiteral("mnuHelpLumen"), [this] {
        basic::Shell("winhelp " + basic::ShellWord(forms().app().programDirectory + "\\apex.hlp"), basic::WindowStyle::Normal);
    });
    menus_->bind(QStringLiteral("mnuHelpBigger"), [] { basic::MsgBox(texts::whenBigger); });
    menus_->bind(QStringLiteral("mnuHelpZoomCut"), [] { basic::MsgBox(texts::zoomAndCut); });
    menus_->bind(QStringLiteral("mnuAboutPanning"), [] { basic::MsgBox(texts::aboutPanning); });
    menus_->bind(QStringLiteral("mnuAboutAutoPan"), [] {
        basic::MsgBox(texts::aboutAutoPan1);
        basic::MsgBox(texts::aboutAutoPan2);
    });
    // The File menu shows the slide show's check from the frame's shared flag.
    connect(menus_->menu(QStringLiteral("mnuFile")), &QMenu::aboutToShow, this, [this] {
        // The flag belongs to the frame and another picture window may have changed it, so the
        // tick is brought up to date each time the menu opens.
        if (frmMDI* f = frame()) menus_->action(QStringLiteral("mnuSlideshow"))->setChecked(f->slideShowOn);
    });
    // "&Win" lists the frame's open windows after its own item; choosing one brings it forward.
    QMenu* win = menus_->menu(QStringLiteral("mnuWin"));
    // The list is rebuilt at every opening, because windows come, go and change their titles
    // between times.
    connect(win, &QMenu::aboutToShow, this, [this, win] {
        const QList<QAction*> items = win->actions();
        // Starts at 1 to keep the fixed item from kMenus at position 0; everything after it was
        // added by an earlier opening.
        for (qsizetype i = 1; i < items.size(); ++i) {
            win->removeAction(items[i]);
            // Removing an action from a menu does not delete it. Deletion waits for the event
            // loop, in case the action is still in use further up the call chain.
            items[i]->deleteLater();
        }
        frmMDI* f = frame();
        if (!f) return;
        int n = 0;
        // Creation order keeps the numbers steady while the user switches between windows, which
        // stacking or activation order would not.
        for (QMdiSubWindow* sub : f->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
            // Form_Unload sets the "closing" property, so a window on its way out is not offered
            // even while the frame still holds it.
            if (!sub->widget() || sub->widget()->property("closing").toBool()) continue;
            if (n == 0) win->addSeparator();
            // The number becomes the keyboard mnemonic, as in "&1 sun.bmp". The title is inserted
            // last, so a percent sign with a digit in a file name is not taken for a placeholder.
            QAction* item = win->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->widget()->windowTitle()));
            item->setCheckable(true);
            item->setChecked(sub == f->mdiArea()->activeSubWindow());
            // The frame is the connection's context, so the choice is dropped if the frame is
            // gone.
            connect(item, &QAction::triggered, f, [f, sub] { f->mdiArea()->setActiveSubWindow(sub); });
        }
    });
    // There is no clip yet; mnuPasteInternally_Click enables these items once one has been pasted.
    setClipItemsEnabled(false);
    // Stays disabled until a rubber band has been drawn, see PicBuf1_MouseUp.
    menus_->action(QStringLiteral("mnuCopySelected"))->setEnabled(false);
}

// Creates all controls as children of this window, so Qt deletes them with it. The prompt, the
// information panel, the clip and the work buffers start hidden and are shown only when a command
// needs them.
void ture::buildControls() {
    PicBuf1 = new PicBuf(this);
    PicBuf1->setObjectName(QStringLiteral("PicBuf1"));
    ui::place(PicBuf1, 0, 0, 4455, 4455);
    // The clip is a child of PicBuf1's viewport, so it floats over the picture and its position is
    // in view coordinates. Embedding depends on that when it converts the position with toPicture.
    PicBuf4 = new PicBuf(PicBuf1->viewport());
    PicBuf4->setObjectName(QStringLiteral("PicBuf4"));
    ui::place(PicBuf4, 0, 0, 1095, 975);
    // With stretching on, the clip fills its control, whatever size the control is given.
    PicBuf4->setStretch(true);
    PicBuf4->hide();
    // Shows the size of the rubber band beside the pointer during a drag.
    Label1 = new QLabel(PicBuf1->viewport());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white; background: black;"));
    Label1->hide();
    // Work buffer for shrinkBy, which builds the smaller picture here before copying it back.
    PicBuf2 = new PicBuf(this);
    PicBuf2->setObjectName(QStringLiteral("PicBuf2"));
    ui::place(PicBuf2, 120, 120, 1095, 735);
    PicBuf2->hide();
    PicBuf3 = new PicBuf(this);
    PicBuf3->setObjectName(QStringLiteral("PicBuf3"));
    ui::place(PicBuf3, 4320, 1800, 1215, 1335);
    PicBuf3->hide();
    // Reads the formats that loadPicture does not give to the ordinary reader, such as cut, img
    // and lbm; its picture is then copied into PicBuf1.
    GVBox1 = new GVBOXVBX(this);
    GVBox1->setObjectName(QStringLiteral("GVBox1"));
    ui::place(GVBox1, 4680, 360, 1695, 1455);
    GVBox1->hide();
    // Never shown: its size stores the picture's measured width and height, which loadPicture and
    // mnuPasteNew_Click later use to size the view and the window.
    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    ui::place(Picture3, 4680, 1920, 15, 15);
    Picture3->hide();

    // The prompt panel shared by several commands. Label2's text both labels the input and selects
    // what OK does.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    ui::place(Picture1, 360, 240, 2415, 1095);
    Label2 = label(Picture1, "Label2", QStringLiteral("Save as..."), 120, 60, 2175, 255);
    Text1 = new QLineEdit(QStringLiteral("Text1"), Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    ui::place(Text1, 120, 330, 2175, 315);
    Command1 = new QPushButton(QStringLiteral("OK"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::place(Command1, 240, 720, 855, 300);
    Command2 = new QPushButton(QStringLiteral("no"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    ui::place(Command2, 1320, 720, 855, 300);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Enter in the text box does the same as the OK button.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    Picture1->hide();

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    ui::place(Picture2, 120, 120, 2215, 2455);
    const char* captions[6] = {"Image:", "Format:", "Bits:", "Colors:", "Size", "Zoom:"};
    for (int i = 0; i < 6; ++i) {
        InfoCaption[i] = label(Picture2, "", QLatin1String(captions[i]), 120, 120 + i * 330, 795, 255);
        InfoCaption[i]->setObjectName(QStringLiteral("InfoCaption(%1)").arg(i));
        InfoValue[i] = label(Picture2, "", QString(), 960, 120 + i * 330, 1215, 255);
        InfoValue[i]->setObjectName(QStringLiteral("InfoValue(%1)").arg(i));
        // Labels do not report clicks by themselves, so each one, and later the panel too, sends
        // its events through this window's eventFilter.
        InfoCaption[i]->installEventFilter(this);
        InfoValue[i]->installEventFilter(this);
    }
    InfoCaption[3]->hide();
    InfoCaption[5]->hide();
    InfoClose = label(Picture2, "InfoClose", QStringLiteral("Click to close"), 120, 2100, 1935, 255);
    InfoClose->setStyleSheet(QStringLiteral("color: blue;"));
    InfoClose->installEventFilter(this);
    Picture2->installEventFilter(this);
    Picture2->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Matches the "Normal" speed that is ticked at the start, entry 4 of kSpeed. The timer is only
    // prepared here; mnuAutoPan_Click starts it.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    connect(PicBuf1, &PicBuf::mouseDown, this, [this](int b, int s, int x, int y) { PicBuf1_MouseDown(b, s, x, y); });
    connect(PicBuf1, &PicBuf::mouseMove, this, [this](int b, int s, int x, int y) { PicBuf1_MouseMove(b, s, x, y); });
    connect(PicBuf1, &PicBuf::mouseUp, this, [this](int b, int s, int x, int y) { PicBuf1_MouseUp(b, s, x, y); });
    connect(PicBuf1, &PicBuf::closeRequested, this, [this] { mnuExit_Click(); });
    connect(PicBuf4, &PicBuf::mouseDown, this, [this](int b, int s, int x, int y) { PicBuf4_MouseDown(b, s, x, y); });
    connect(PicBuf4, &PicBuf::mouseUp, this, [this](int b, int s, int x, int y) { PicBuf4_MouseUp(b, s, x, y); });
}

// The auto-pan timer ticks only while auto-pan is on: at 1 ms a window would otherwise keep the
// processor awake for nothing.
void ture::Form_Load() {}

// May be called more than once: the timer is stopped each time, but closing_ lets the frame be
// told only on the first call. The property carries the same news to the window lists of the other
// pictures.
void ture::Form_Unload() {
    Timer1->stop();
    if (closing_) return;
    closing_ = true;
    setProperty("closing", true);
    if (frmMDI* f = frame()) f->pictureClosed(*this);
}

QSize ture::clientSize() const { return size(); }

// Sizes the window so that the area inside its border gets the wanted size. The border is measured
// as the difference of the current sizes: with an outer size of 408 x 330 and an inner one of 400
// x 300 it is 8 x 30, so a client of 640 x 480 needs an outer size of 648 x 510. Without a
// document window around it, the widget is resized directly.
void ture::setClientSize(QSize client) {
    const QSize wanted = client;
    QWidget* sub = parentWidget();
    if (auto* frameWindow = qobject_cast<QMdiSubWindow*>(sub)) {
        const QSize margins = frameWindow->size() - size();
        frameWindow->resize(wanted + margins);
    } else {
        resize(wanted);
    }
}

// Fits PicBuf1 to the new area according to the chosen fit. The area is kept at one pixel or more
// in each direction, so that a collapsed window does not give the control an empty rectangle.
void ture::resizeEvent(QResizeEvent* event) {
    FrameChild::resizeEvent(event);
    const QSize area(std::max(1, width()), std::max(1, height()));
    switch (fit) {
    case Fit::Stretch:
        PicBuf1->setScrollBars(0);
        PicBuf1->setGeometry(QRect(QPoint(0, 0), area));
        // The picture stays stretched to the area after every resize.
        PicBuf1->setStretch(true);
        break;
    case Fit::ResizeAfterZoom:
        // Nothing to do: in this fit the window follows the picture through afterZoom, and fitting
        // the picture to the window as well would work against it.
        break;
    case Fit::Normal:
        // While loading, loadState is "nk" and loadPicture sets the geometry itself; resizes that
        // it causes must not change it in between.
        if (loadState == "ok") {
            PicBuf1->setAutoSize(false);
            PicBuf1->setGeometry(QRect(QPoint(0, 0), area));
            if (scrollBarsOn) {
                PicBuf1->setStretch(false);
                PicBuf1->setScrollBars(3);
            }
        }
        break;
    }
}

// Called when a picture is ready, so that the picture is in view; mnuOpen_Click brings the main
// window back.
void ture::hideMainWindow() {
    if (MainFrame* main = forms().mainFrame()) main->window().hide();
}

void ture::loadPicture(const std::string& name, const std::string& ext) {
    // Declared first so that it is destroyed last: held closes are released only when the whole
    // load, error handling included, is finished.
    const HoldCloses holding;
    // Each step runs under the same rule: an error other than a bad file name is passed over and
    // the next step still runs, while a bad file name leaves the steps and ends the load at the
    // catch below.
    const auto step = [](auto&& statement) { basic::ignoreAllBut(dos::errBadFileNameOrNumber, statement); };
    std::string colourMode;
    try {
        step([&] {
            colourMode = forms().app().settings.colourMode;
            PicBuf1->setAutoSize(true);
            PicBuf1->setStretch(true);
            PicBuf1->setScrollBars(0);
            // Set before anything can trigger a resize, so resizeEvent leaves the geometry alone
            // until "ok" is set near the end.
            loadState = "nk";
            setWindowTitle(QString::fromStdString("Decompressing " + name + "..."));
        });
        bool unreadable = false;
        {
            Hourglass busy;
            // Let the caption and the hourglass show before a long decode.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
                const std::string kind = toLower(ext);
                // The extension chooses the reader: bmx is an archive to unpack, the next six go
                // to GVBox1, and everything else goes to the ordinary reader on the worker thread.
                if (kind == "bmx") {
                    loadCompressedBitmap(name);
                } else if (kind == "cut" || kind == "img" || kind == "lbm" || kind == "mac" || kind == "msp" || kind == "pic") {
                    GVBox1->setFileName(QString::fromStdString(name));
                    GVBox1->load();
                    PicBuf1->setPicture(GVBox1->picture());
                } else {
                    loadResponsive(*PicBuf1, name);
                }
            }) || (unreadable = true);
        }
        // The message comes after the block has ended, so the ordinary cursor is back when the
        // user has to answer. The steps below run even then, and the window is still shown.
        if (unreadable) basic::MsgBox("   " + name + texts::cannotRead);
        // Records the size in pixels at which the picture is shown unzoomed; the sizing step below
        // reads it.
        step([&] { Picture3->resize(PicBuf1->pictureWidth(), PicBuf1->pictureHeight()); });
        step([&] {
            // Only true-colour pictures are reduced, and only when the colour setting is "2";
            // pictures with fewer bits stay as they are.
            if (PicBuf1->bitsPerPixel() == 24 && colourMode == "2") {
                setWindowTitle(QString::fromStdString("Converting " + name + " to 256 color..."));
                Hourglass busy;
                // The worker changes this local picture while PicBuf1 can go on painting its own.
                // The reference captured below stays valid because whileResponsive does not return
                // before the work has ended.
                imaging::Picture reduced = PicBuf1->picture();
                whileResponsive([&reduced] { imaging::reduceColours(reduced, 256, true); });
                PicBuf1->setPicture(std::move(reduced));
            }
        });
        step([&] {
            // Replaces the progress text with the file name. This must hold the plain name from
            // here on, since other commands take the name and the extension from the title.
            setWindowTitle(QString::fromStdString(name));
            PicBuf1->setZoom(10, 10);
            // A picture that could not be read may measure 0 x 0; at least one pixel each way
            // keeps the resizes valid.
            const QSize measured = Picture3->size().expandedTo(QSize(1, 1));
            PicBuf1->resize(measured);
            setClientSize(measured);
            if (QWidget* sub = parentWidget(); sub && frame()) {
                const int screenWidth = frame()->mdiArea()->viewport()->width();
                // Centres the window across the frame and puts it at the top: 1000 pixels of space
                // and a window 640 wide give a left edge of 180. A window wider than the frame
                // starts at 0, so its left side stays reachable.
                sub->move(std::max(0, (screenWidth - sub->width()) / 2), 0);
            }
        });
        step([&] {
            PicBuf1->show();
            // The automatic sizing used for measuring is switched off before the scroll bars come
            // on, because from now on the window decides the size of the view and not the picture.
            PicBuf1->setAutoSize(false);
            PicBuf1->setStretch(false);
            PicBuf1->setScrollBars(3);
            // From here on resizeEvent may fit the view to the window. It is set before show(), so
            // that resizes caused by showing already count.
            loadState = "ok";
            origin = "main";
            hideMainWindow();
            show();
            if (QWidget* sub = parentWidget()) sub->show();
        });
        step([&] {
            QWidget* sub = parentWidget();
            if (sub && frame() && sub->height() > frame()->mdiArea()->viewport()->height())
                PicBuf1->resize(PicBuf1->width() + ui::toPixels(QSize(10, 0)).width(), PicBuf1->height());
        });
    } catch (const dos::BasicError&) {
        // Error 52 ends the open.
    }
}

// A compressed bitmap x.bmx holds x.bmp: every member is unpacked into the current directory,
// the bitmap is loaded from there and deleted again. The bitmap is taken from the current
// directory, where it was unpacked, also when the archive's name has a directory part; and a
// bitmap of that name that was there before is set aside meanwhile and put back afterwards
// (SetAside), so opening the archive never costs the user a file.
void ture::loadCompressedBitmap(const std::string& name) {
    // Cuts at the last backslash or colon, so both "C:\PICS\sun.bmx" and "A:sun.bmx" give
    // "sun.bmx". Replacing the final letter then gives "sun.bmp", the member to load.
    const std::size_t cut = name.find_last_of("\\:");
    const std::string plain = cut == std::string::npos ? name : name.substr(cut + 1);
    const std::string bitmap = plain.substr(0, plain.size() - 1) + "p";
    // Must exist before unpacking, which would otherwise overwrite a file of that name, and must
    // outlive the load, since its destructor deletes the unpacked bitmap.
    const SetAside kept(bitmap);
    ExtractZipFiles(name, "*.*", dos::curDir(), 0, 0);
    // The bare name is used here, so it resolves to the current directory that ExtractZipFiles was
    // given.
    loadResponsive(*PicBuf1, bitmap);
}

// Opening starts from the main window, where files are chosen, so the command only brings that
// window back.
void ture::mnuOpen_Click() {
    if (MainFrame* main = forms().mainFrame()) main->window().show();
}

// Goes through closeEvent, so leaving by the menu and by the close box takes the same path.
void ture::mnuExit_Click() { close(); }

// The event is refused so that Qt does not close the widget by itself; the frame removes it
// instead. Form_Unload runs first to stop the timer and report the closing. removeDocument comes
// last, and nothing here uses the window after it.
void ture::closeEvent(QCloseEvent* event) {
    event->ignore();
    basic::resumeNext([&] {
        if (MainFrame* main = forms().mainFrame()) main->browser().deselectRows(30);
    });
    Form_Unload();
    if (frmMDI* f = frame()) f->removeDocument(this);
}

// --- the information panel -------------------------------------------------------------------

void ture::mnuInfo_Click() {
    // One command both opens and closes the panel. The values are read anew at each opening, so
    // they match the picture after a rotation or a reduction of colours.
    if (Picture2->isVisible()) {
        Picture2->hide();
        return;
    }
    showInfo();
}

// Fills the panel from the picture and from the title. The dimensions are given as height x width,
// the same order as the label of the rubber band.
void ture::showInfo() {
    InfoValue[0]->setText(QString::number(PicBuf1->pictureHeight()) + " x " + QString::number(PicBuf1->pictureWidth()));
    static const std::pair<const char*, const char*> names[] = {{"tif", "TIFF"}, {"tga", "Targa"}, {"bmp", "Bitmap"}, {"gif", "GIF"},
                                                                {"dib", "DIB"},  {"pcx", "PCX"},   {"jpg", "JPEG"}};
    const std::string caption = windowTitle().toStdString();
    QString format;
    for (const auto& [ext, text] : names)
        if (toLower(lastThree(caption)) == ext) format = QLatin1String(text);
    InfoValue[1]->setText(format);
    InfoValue[2]->setText(QString::number(PicBuf1->bitsPerPixel()));
    InfoValue[3]->setText(QString());
    // Stays in place when no file of the title's name can be measured, as with a picture pasted
    // into a new window.
    QString size = QStringLiteral("not saved");
    basic::resumeNext([&] {
        const std::filesystem::path host = dos::locate(caption).host;
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(host, ec);
        // Groups the digits in threes, so 1234567 bytes read as 1,234,567.
        if (!ec) size = QString::fromStdString(basic::Format(static_cast<double>(bytes), "###,###,###"));
    });
    InfoValue[4]->setText(size);
    Picture2->show();
    Picture2->raise();
}

// Takes mouse presses on the information panel or on a direct child of it. They are swallowed by
// returning true, and all other events go on to the base class.
bool ture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == Picture2 || watched->parent() == Picture2)) {
        if (watched == InfoCaption[3]) {
            InfoValue[3]->setText(QString::fromStdString(basic::Format(static_cast<double>(PicBuf1->colors()), "###,###,###,###")));
        } else {
            Picture2->hide();
        }
        return true;
    }
    return FrameChild::eventFilter(watched, event);
}

// --- scroll bars, auto-pan, slide show -------------------------------------------------------

void ture::mnuScrollbars_Click() {
    QAction* item = menus_->action(QStringLiteral("mnuScrollbars"));
    if (!scrollBarsOn) {
        // Automatic sizing and stretching are switched off before the scroll bars go on, so that
        // the picture can be larger than its view and there is something to scroll.
        PicBuf1->setAutoSize(false);
        PicBuf1->setStretch(false);
        PicBuf1->setScrollBars(3);
        scrollBarsOn = true;
    } else {
        PicBuf1->setScrollBars(0);
        scrollBarsOn = false;
    }
    item->setChecked(scrollBarsOn);
    // Changing the scroll bars changes the view, so the stored pan offset is applied again.
    basic::resumeNext([&] { reposition(); });
}

// Starting auto-pan takes the scroll bars away and clears their tick, so that the timer alone
// moves the view. Stopping it does not bring them back; the user does that from the menu.
void ture::mnuAutoPan_Click() {
    if (!autoPanOn) {
        autoPanOn = true;
        PicBuf1->setScrollBars(0);
        scrollBarsOn = false;
        menus_->action(QStringLiteral("mnuScrollbars"))->setChecked(false);
        Timer1->start();
    } else {
        autoPanOn = false;
        Timer1->stop();
    }
    menus_->action(QStringLiteral("mnuAutoPan"))->setChecked(autoPanOn);
}

// Makes the two checkable items behave as one choice. The other axis keeps its offset, so a change
// of direction carries on from the present position.
void ture::mnuDirection_Click(int index) {
    autoPanDirection = index == 0 ? Direction::UpDown : Direction::LeftRight;
    for (int i = 0; i < 2; ++i) menus_->action(arrayName("mnuDirection", i))->setChecked(i == index);
}

void ture::mnuSpeed_Click(int index) {
    // Qt applies a new interval to a running timer at once, so the speed can be changed during a
    // pan.
    Timer1->setInterval(kSpeed[index][0]);
    autoPanStep = kSpeed[index][1];
    for (int i = 0; i < 9; ++i) menus_->action(arrayName("mnuSpeed", i))->setChecked(i == index);
}

// This only flips the frame's shared flag and shows its new state; without a frame the command
// does nothing.
void ture::mnuSlideshow_Click() {
    frmMDI* f = frame();
    if (!f) return;
    f->slideShowOn = !f->slideShowOn;
    menus_->action(QStringLiteral("mnuSlideshow"))->setChecked(f->slideShowOn);
}

void ture::mnuSlideSpeed_Click(int index) {
    // This is the frame's Timer1, which paces the slide show, not this window's timer of the same
    // name for auto-pan.
    if (frmMDI* f = frame()) f->Timer1->setInterval(kSlide[index]);
    for (int i = 0; i < 9; ++i) menus_->action(arrayName("mnuSlideSpeed", i))->setChecked(i == index);
}

// One auto-pan step: it moves the offset along the chosen axis and turns round at the ends.
// Picture 1000 high, view 400, zoom 10/10 and step 5: the offset reaches 600 after 120 ticks from
// 0, the direction flips, and the next tick goes back to 595.
void ture::Timer1_Timer() {
    if (!autoPanOn) return;
    basic::resumeNext([&] {
        const bool upDown = autoPanDirection == Direction::UpDown;
        long long offset = upDown ? panTop : panLeft;
        if (autoPanForward) {
            offset += autoPanStep;
            const long long view = upDown ? PicBuf1->height() : PicBuf1->width();
            const long long picture = upDown ? PicBuf1->pictureHeight() : PicBuf1->pictureWidth();
            // Multiplying before dividing keeps the precision, and the long long operands leave
            // room for large pictures at high zoom.
            const long long zoomed = picture * PicBuf1->zoomNumerator() / PicBuf1->zoomDenominator();
            // The offset counts unzoomed picture pixels, so it is scaled before it is compared
            // with the hidden part. If the picture is smaller than the view, that part is negative
            // and the direction flips at once: the offset goes 0, 5, 0, 5.
            if (static_cast<double>(offset) * PicBuf1->zoom() >= static_cast<double>(zoomed - view)) autoPanForward = false;
        } else {
            offset -= autoPanStep;
            if (offset <= 0) autoPanForward = true;
        }
        if (upDown) {
            // The new offset is stored only after ikrepos has returned, so an error leaves panTop
            // at the last position that was shown.
            ikrepos(*PicBuf1, static_cast<double>(panLeft), static_cast<double>(offset), 0, 0);
            panTop = offset;
        } else {
            ikrepos(*PicBuf1, static_cast<double>(offset), static_cast<double>(panTop), 0, 0);
            panLeft = offset;
        }
    });
}

// --- zoom, fit, pan --------------------------------------------------------------------------

void ture::reposition() {
    // Applies the stored offset again after something has changed the view without moving it.
    ikrepos(*PicBuf1, static_cast<double>(panLeft), static_cast<double>(panTop), 0, 0);
}

// Acts only in the fit where the window follows the picture. Automatic sizing gives PicBuf1 the
// size of the zoomed picture, and the window then takes that size, so the order of these calls
// matters.
void ture::afterZoom() {
    if (fit != Fit::ResizeAfterZoom) return;
    PicBuf1->setScrollBars(0);
    PicBuf1->setAutoSize(true);
    PicBuf1->setStretch(true);
    setClientSize(PicBuf1->size());
}

void ture::mnuZoomIn_Click() {
    try {
        // One more in the numerator: from 10/10 the zoom goes to 11/10, then 12/10, so each step
        // adds a tenth of the normal size. An error from setZoom means the limit is reached and
        // becomes a message.
        PicBuf1->setZoom(PicBuf1->zoomNumerator() + 1, PicBuf1->zoomDenominator());
    } catch (const dos::BasicError&) {
        basic::MsgBox(" Cannot enlarge any further", basic::kOkOnly, "");
    }
    afterZoom();
    basic::resumeNext([&] { reposition(); });
}

void ture::mnuZoomOut_Click() {
    try {
        // One more in the denominator, so steps get smaller the further out: 10/10, 10/11 (about
        // 91%), 10/12 (about 83%). After one step in, this gives 11/11, which is the normal size
        // again, although the next step in is then only 12/11.
        PicBuf1->setZoom(PicBuf1->zoomNumerator(), PicBuf1->zoomDenominator() + 1);
    } catch (const dos::BasicError&) {
        basic::MsgBox(" Cannot shrink any further", basic::kOkOnly, "");
    }
    afterZoom();
    basic::resumeNext([&] { reposition(); });
}

void ture::mnuZoom_Click(int index) {
    // In this fit the picture fills the window whatever the zoom is, so the fixed zoom choices are
    // refused with an explanation.
    if (fit == Fit::Stretch) {
        basic::MsgBox(texts::zoomInStretch, basic::kOkOnly, "Return to normal");
        return;
    }
    try {
        // The table stores the denominator first, so the numerator is index 1.
        PicBuf1->setZoom(kZoom[index][1], kZoom[index][0]);
    } catch (const dos::BasicError&) {
        basic::MsgBox("  Image cannot be displayed", basic::kOkOnly, "");
    }
    afterZoom();
}

void ture::mnuFit_Click(int index) {
    // The index is cast straight to the enumeration, so the order of the mnuFit items and of the
    // Fit values must stay the same.
    fit = static_cast<Fit>(index);
    for (int i = 0; i < 3; ++i) menus_->action(arrayName("mnuFit", i))->setChecked(i == index);
    PicBuf1->setScrollBars(0);
    switch (fit) {
    case Fit::Stretch:
        PicBuf1->setAutoSize(false);
        PicBuf1->setStretch(true);
        // Fills the window straight away; later resizes are handled by resizeEvent.
        PicBuf1->setGeometry(QRect(QPoint(0, 0), clientSize()));
        break;
    case Fit::ResizeAfterZoom:
        PicBuf1->setAutoSize(false);
        PicBuf1->setStretch(false);
        break;
    case Fit::Normal:
        // Returning to the normal fit also drops any zoom, back to 10/10.
        basic::resumeNext([&] { PicBuf1->setZoom(10, 10); });
        PicBuf1->setAutoSize(true);
        PicBuf1->setStretch(true);
        break;
    }
}

void ture::panBy(long long dx, long long dy) {
    basic::resumeNext([&] {
        // The new position is tried first and stored only if ikrepos accepts it, so after an error
        // panLeft and panTop still describe what is on the screen.
        const long long left = panLeft + dx, top = panTop + dy;
        ikrepos(*PicBuf1, static_cast<double>(left), static_cast<double>(top), 0, 0);
        panLeft = left;
        panTop = top;
    });
}

void ture::mnuPanStep_Click(int index) { panBy(kPanStep[index][0], kPanStep[index][1]); }

void ture::mnuPan_Click(int index) {
    // A stretched picture is visible as a whole, so there is nothing to pan to.
    if (fit == Fit::Stretch) {
        basic::MsgBox(texts::panInStretch, basic::kOkOnly, "Return to normal");
        return;
    }
    panBy(kPan[index][0], kPan[index][1]);
}

// --- the prompt panel ------------------------------------------------------------------------

void ture::showPrompt(const QString& caption, const QString& text) {
    // The caption is more than a label: Command1_Click reads its first two letters, "Sa", "Sh",
    // "Se" or "An", to pick the action. A new or reworded caption must keep them distinct and
    // matching.
    Label2->setText(caption);
    Text1->setText(text);
    Picture1->show();
    // The panel shares its parent with PicBuf1, so it is lifted above the picture before it gets
    // the focus.
    Picture1->raise();
    Text1->setFocus();
}

// Serves both the prompt panel and the floating clip. The focus is moved only if it lies in the
// control being hidden or in one of its children, such as Text1; anywhere else it is left alone.
void ture::hideKeepingKeys(QWidget* going) {
    // The keys go back to the picture: a hidden control left as the window's focus would take
    // them with it, and the window's shortcuts would stop when it next comes to the front.
    if (QWidget* focused = focusWidget(); focused && (focused == going || going->isAncestorOf(focused))) PicBuf1->setFocus();
    going->hide();
}

void ture::hidePrompt() { hideKeepingKeys(Picture1); }

// The "no" button drops the typed text without acting on it.
void ture::Command2_Click() { hidePrompt(); }

void ture::mnuSaveAs_Click(int index) {
    // The caption's characters, not its bytes, and every letter in lower case ("Été" too).
    const QString caption = windowTitle();
    // Keeps everything up to and including the dot and adds the new extension: "Photo.BMP" with
    // item 3 gives "photo.gif". A caption shorter than three characters leaves only the extension.
    const QString base = caption.size() >= 3 ? caption.left(caption.size() - 3).toLower() : QString();
    showPrompt(QStringLiteral("Save as..."), base + QLatin1String(kSaveExt[index]));
}

void ture::mnuAboutBmx_Click() {
    basic::MsgBox(texts::aboutBmx1);
    basic::MsgBox(texts::aboutBmx2);
}

void ture::mnuShrink_Click() {
    basic::MsgBox(texts::shrinkWarning);
    // The caption starts with "Sh", which leads the OK button to shrinkBy. The number is the share
    // to take away, not the share to keep.
    showPrompt(QStringLiteral("Shrink by what%"), QStringLiteral("25"));
}

void ture::mnuPrint_Click() {
    basic::MsgBox(texts::printReminder);
    // Starts with "Se", which leads the OK button to printAt with the typed number as the
    // resolution.
    showPrompt(QStringLiteral("Set DPI at.."), QStringLiteral("300"));
}

// Carries out the command whose prompt is open, chosen by the caption's first two letters. Numbers
// are read with Val, where text that does not start with a number counts as 0 and so falls outside
// the accepted ranges.
void ture::Command1_Click() {
    const std::string kind = Label2->text().left(2).toStdString();
    const std::string input = Text1->text().toStdString();
    try {
        if (kind == "Sa") {
            {
                // Writing a large picture (and reducing its colours for GIF) takes a moment.
                Hourglass busy;
                savePicture(input);
            }
            // The panel would still show the format and size of the old file name, so it is
            // hidden; the next opening reads them again.
            Picture2->hide();
            hidePrompt();
            // Reached only when the save did not throw, so the title changes only to a name that
            // was really stored.
            setWindowTitle(QString::fromStdString(input));
        } else if (kind == "An") {
            const double angle = basic::Val(input);
            // 0 and 360 degrees would change nothing; such input, or no number at all, closes the
            // prompt without a message.
            if (angle < 1 || angle > 359) {
                hidePrompt();
                return;
            }
            {
                Hourglass busy;
                ikrotate(*PicBuf1, angle, 0);
            }
            hidePrompt();
        } else if (kind == "Se") {
            const double resolution = basic::Val(input);
            // The prompt goes away before the printing starts, and a resolution below 100 then
            // ends the command quietly.
            hidePrompt();
            if (resolution < 100) return;
            Hourglass busy;
            printAt(resolution);
        } else if (kind == "Sh") {
            const double amount = basic::Val(input);
            // Both limits are excluded, so 10 and 90 themselves are refused. The prompt stays open
            // so that the number can be corrected.
            if (!(amount > 10 && amount < 90)) {
                basic::MsgBox(" Invalid amount, must be a number between 10 and 90.");
                return;
            }
            shrinkBy(amount);
            // The picture no longer matches its file, so it gets a new name with the old
            // extension: "photo.JPG" becomes "shrank.jpg". A later save prompt then does not
            // suggest the original file.
            setWindowTitle(QString::fromStdString("shrank." + toLower(lastThree(windowTitle().toStdString()))));
            hidePrompt();
        }
    } catch (const dos::BasicError&) {
        basic::MsgBox(texts::printerStopped);
        hidePrompt();
    }
}

// Stores the picture under the typed name, with the last three characters as its format. Errors go
// on to Command1_Click, which then leaves the title unchanged.
void ture::savePicture(const std::string& input) {
    const std::string ext = lastThree(input);
    // A format that holds at most 256 colours refuses the picture first: reduce and store again.
    const auto store = [&](PicBuf& buffer) {
        try {
            ikStore(buffer);
        } catch (const imaging::KitError& e) {
            // Only the refusal over the number of colours is handled by a second attempt; any
            // other error goes to the caller. The reduction changes the buffer itself, so the
            // picture on the screen has at most 256 colours afterwards.
            if (e.number() != imaging::kitNeeds256Colours) throw;
            ikReduceColors(buffer, 256, 1, 0, 0);
            ikStore(buffer);
        }
    };
    if (ext == "jpg" || ext == "JPG") {
        // JPEG discards detail to save space; the quality must be set before the store that uses
        // it.
        PicBuf1->setJpegQuality(85);
        PicBuf1->setFileName(QString::fromStdString(input));
        store(*PicBuf1);
    } else if (ext == "bmx") {
        // The temporary bitmap goes into the archive under its own name and is deleted again; a
        // bitmap of that name that the user has stays as it was.
        const std::string temporary = input.substr(0, input.size() - 1) + "p";
        // Has to stay in scope until the bitmap is in the archive, because leaving the block
        // deletes it and puts the user's file back.
        const SetAside kept(temporary);
        PicBuf1->setFileName(QString::fromStdString(temporary));
        store(*PicBuf1);
        AddFileToZip(input, temporary, 0, 0, 0, 0, "");
    } else {
        PicBuf1->setFileName(QString::fromStdString(input));
        store(*PicBuf1);
    }
}

void ture::shrinkBy(double amount) {
    Hourglass busy;
    try {
        // The share that remains: 25% off leaves 0.75, so 800 x 600 becomes 600 x 450. Fractions
        // are cut off, so a width of 333 gives 249.
        const double f = 1 - amount / 100;
        ikinit(*PicBuf2, PicBuf1->bitsPerPixel(), static_cast<int>(PicBuf1->pictureWidth() * f),
               static_cast<int>(PicBuf1->pictureHeight() * f), 0);
        // With stretching on, the copy is scaled to the size that ikinit has just given the work
        // buffer, and that is what does the shrinking.
        PicBuf2->setStretch(true);
        ikassign(*PicBuf2, false, *PicBuf1, false);
        // The copy back takes the work buffer's size, whatever the picture area's stretch.
        const bool stretched = PicBuf1->stretch();
        PicBuf1->setStretch(false);
        ikassign(*PicBuf1, false, *PicBuf2, false);
        PicBuf1->setStretch(stretched);
    } catch (const dos::BasicError&) {
        basic::MsgBox(texts::resizeError);
    }
}

void ture::printAt(double resolution) {
    // The page is 8 inches wide at the resolution, in printer pixels: a resolution whose page
    // has more pixels than a printer counts is an invalid one (the printer's message).
    const double width = resolution * 8;
    // The height follows from the picture's proportions: at 300 the width is 2400, and an 800 x
    // 600 picture gets 1800. The divisor is kept at 1 or more, so an empty picture does not divide
    // by zero.
    const double height = width * PicBuf1->pictureHeight() / std::max(1, PicBuf1->pictureWidth());
    constexpr double kMostPixels = 1 << 30;
    // Written as "not within the limit" so that a result that is not a number is refused as well.
    // It also guarantees that the casts to int further down fit.
    if (!(width <= kMostPixels && height <= kMostPixels)) throw dos::BasicError(dos::errDeviceUnavailable);
    QPrinter printer(QPrinter::HighResolution);
    // The hook has priority, then an installed printer; the PDF is used only when neither exists.
    if (preparePrinter) {
        preparePrinter(printer);
    } else if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this system: the page goes to a PDF beside the picture.
        const std::string caption = windowTitle().toStdString();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The extension is added to the whole title, so "photo.bmp" prints to "photo.bmp.pdf" and
        // the picture file is not touched.
        printer.setOutputFileName(QString::fromStdString(dos::locate(caption + ".pdf").host.string()));
    }
    printer.setResolution(static_cast<int>(resolution));
    // A page printed into a file is written under a temporary name beside it and renamed into
    // place once whole, so a failed print leaves a file of that name as it was.
    const std::filesystem::path target = printer.outputFileName().toStdString();
    std::filesystem::path partial;
    if (!target.empty()) {
        partial = target;
        // The temporary file is in the target's own directory, which keeps the final step a plain
        // rename, and the process id keeps two running copies apart.
        partial += ".kvml-printing-" + std::to_string(QCoreApplication::applicationPid());
        printer.setOutputFileName(QString::fromStdString(partial.string()));
    }
    // Used on each failing path once the output name is set. Its own errors are ignored, so that
    // the first error is the one reported.
    const auto dropPartial = [&partial] {
        std::error_code ignored;
        if (!partial.empty()) std::filesystem::remove(partial, ignored);
    };
    // Declared after the printer so that it is destroyed before it; a painter must not outlive the
    // device it paints on.
    QPainter page;
    try {
        if (!page.begin(&printer)) throw dos::BasicError(dos::errDeviceUnavailable);
        // The rectangle is set before setHdc, since it says where on the page the picture goes.
        PicBuf1->setPrintRect(QRect(5, 5, static_cast<int>(width), static_cast<int>(height)));
        PicBuf1->setHdc(page);
        // The output is complete only after end(), so its result is checked before the file takes
        // its final name.
        if (!page.end()) throw dos::BasicError(dos::errDeviceUnavailable);
    } catch (...) {
        // The painter is ended first so that the file is no longer being written when it is
        // removed.
        if (page.isActive()) page.end();
        dropPartial();
        throw;
    }
    if (!partial.empty()) {
        std::error_code ec;
        // Replaces an earlier file of that name in one step; if that fails, the temporary file is
        // removed and the error reported.
        std::filesystem::rename(partial, target, ec);
        if (ec) {
            dropPartial();
            throw dos::BasicError(dos::errPathFileAccess);
        }
    }
}

void ture::mnuAdjust_Click(int index) {
    // Needs a number from the user first, so it only opens the prompt; Command1_Click does the
    // rotation later, since the caption starts with "An".
    if (index == 3) {
        basic::MsgBox(texts::rotateAnyAngle, basic::kOkOnly, "Where'd I put my protractor?");
        showPrompt(QStringLiteral("Angle (1-359)"), QString());
        return;
    }
    // Each of these goes over every pixel: a moment on a large photograph.
    Hourglass busy;
    basic::resumeNext([&] {
        // Mirrors and rotation come first, then gamma, brightness and contrast. The two gamma
        // factors, 1.2 and 1/1.2, are reciprocals. Brightness moves the first value by 0.1 from
        // 0.5 and contrast the second, while the other value stays at 0.5.
        switch (index) {
        case 0: ikMirror(*PicBuf1, 1, 0); break;
        case 1: ikMirror(*PicBuf1, 0, 1); break;
        case 2: ikrotate(*PicBuf1, 90, 0); break;
        case 4: ikgamma(*PicBuf1, kGammaStep); break;
        case 5: ikgamma(*PicBuf1, 1 / kGammaStep); break;
        case 6: ikbrightcont(*PicBuf1, 0.6, 0.5); break;
        case 7: ikbrightcont(*PicBuf1, 0.4, 0.5); break;
        case 8: ikbrightcont(*PicBuf1, 0.5, 0.6); break;
        case 9: ikbrightcont(*PicBuf1, 0.5, 0.4); break;
        }
        // Tone changes keep the picture's layout, so the view is put back at the stored offset;
        // after a flip or a rotation that offset would point to a different part.
        if (index >= 4) reposition();
    });
}

// --- the clipboard and the floating clip -----------------------------------------------------

void ture::mnuCopy_Click() {
    try {
        PicBuf1->copy();
    } catch (const dos::BasicError&) {
        basic::MsgBox("   Cannot communicate with clipboard.");
    }
}

void ture::mnuCopySelected_Click() {
    try {
        // Copies the part set by setSelection at the end of a rubber band; the menu item is
        // enabled only after one has been drawn.
        PicBuf1->copySelection();
    } catch (const dos::BasicError&) {
        basic::MsgBox("   Cannot communicate with clipboard.");
    }
}

// Opens a second picture window, fills it from the clipboard and prepares it as loadPicture does
// for a file. Members with the prefix picture belong to the new window; the bare ones belong to
// this window.
void ture::mnuPasteNew_Click() {
    frmMDI* f = frame();
    if (!f) return;
    ++f->openPictures;
    ture& picture = f->newPicture();
    picture.windowNumber = f->takeSlot();
    // A pasted picture has no file, so it is named "new." plus this window's extension, "new.jpg"
    // for instance. The save prompt and the information panel then have a format to start from.
    const std::string caption = "new." + toLower(lastThree(windowTitle().toStdString()));
    picture.setWindowTitle(QString::fromStdString(caption));
    picture.setClientSize(PicBuf1->size());
    if (QWidget* sub = picture.parentWidget()) sub->move(sub->x(), 0);
    try {
        picture.PicBuf1->paste();
    } catch (const dos::BasicError&) {
        basic::MsgBox("   Cannot communicate with clipboard.");
        return;
    }
    // As in loadPicture, the hidden widget keeps the measured size for the resizes below.
    picture.Picture3->resize(picture.PicBuf1->pictureWidth(), picture.PicBuf1->pictureHeight());
    const std::string mode = forms().app().settings.colourMode;
    basic::resumeNext([&] {
        // Applies the same setting as loading does for "2", and in addition reduces to 32768
        // colours for "6". The reduction runs on this thread, so the windows do not repaint
        // meanwhile.
        if (picture.PicBuf1->bitsPerPixel() == 24 && mode == "2") {
            picture.setWindowTitle(QString::fromStdString("Converting " + caption + " to 256 color..."));
            ikReduceColors(*picture.PicBuf1, 256, 1, 0, 0);
            picture.setWindowTitle(QString::fromStdString(caption));
        } else if (picture.PicBuf1->bitsPerPixel() == 24 && mode == "6") {
            ikReduceColors(*picture.PicBuf1, 32768, 1, 0, 0);
        }
    });
    basic::resumeNext([&] { picture.PicBuf1->setZoom(10, 10); });
    picture.PicBuf1->resize(picture.Picture3->size());
    picture.setClientSize(picture.Picture3->size());
    picture.PicBuf1->setAutoSize(false);
    picture.PicBuf1->setStretch(false);
    picture.PicBuf1->setScrollBars(3);
    // Lets the new window's resizeEvent fit the view from now on, before the window is shown.
    picture.loadState = "ok";
    picture.origin = "main";
    hideMainWindow();
    picture.show();
    if (QWidget* sub = picture.parentWidget(); sub && sub->height() > f->mdiArea()->viewport()->height())
        picture.PicBuf1->resize(picture.PicBuf1->width() + 1, picture.PicBuf1->height());
}

void ture::setClipItemsEnabled(bool enabled) {
    // The indices are listed because the array has no item 3. Both ways of ending a clip, deleting
    // and embedding, switch them off again.
    for (int i : {0, 1, 2, 4, 5, 6}) menus_->action(arrayName("mnuClip", i))->setEnabled(enabled);
}

void ture::mnuPasteInternally_Click() {
    try {
        PicBuf4->paste();
    } catch (const dos::BasicError&) {
        basic::MsgBox("   Cannot communicate with clipboard.");
        return;
    }
    // One screen pixel for each pixel of the clip, placed in the upper left corner of the view. A
    // failed paste returns above and leaves the position, visibility and menu items as they were.
    PicBuf4->resize(PicBuf4->pictureWidth(), PicBuf4->pictureHeight());
    PicBuf4->move(0, 0);
    PicBuf4->show();
    PicBuf4->raise();
    setClipItemsEnabled(true);
}

// Works on the floating clip in PicBuf4; only the last case changes the picture below it.
void ture::mnuClip_Click(int index) {
    basic::resumeNext([&] {
        switch (index) {
        case 0: ikMirror(*PicBuf4, 1, 0); break;
        case 1: ikMirror(*PicBuf4, 0, 1); break;
        case 2:
            ikrotate(*PicBuf4, 90, 0);
            // A quarter turn swaps width and height, so a control of 200 x 100 becomes 100 x 200.
            // Without this, stretching would squeeze the turned clip into the old shape.
            PicBuf4->resize(PicBuf4->height(), PicBuf4->width());
            break;
        case 4: basic::MsgBox(texts::movingClip); break;
        case 5:
            // Only hides the clip; the next internal paste replaces its content.
            hideKeepingKeys(PicBuf4);
            setClipItemsEnabled(false);
            break;
        case 6: {
            PicBuf1->setPasteMode(1);
            // The clip's position is in view coordinates, so it is converted to picture
            // coordinates to land on the part of the picture that it covers.
            const QPoint at = PicBuf1->toPicture(PicBuf4->pos());
            PicBuf1->setTarget(QRect(at, PicBuf4->size()));
            // Has its own error guard so that the clip is hidden and its menu items disabled even
            // when the embedding fails.
            basic::resumeNext([&] { ikassign(*PicBuf1, true, *PicBuf4, false); });
            hideKeepingKeys(PicBuf4);
            setClipItemsEnabled(false);
            break;
        }
        }
    });
}

void ture::PicBuf4_MouseDown(int, int, int, int) {
    clipPress_ = QCursor::pos();
    // Outlines the clip with a margin on the left; 100 / 15 is an integer division and gives 6
    // pixels. The rectangle is kept because releasing the button has to draw exactly the same one.
    clipFocus_ = QRect(QPoint(PicBuf4->x() - 100 / 15, PicBuf4->y()), QPoint(PicBuf4->x() + PicBuf4->width(), PicBuf4->y() + PicBuf4->height()));
    PicBuf1->drawFocusRect(clipFocus_);
}

void ture::PicBuf4_MouseUp(int, int, int x, int y) {
    // Drawing the same outline a second time takes it away again, which is why the stored
    // rectangle is used and not the clip's present position.
    PicBuf1->drawFocusRect(clipFocus_);
    // Adds the release position to the clip's corner, so a clip at (50, 50) released at (30, 10)
    // moves to (80, 60).
    PicBuf4->move(PicBuf4->x() + x, PicBuf4->y() + y);
}

// --- the rubber band ----------------------------------------------------------------------------

void ture::PicBuf1_MouseDown(int button, int, int x, int y) {
    // Starts a new rubber band with the left button. The old selection is cleared and the old
    // outline, if one is still drawn, is removed by drawing it again at the same corners.
    if (button != 1) return;
    PicBuf1->setSelection(QRect());
    if (drawn_) PicBuf1->drawFocusRect(QRect(bandStart_, bandEnd_).normalized());
    drawn_ = false;
    dragging_ = true;
    // Both corners start at the same point, and drawn_ stays false until the pointer moves. That
    // is how PicBuf1_MouseUp tells a click from a drag.
    bandStart_ = bandEnd_ = QPoint(x, y);
    Label1->hide();
}

void ture::PicBuf1_MouseMove(int button, int, int x, int y) {
    // Here the buttons come as bits, so the left one is tested with a mask and may be held
    // together with others. Moves without a preceding press are ignored.
    if (!(button & 1) || !dragging_) return;
    if (frmMDI* f = frame(); f && f->mdiArea()->activeSubWindow() != parentWidget()) return;
    // Has to come before bandEnd_ changes, because the outline is only removed by drawing it with
    // the corners it had. The rectangle is normalised so that dragging up or to the left works
    // too.
    if (drawn_) PicBuf1->drawFocusRect(QRect(bandStart_, bandEnd_).normalized());
    bandEnd_ = QPoint(x, y);
    PicBuf1->drawFocusRect(QRect(bandStart_, bandEnd_).normalized());
    drawn_ = true;
    // Both corners are converted to picture coordinates, so the label gives the size in the
    // picture's own pixels whatever the zoom.
    const QPoint a = PicBuf1->toPicture(bandStart_), b = PicBuf1->toPicture(bandEnd_);
    Label1->setText(QString::number(std::abs(b.y() - a.y())) + " x " + QString::number(std::abs(b.x() - a.x())));
    Label1->adjustSize();
    Label1->move(x + 8, y + 8);
    Label1->show();
}

// Turns the finished band into a selection in picture coordinates and enables the command that
// copies it. The outline stays visible until the next press removes it.
void ture::PicBuf1_MouseUp(int button, int, int, int) {
    if (button != 1) return;
    dragging_ = false;
    QAction* copySelected = menus_->action(QStringLiteral("mnuCopySelected"));
    // A plain click: the press has already cleared the selection, so there is nothing to copy.
    if (!drawn_) {
        copySelected->setEnabled(false);
        return;
    }
    copySelected->setEnabled(true);
    const QPoint a = PicBuf1->toPicture(bandStart_), b = PicBuf1->toPicture(bandEnd_);
    // A band drawn upwards counts from its upper corner, as one drawn leftwards does.
    int left = std::min(a.x(), b.x());
    int width = std::abs(b.x() - a.x());
    int top = std::min(a.y(), b.y());
    int height = std::abs(b.y() - a.y());
    // A flat band still selects something. From (10, 20) to (60, 20) the width is 50 and the
    // height 0, so one row is taken. If left and top are equal, as for a band that stays at (0,
    // 0), the whole picture is selected.
    if (width <= 0 || height <= 0) {
        if (left == top) {
            left = top = 0;
            width = PicBuf1->pictureWidth();
            height = PicBuf1->pictureHeight();
        } else {
            if (width <= 0) width = 1;
            if (height <= 0) height = 1;
        }
    }
    PicBuf1->setSelection(QRect(left, top, width, height));
}

// --- the paint program ------------------------------------------------------------------------

void ture::mnuPbrush_Click() {
    // The store below writes under the buffer's file name, so the real name is kept and put back
    // once the temporary bitmap has been handed over.
    const QString remembered = PicBuf1->fileName();
    basic::resumeNext([&] {
        PicBuf1->setFileName(QStringLiteral("kvphoto.bmp"));
        ikStore(*PicBuf1);
    });
    std::string dir = dos::curDir();
    // A root such as "C:\" has three characters and already ends in a backslash; a longer path
    // such as "C:\PICS" needs one before the file name.
    if (dir.size() > 3) dir += "\\";
    basic::Shell("pbrush " + basic::ShellWord(dir + "kvphoto.bmp"), basic::WindowStyle::Normal);
    // The message box also serves as the waiting point: the bitmap is deleted right after it is
    // answered, so the paint program must have read the file by then.
    basic::MsgBox("   Don't click until AFTER Pbrush loads the picture but BEFORE you edit it.", basic::kOkOnly, "Important");
    PicBuf1->setFileName(remembered);
    removeDosFile("kvphoto.bmp");
}

}  // namespace kvml
