/*
 * Routes the main window's picture requests and its menu item to frmMDI. The constructor's
 * callbacks capture `this`, so they must not run after the part is gone.
 */
#include "picture/picture_part.h"

#include "frame/forms.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "picture/frm_mdi.h"
#include "picture/ture.h"
#include "ui/menu_table.h"

namespace kvml {

PicturePart::PicturePart(MainFrame& frame) : FramePart(frame) {
    frame.openers().add(OpenKind::Picture, [this](const OpenRequest& request) { openPicture(request); });
    frame.menus().bind(QStringLiteral("mnuLumen"), [this] { mnuLumen_Click(); });
}

void PicturePart::addWindows(Forms& forms) {
    forms.add<frmMDI>();
    Forms::Kind picture;
    // A "ture" lives inside the frame, so opening one loads frmMDI first.
    picture.open = [](Forms& owner) -> QWidget& { return owner.load<frmMDI>().newPicture(); };
    forms.add("ture", std::move(picture));
}

void PicturePart::openPicture(const OpenRequest& request) { frmMDI::openPicture(frame().forms(), request.file, request.ext); }

void PicturePart::mnuLumen_Click() { frame().forms().load<frmMDI>().show(); }

}  // namespace kvml
