/*
 * Builds a document window from a design size in twips; the constructor applies it, and sizeHint
 * converts the same stored size to pixels, so both rest on one value.
 */
#include "frame/frame_child.h"

#include <QIcon>
#include <QPixmap>

#include "art/art.h"
#include "ui/common_look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

FrameChild::FrameChild(Forms& forms, const QString& name, QSize designTwips)
    : forms_(forms), designTwips_(designTwips) {
    setObjectName(name);
    ui::applyLook(this);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::setDesignSize(this, designTwips.width(), designTwips.height());
}

QSize FrameChild::sizeHint() const { return ui::toPixels(designTwips_); }

}  // namespace kvml
