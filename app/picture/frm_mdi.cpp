/*
 * Holds picture windows and other documents in one frame, lends its menu bar to the active one and
 * runs a timed slide show over the pictures. openPicture is the way in: it loads and shows the
 * frame, wraps a new ture in a QMdiSubWindow, numbers it and then loads the image. Numbers start
 * at 2 and map to slotFree_, which takeSlot, freeSlot and the timer share. A closing picture
 * leaves through pictureClosed, which hides the frame after the last one; unloading the frame
 * unloads its documents and shows the main window.
 */
#include "picture/frm_mdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

#include "art/art.h"
#include "basic/program_start.h"
#include "frame/forms.h"
#include "frame/frame_child.h"
#include "frame/main_frame.h"
#include "imaging/pic_buf.h"
#include "picture/ture.h"
#include "startup/application.h"
#include "ui/common_look.h"
#include "ui/menu_table.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {

using ui::MenuKind;

// The frame's menus: shown while no picture window is active. "Picture gallery", "Open &all"
// and "&Settings" are hidden; nothing shows them.
constexpr ui::MenuSpec kFrameMenus[] = {
    {MenuKind::Menu, "mnuFFile", nullptr, "&File"},
    {MenuKind::Item, "mnuFGallery", "mnuFFile", "Picture gallery", 0, false, false},
    {MenuKind::Item, "mnuFOpen", "mnuFFile", "&Open"},
    {MenuKind::Item, "mnuFOpenAll", "mnuFFile", "Open &all", 0, false, false},
    {MenuKind::Separator, nullptr, "mnuFFile"},
    {MenuKind::Item, "mnuFExit", "mnuFFile", "E&xit"},
    {MenuKind::Menu, "mnuFSettings", nullptr, "&Settings", 0, false, false},
    {MenuKind::Item, "mnuFToolbar", "mnuFSettings", "&Toolbar"},
    {MenuKind::Menu, "mnuFWindow", nullptr, "&Window"},
    {MenuKind::Item, "mnuFMarlin", "mnuFWindow", "KV &Marlin"},
    {MenuKind::BarItem, "mnuFTasks", nullptr, "&Tasks"},
    {MenuKind::Menu, "mnuFHelp", nullptr, "&Help"},
    {MenuKind::Item, "mnuFHelpItem", "mnuFHelp", "&Help for KV Marlin/Lumen", Qt::Key_F1},
};

}  // namespace

frmMDI::frmMDI(Forms& forms) : forms_(forms), menus_(std::make_unique<ui::MenuTable>()) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("KV Lumen"));
    ui::applyLook(this);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    menus_->build(menuBar(), kFrameMenus);
    menus_->bind(QStringLiteral("mnuFOpen"), [this] { mnuOpen_Click(); });
    menus_->bind(QStringLiteral("mnuFExit"), [this] { mnuExit_Click(); });
    // Same handler as Exit: unloading the frame is what brings the main window back.
    menus_->bind(QStringLiteral("mnuFMarlin"), [this] { mnuExit_Click(); });
    menus_->bind(QStringLiteral("mnuFTasks"), [this] { mnuTasks_Click(); });
    menus_->bind(QStringLiteral("mnuFHelpItem"), [this] { mnuHelp_Click(); });

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // As in a multiple-document window, the menu bar shows the active picture window's menus, and
    // the frame's own while no picture window is active.
    frameMenus_ = menuBar()->actions();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        showMenusOf(sub ? sub->widget() : nullptr);
    });

    // The tool bar: nothing shows it.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Without an explicit hide, a child made before its window is first shown would appear with
    // it.
    Picture1->hide();
    pbfglobal = new PicBuf(Picture1);
    pbfglobal->setObjectName(QStringLiteral("pbfglobal"));
    ui::place(pbfglobal, 960, 240, 495, 375);
    Label45 = new QLabel(Picture1);
    Label45->setObjectName(QStringLiteral("Label45"));
    Timer1 = new QTimer(Picture1);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Runs from the start, hidden parent or not; Timer1_Timer returns at once while slideShowOn is
    // false.
    Timer1->start();

    ui::setDesignSize(this, 10920, 3570);
    ui::moveTo(this, 60, 645);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The picture windows go with the frame; their going must not reach the frame's menu bar.
frmMDI::~frmMDI() { disconnect(mdiArea_, nullptr, this, nullptr); }

void frmMDI::showMenusOf(QWidget* document) {
    if (layout() == nullptr) return;
    QMenuBar* bar = menuBar();
    // Removing an action does not delete it, so the frame's and the documents' menus can be put
    // back later.
    for (QAction* action : bar->actions()) bar->removeAction(action);
    // A document's menus are found only if its bar is a direct child with the object name
    // "menuBar"; otherwise the frame's own are used.
    const auto* own =
        document ? document->findChild<QMenuBar*>(QStringLiteral("menuBar"), Qt::FindDirectChildrenOnly) : nullptr;
    bar->addActions(own ? own->actions() : frameMenus_);
}

void frmMDI::Form_Load() { show(); }

void frmMDI::Form_Unload() {
    slideShowOn = false;
    // documents() returns a copy, so a child leaving the area while it unloads does not upset the
    // loop.
    for (QWidget* document : documents())
        if (auto* child = dynamic_cast<FrameChild*>(document)) child->Form_Unload();
    if (MainFrame* main = forms_.mainFrame()) main->window().show();
}

