/*
 * Builds and runs the movie player document: load places a Form1 in the picture viewer's frame, or
 * returns the one already there, and play hands it a file. The menus, the speed frame and the loop
 * timer all act on the one movie control, MCIWnd1, through its commands and setters. Whenever the
 * file, the zoom or the picture's size changes, resizeToMovie fits the sub-window to it, and the
 * outer frame too when no picture is open. Unloading runs Form_Unload before the frame lets the
 * document go.
 */
#include "media/form1.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

#include "frame/document_frame.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "mci/mci_window.h"
#include "mci/session.h"
#include "ui/ss_frame.h"
#include "ui/twips.h"

namespace kvml {

namespace {

// The frame that holds the player: loaded when it is not.
DocumentFrame& documentFrame(Forms& forms) { return dynamic_cast<DocumentFrame&>(forms.load("frmMDI")); }

// Percentages for setZoom, in the order of the zoom items: item k uses entry k - 1, so item 4
// gives 75 and item 5, checked at the start, gives 100. A change here needs the same change in
// kMenus and in the loops from 1 to 9.
constexpr std::array<int, 9> kZooms{25, 33, 50, 75, 100, 150, 200, 250, 300};

// The result must match the names in kMenus letter for letter, as binding and checking go by name:
// 5 gives "mnuZoom(5)".
QString zoomItem(int k) { return QStringLiteral("mnuZoom(%1)").arg(k); }

// The menus, in order.
const ui::MenuSpec kMenus[] = {
    {ui::MenuKind::Menu, "mnuFile", nullptr, "&File"},
    {ui::MenuKind::Item, "mnuOpen", "mnuFile", "&Open"},
    {ui::MenuKind::Separator, nullptr, "mnuFile"},
    {ui::MenuKind::Item, "mnuBegin", "mnuFile", "&Begin", Qt::Key_F2},
    {ui::MenuKind::Item, "mnuStop", "mnuFile", "&Stop", Qt::Key_F3},
    {ui::MenuKind::Item, "mnuResume", "mnuFile", "&Unfreeze / resume", Qt::Key_F4},
    {ui::MenuKind::Separator, nullptr, "mnuFile"},
    {ui::MenuKind::Item, "mnuBack", "mnuFile", "Back 1 frame"},
    {ui::MenuKind::Item, "mnuAhead", "mnuFile", "Ahead 1 frame"},
    {ui::MenuKind::Check, "mnuLoop", "mnuFile", "Loop"},
    {ui::MenuKind::Separator, nullptr, "mnuFile"},
    {ui::MenuKind::Item, "mnuSpeed", "mnuFile", "&Speed"},
    {ui::MenuKind::Separator, nullptr, "mnuFile"},
    {ui::MenuKind::Item, "mnuExit", "mnuFile", "E&xit"},
    {ui::MenuKind::Menu, "mnuZoomMenu", nullptr, "&Zoom"},
    {ui::MenuKind::Check, "mnuZoom(1)", "mnuZoomMenu", "25% (1 to 4)"},
    {ui::MenuKind::Check, "mnuZoom(2)", "mnuZoomMenu", "33% (1 to 3)"},
    {ui::MenuKind::Check, "mnuZoom(3)", "mnuZoomMenu", "50% (1 to 2)"},
    {ui::MenuKind::Check, "mnuZoom(4)", "mnuZoomMenu", "75% (1 to 1.5)"},
    {ui::MenuKind::Check, "mnuZoom(5)", "mnuZoomMenu", "0% ( normal )", Qt::Key_Delete, true},
    {ui::MenuKind::Check, "mnuZoom(6)", "mnuZoomMenu", "+50%  (1.5 to 1)"},
    {ui::MenuKind::Check, "mnuZoom(7)", "mnuZoomMenu", "+100% (2 to 1)"},
    {ui::MenuKind::Check, "mnuZoom(8)", "mnuZoomMenu", "+150% (2.5 to 1)"},
    {ui::MenuKind::Check, "mnuZoom(9)", "mnuZoomMenu", "+200% (3 to 1)"},
    {ui::MenuKind::Menu, "mnuWin", nullptr, "&Win"},
    {ui::MenuKind::Item, "mnuMarlin", "mnuWin", "KV &Marlin", Qt::Key_F11},
};

// A point is 20 twips.
int toPoints(int pixels) { return pixels * ui::kTwipsPerPixel / 20; }

}  // namespace

// Both corrections work in whole numbers, so the fractions drop at each step. For 240 by 180
// points at 15 twips per pixel, W is 3975, d is 397, then 397 + 23 * 23 = 926, and the width is
// 4901; H is 3390, e is 67, then 67 + 22 * 22 = 551, and the height is 3941.
QSize playerWindowTwips(int w, int h, int tx, int ty) {
    const int W = 25 * tx + w * tx;
    int d = static_cast<int>(W * 0.1);
    d = d + (d / 17) * (d / 17);
    const int H = 80 * ty + (h - 34) * ty;
    int e = static_cast<int>(H * 0.02);
    e = e + (e / 3) * (e / 3);
    return {W + d, H + e};
}

Form1::Form1(Forms& forms) : FrameChild(forms, QStringLiteral("Form1"), QSize(4725, 2700)) {
    // A child widget does not paint its own background unless this is set, so the grey below would
    // not show.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menus live in a bar of their own that the frame shows while this window is active.
    bar_ = new QMenuBar(this);
    bar_->setObjectName(QStringLiteral("menuBar"));
    // Keeps the bar a widget inside the window, even on platforms that have one menu bar for the
    // whole screen.
    bar_->setNativeMenuBar(false);
    bar_->hide();
    MCIWnd1 = new mci::MciWindow(mci::DefaultSession(), this);
    MCIWnd1->setObjectName(QStringLiteral("MCIWnd1"));
    layout->addWidget(MCIWnd1, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);

    // The speed frame stays out of the layout, so it lies over the movie and takes no room from
    // it. It is hidden until mnuSpeed shows and raises it.
    Frame3D1 = new ui::SSFrame(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setCaption(QStringLiteral("Set Speed"));
    ui::place(Frame3D1, 120, 0, 2415, 1095);
    speedBar = new QScrollBar(Qt::Horizontal, Frame3D1);
    speedBar->setObjectName(QStringLiteral("speedBar"));
    speedBar->setRange(0, 9999);
    speedBar->setValue(1000);
    ui::place(speedBar, 240, 360, 1935, 240);
    speedOk = new QPushButton(QStringLiteral("ok"), Frame3D1);
    speedOk->setObjectName(QStringLiteral("speedOk"));
    ui::place(speedOk, 240, 720, 855, 285);
    speedCancel = new QPushButton(QStringLiteral("cancel"), Frame3D1);
    speedCancel->setObjectName(QStringLiteral("speedCancel"));
    ui::place(speedCancel, 1320, 720, 855, 285);
    Frame3D1->hide();
    connect(speedOk, &QPushButton::clicked, this, [this] {
        MCIWnd1->setSpeed(speedBar->value());
        Frame3D1->hide();
    });
    // Cancel leaves the bar where it was dragged, so the next showing starts from that value and
    // not from the speed in force.
    connect(speedCancel, &QPushButton::clicked, this, [this] { Frame3D1->hide(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    // Ticks from construction until Form_Unload; while no movie is open, Timer1_Timer returns
    // early.
    Timer1->start();

    // The picture's size became known or changed: the window follows, and the movie plays on.
    connect(MCIWnd1, &mci::MciWindow::sizeChanged, this, [this](int) {
        // Resizing comes first, so the movie goes on in a window that already fits. A "play"
        // without "from" continues at the current position.
        resizeToMovie();
        MCIWnd1->setCommand(QStringLiteral("play"));
    });
    buildMenus();
}

Form1::~Form1() = default;

void Form1::buildMenus() {
    menus_.build(bar_, kMenus);
    // The shortcuts work while this window (or a control in it) has the focus.
    for (QAction* action : bar_->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            // The bar is hidden at first and the focus is rarely in it, so each action with a
            // shortcut is also added to this widget. F2 then works from the movie or the speed
            // frame, but not from another document.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
    }
    auto showMain = [this] {
        if (MainFrame* main = forms().mainFrame()) {
            QWidget& window = reinterpret_cast<QWidget&>(main->window());
            window.show();
            window.raise();
            window.activateWindow();
        }
    };
    // mnuOpen opens no file itself: like mnuMarlin, it brings up the main window, where a file can
    // be chosen.
    menus_.bind(QStringLiteral("mnuOpen"), showMain);
    menus_.bind(QStringLiteral("mnuMarlin"), showMain);
    menus_.bind(QStringLiteral("mnuBegin"), [this] { MCIWnd1->setCommand(QStringLiteral("play from 0")); });
    menus_.bind(QStringLiteral("mnuStop"), [this] { MCIWnd1->setCommand(QStringLiteral("stop")); });
    menus_.bind(QStringLiteral("mnuResume"), [this] { MCIWnd1->setCommand(QStringLiteral("play")); });
    menus_.bind(QStringLiteral("mnuBack"), [this] { MCIWnd1->setPosition(MCIWnd1->position() - 1); });
    menus_.bind(QStringLiteral("mnuAhead"), [this] { MCIWnd1->setPosition(MCIWnd1->position() + 1); });
    menus_.bind(QStringLiteral("mnuLoop"), [this] {
        QAction* loop = menus_.action(QStringLiteral("mnuLoop"));
        // Timer1_Timer reads this check mark; no other field holds the loop state. Switching it
        // restarts the movie, both on and off.
        loop->setChecked(!loop->isChecked());
        MCIWnd1->setCommand(QStringLiteral("play from 0"));
    });
    menus_.bind(QStringLiteral("mnuSpeed"), [this] {
        Frame3D1->show();
        Frame3D1->raise();
    });
    menus_.bind(QStringLiteral("mnuExit"), [this] { unload(forms()); });
    for (int k = 1; k <= 9; ++k) menus_.bind(zoomItem(k), [this, k] { mnuZoom_Click(k); });

    // "&Win" lists the frame's windows after its own item; choosing one brings it forward.
    QMenu* win = menus_.menu(QStringLiteral("mnuWin"));
    // The list is rebuilt at each opening, so it needs no notice when documents come, go or change
    // their titles.
    connect(win, &QMenu::aboutToShow, this, [this, win] {
        const QList<QAction*> items = win->actions();
        // Starts at 1 to keep mnuMarlin; the old separator and window items go. Removing an action
        // does not delete it, hence deleteLater.
        for (qsizetype i = 1; i < items.size(); ++i) {
            win->removeAction(items[i]);
            items[i]->deleteLater();
        }
        // Uses find, not load: opening a menu must not bring up the frame.
        auto* frame = dynamic_cast<DocumentFrame*>(forms().find("frmMDI"));
        if (frame == nullptr) return;
        int n = 0;
        for (QWidget* document : frame->documents()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
            // Leaves out documents without a sub-window, those whose sub-window has left the area,
            // and those marked as closing. The numbers count listed windows, so they have no gaps.
            if (sub == nullptr || sub->mdiArea() == nullptr || document->property("closing").toBool()) continue;
            if (n == 0) win->addSeparator();
            QAction* item = win->addAction(QStringLiteral("&%1 %2").arg(++n).arg(document->windowTitle()));
            item->setCheckable(true);
            item->setChecked(sub == sub->mdiArea()->activeSubWindow());
            // With sub as the context object, the connection ends when the sub-window is
            // destroyed, and the captured pointer is not used after that.
            connect(item, &QAction::triggered, sub, [sub] { sub->mdiArea()->setActiveSubWindow(sub); });
        }
    });
}

Form1* Form1::find(Forms& forms) {
    auto* frame = dynamic_cast<DocumentFrame*>(forms.find("frmMDI"));
    if (frame == nullptr) return nullptr;
    for (QWidget* document : frame->documents())
        if (auto* player = qobject_cast<Form1*>(document)) return player;
    return nullptr;
}

Form1& Form1::load(Forms& forms) {
    if (Form1* player = find(forms)) return *player;
    // The cast is to a reference, so a "frmMDI" that is no DocumentFrame throws std::bad_cast
    // before a player is created.
    DocumentFrame& frame = documentFrame(forms);
    auto* player = new Form1(forms);
    // The player joins the frame before it loads and shows, because find looks through the frame's
    // documents and resizeToMovie sizes the parent sub-window.
    frame.addDocument(player);
    player->Form_Load();
    player->show();
    return *player;
}

void Form1::unload(Forms& forms) {
    Form1* player = find(forms);
    if (player == nullptr) return;
    player->Form_Unload();
    documentFrame(forms).removeDocument(player);
}

void Form1::Form_Unload() {
    // With the timer stopped, no later tick can restart the movie while the form still exists.
    Timer1->stop();
    MCIWnd1->setCommand(QStringLiteral("close"));
}

void Form1::play(const QString& file, const QString& caption) {
    // The file is set first, because resizeToMovie asks the movie control for its size, and the
    // movie starts last, in a window that fits.
    MCIWnd1->setFileName(file);
    setWindowTitle(caption);
    // The title goes to the form, where the "&Win" list reads it, and to the sub-window around it.
    // An empty caption clears both.
    if (QWidget* frame = parentWidget()) frame->setWindowTitle(caption);
    resizeToMovie();
    MCIWnd1->setCommand(QStringLiteral("play"));
}

void Form1::mnuZoom_Click(int k) {
    // Guards the index into kZooms and the item names; any other number changes nothing.
    if (k < 1 || k > 9) return;
    for (int each = 1; each <= 9; ++each) menus_.action(zoomItem(each))->setChecked(each == k);
    MCIWnd1->setZoom(kZooms[static_cast<std::size_t>(k - 1)]);
    resizeToMovie();
}

void Form1::resizeToMovie() {
    const int tx = ui::kTwipsPerPixel;
    const int ty = ui::kTwipsPerPixel;
    const QSize movie = MCIWnd1->sizeHint();
    // The sizes go from pixels to points to twips and back. With 15 twips per pixel, a movie of
    // 320 by 240 pixels is 240 by 180 points, which gives 4901 by 3941 twips, or 326 by 262
    // pixels.
    const QSize twips = playerWindowTwips(toPoints(movie.width()), toPoints(movie.height()), tx, ty);
    const QSize pixels(twips.width() / tx, twips.height() / ty);

    QWidget* window = parentWidget() != nullptr ? parentWidget() : this;  // the frame's sub-window
    // An earlier call may have left the window maximized, so it goes back to normal before it
    // takes a size.
    window->showNormal();
    window->resize(pixels);
    MCIWnd1->resize(movie);

    auto* frame = dynamic_cast<DocumentFrame*>(forms().find("frmMDI"));
    // With a picture open the frame keeps its size and place, and the player stays a normal
    // sub-window in it.
    if (frame == nullptr || frame->pictureCount() != 0) return;
    if (auto* frameWindow = dynamic_cast<QWidget*>(frame)) {
        frameWindow->showNormal();
        frameWindow->move(0, 0);
        // The extra 330 twips make the frame taller than the player: 3941 twips become 284 pixels
        // instead of 262.
        frameWindow->resize(pixels.width(), (twips.height() + 330) / ty);
    }
    window->showMaximized();
}

void Form1::Timer1_Timer() {
    if (!menus_.action(QStringLiteral("mnuLoop"))->isChecked() || !MCIWnd1->isOpen()) return;
    // A range is tested because a tick each second can miss an exact end: with a length of 100,
    // positions from 98 up restart the movie.
    if (MCIWnd1->position() > MCIWnd1->length() - 3) MCIWnd1->setCommand(QStringLiteral("play from 0"));
}

}  // namespace kvml
