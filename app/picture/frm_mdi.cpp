#include "picture/frm_mdi.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include "art/art.h"
#include "frame/forms.h"
#include "frame/frame_child.h"
#include "picture/ture.h"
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
    for (QWidget* document : documents())
        if (auto* child = dynamic_cast<FrameChild*>(document)) child->Form_Unload();
}

void frmMDI::addDocument(QWidget* document) {
    QMdiSubWindow* frame = mdiArea_->addSubWindow(document);
    frame->adjustSize();
}

void frmMDI::removeDocument(QWidget* document) {
    QWidget* frame = document->parentWidget();
    frame->hide();
    mdiArea_->removeSubWindow(frame);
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

// Closing the frame unloads it, with its documents.
void frmMDI::closeEvent(QCloseEvent* event) {
    event->ignore();
    forms_.unload<frmMDI>();
}

}  // namespace kvml
