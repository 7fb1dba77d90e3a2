/*
 * Builds the multiple-document frame and keeps no list of its children: the open picture windows
 * and the player are found by walking the area's subwindows and casting the widget inside each.
 * New children take one path: construct, wrap in a subwindow through addChild, run Form_Load,
 * show. The player is created once and reused until it is unloaded, while closing the frame is
 * handed to the Forms object.
 */
#include "frm_mdi.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include "art/art.h"
#include "form1.h"
#include "forms.h"
#include "ture.h"
#include "ui/common_look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

frmMDI::frmMDI(Forms& forms) : forms_(forms) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("KV Lumen"));
    ui::applyLook(this);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    ui::setDesignSize(this, 10920, 3570);
    ui::moveTo(this, 60, 645);
    setWindowState(windowState() | Qt::WindowMaximized);
}

frmMDI::~frmMDI() = default;

void frmMDI::Form_Load() { show(); }

void frmMDI::Form_Unload() {
    for (ture* picture : pictures()) picture->Form_Unload();
    if (Form1* player = form1()) player->Form_Unload();
}

QMdiSubWindow* frmMDI::addChild(QWidget* child) {
    QMdiSubWindow* frame = mdiArea_->addSubWindow(child);
    frame->adjustSize();
    return frame;
}

ture& frmMDI::newPicture() {
    auto* picture = new ture(forms_);
    addChild(picture);
    picture->Form_Load();
    picture->show();
    return *picture;
}

std::vector<ture*> frmMDI::pictures() const {
    std::vector<ture*> result;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* picture = qobject_cast<ture*>(frame->widget())) result.push_back(picture);
    return result;
}

Form1& frmMDI::loadForm1() {
    if (Form1* player = form1()) return *player;
    auto* player = new Form1(forms_);
    addChild(player);
    player->Form_Load();
    player->show();
    return *player;
}

// Does nothing when no player is loaded. Once the subwindow is out of the area, form1() returns
// null, so loadForm1() can build a new player even before deleteLater has freed the old one along
// with its subwindow.
void frmMDI::unloadForm1() {
    Form1* player = form1();
    if (player == nullptr) return;
    player->Form_Unload();
    QWidget* frame = player->parentWidget();
    frame->hide();
    mdiArea_->removeSubWindow(frame);
    frame->deleteLater();
}

Form1* frmMDI::form1() const {
    for (QMdiSubWindow* frame : mdiArea_->subWindowList())
        if (auto* player = qobject_cast<Form1*>(frame->widget())) return player;
    return nullptr;
}

// Closing the frame unloads it, with its children.
void frmMDI::closeEvent(QCloseEvent* event) {
    // The event is refused so that Qt does not close the frame by itself; unloadMDI decides what
    // happens to it.
    event->ignore();
    forms_.unloadMDI();
}

}  // namespace kvml
