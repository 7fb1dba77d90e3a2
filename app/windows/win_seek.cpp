#include "win_seek.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>

#include "art/art.h"
#include "forms.h"
#include "ui/common_look.h"
#include "ui/look.h"
#include "ui/window_size.h"

namespace kvml {

// A sizable frame without minimise and maximise boxes; its text is dark red.
WinSeek::WinSeek(Forms& forms)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      forms_(forms) {
    setObjectName(QStringLiteral("WinSeek"));
    setWindowTitle(QStringLiteral("Auto-add Hyperlinks"));
    ui::applyLook(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ui::colour(ui::Colour::DarkRed));
    setPalette(palette);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    setModal(true);
    setSizeGripEnabled(false);
    ui::setDesignSize(this, 4035, 3345);
}

// The control box's Close and Escape unload the window.
void WinSeek::closeEvent(QCloseEvent* event) {
    event->ignore();
    forms_.unloadWinSeek();
}

void WinSeek::reject() { forms_.unloadWinSeek(); }

}  // namespace kvml