void frmMDI::addDocument(QWidget* document) {
    // The subwindow becomes the document's parent; removeDocument and the slide show reach it
    // through parentWidget().
    QMdiSubWindow* frame = mdiArea_->addSubWindow(document);
    frame->adjustSize();
}

void frmMDI::removeDocument(QWidget* document) {
    QWidget* frame = document->parentWidget();
    frame->hide();
    mdiArea_->removeSubWindow(frame);
    // The document is deleted with its subwindow, but only later from the event loop, so a handler
    // of the document still running can finish.
    frame->deleteLater();
}

std::vector<QWidget*> frmMDI::documents() const {
    std::vector<QWidget*> result;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (frame->widget() != nullptr) result.push_back(frame->widget());
    return result;
}

ture& frmMDI::newPicture() {
    auto* picture = new ture(forms_);
    // Added before Form_Load, so the picture already has its subwindow while it loads.
    addDocument(picture);
    picture->Form_Load();
    picture->show();
    return *picture;
}

std::vector<ture*> frmMDI::pictures() const {
    std::vector<ture*> result;
    for (QWidget* document : documents())
        if (auto* picture = qobject_cast<ture*>(document)) result.push_back(picture);
    return result;
}

// Reuses the lowest free number before adding one. With 2 and 3 taken, the vector grows to three
// entries and 3 + 1 gives 4, which is index 2 plus 2.
int frmMDI::takeSlot() {
    for (std::size_t i = 0; i < slotFree_.size(); ++i)
        if (slotFree_[i]) {
            slotFree_[i] = false;
            return static_cast<int>(i) + 2;
        }
    slotFree_.push_back(false);
    return static_cast<int>(slotFree_.size()) + 1;
}

void frmMDI::freeSlot(int slot) {
    // Numbers outside the range handed out are ignored. The entry is only marked free, since
    // removing it would shift the numbers of later windows.
    if (slot >= 2 && slot - 2 < static_cast<int>(slotFree_.size())) slotFree_[slot - 2] = true;
}

ture* frmMDI::pictureInSlot(int slot) const {
    for (ture* picture : pictures())
        if (picture->windowNumber == slot && !picture->property("closing").toBool()) return picture;
    return nullptr;
}

ture* frmMDI::openPicture(Forms& forms, const std::string& name, const std::string& ext) {
    frmMDI& frame = forms.load<frmMDI>();
    ++frame.openPictures;
    frame.show();
    ture& picture = frame.newPicture();
    // Set after newPicture, so ture's Form_Load cannot rely on the number, while loadPicture can.
    picture.windowNumber = frame.takeSlot();
    picture.loadPicture(name, ext);
    return &picture;
}

void frmMDI::Timer1_Timer() {
    if (!slideShowOn || slotFree_.empty()) return;
    const int last = static_cast<int>(slotFree_.size()) + 1;
    // One try more than there are slots covers a full round, and ends it when all are free. With
    // slots 2 to 4, 3 free and 4 showing, the next step 5 wraps to 2; the tick after skips 3 and
    // shows 4.
    for (std::size_t tries = 0; tries <= slotFree_.size(); ++tries) {
        ++slideSlot;
        if (slideSlot > last || slideSlot < 2) slideSlot = 2;
        if (slotFree_[slideSlot - 2]) continue;
        if (ture* picture = pictureInSlot(slideSlot)) {
            mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));
            picture->parentWidget()->raise();
        }
        // A taken slot ends the tick even if no picture was found for it; the next tick goes on
        // from there.
        return;
    }
}

void frmMDI::pictureClosed(ture& picture) {
    openPictures = std::max(0, openPictures - 1);
    freeSlot(picture.windowNumber);
    slideShowOn = false;
    bool anyLeft = false;
    // The closing picture is itself still among pictures(), so it is left out by address.
    for (ture* other : pictures())
        if (other != &picture && !other->property("closing").toBool()) anyLeft = true;
    if (!anyLeft) {
        // Hidden, not unloaded: the frame and its slots stay for the next openPicture, which shows
        // it again.
        hide();
        if (MainFrame* main = forms_.mainFrame()) main->window().show();
    }
}

void frmMDI::mnuOpen_Click() {
    // Unlike Exit, this leaves the frame and its pictures open.
    if (MainFrame* main = forms_.mainFrame()) main->window().show();
}

void frmMDI::mnuExit_Click() { forms_.unload<frmMDI>(); }

void frmMDI::mnuTasks_Click() { basic::Shell("taskman", basic::WindowStyle::Normal); }

void frmMDI::mnuHelp_Click() {
    basic::Shell("winhelp " + basic::ShellWord(forms_.app().programDirectory + "\\apex.hlp"), basic::WindowStyle::Normal);
}

// Closing the frame unloads it, with its documents; the slide show stops and the main window
// comes back (Form_Unload).
void frmMDI::closeEvent(QCloseEvent* event) {
    // Refuses Qt's own close, so that closing goes through the same unload as the Exit item.
    event->ignore();
    forms_.unload<frmMDI>();
}

}  // namespace kvml
