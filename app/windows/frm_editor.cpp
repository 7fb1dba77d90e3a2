#include "frm_editor.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>

#include "art/art.h"
#include "forms.h"
#include "ui/common_look.h"
#include "ui/look.h"
#include "ui/window_size.h"

namespace kvml {

// The reader's text is regular, not bold. The client area below the menu bar keeps the design
// size: once the menus are in, the window grows by the menu bar's height.
frmEditor::frmEditor(Forms& forms) : forms_(forms) {
    setObjectName(QStringLiteral("frmEditor"));
    ui::applyLook(this);
    setFont(ui::font(ui::Face::MsSansSerif, 8.25, ui::Regular));
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::setDesignSize(this, 7710, 4290);
}

void frmEditor::closeEvent(QCloseEvent* event) {
    event->ignore();
    forms_.unloadEditor();
}

}  // namespace kvml
