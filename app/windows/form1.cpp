#include "form1.h"

#include <QIcon>
#include <QPixmap>

#include "art/art.h"
#include "ui/common_look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {
constexpr QSize kDesignSize(4725, 2700);
}  // namespace

Form1::Form1(Forms& forms) : forms_(forms) {
    setObjectName(QStringLiteral("Form1"));
    ui::applyLook(this);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::setDesignSize(this, kDesignSize.width(), kDesignSize.height());
}

QSize Form1::sizeHint() const { return ui::toPixels(kDesignSize); }

}  // namespace kvml
