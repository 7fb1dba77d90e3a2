/*
 * Sets up a picture window with the common look and the program's icon, using one size in twips
 * for both the design size and the pixel size hint.
 */
#include "ture.h"

#include <QIcon>
#include <QPixmap>

#include "art/art.h"
#include "ui/common_look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {
constexpr QSize kDesignSize(6585, 3270);
}  // namespace

ture::ture(Forms& forms) : forms_(forms) {
    setObjectName(QStringLiteral("ture"));
    ui::applyLook(this);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::setDesignSize(this, kDesignSize.width(), kDesignSize.height());
}

QSize ture::sizeHint() const { return ui::toPixels(kDesignSize); }

}  // namespace kvml
