#include "picture/picture_part.h"

#include "frame/forms.h"
#include "picture/frm_mdi.h"
#include "picture/ture.h"

namespace kvml {

void PicturePart::addWindows(Forms& forms) {
    forms.add<frmMDI>();
    Forms::Kind picture;
    picture.open = [](Forms& owner) -> QWidget& { return owner.load<frmMDI>().newPicture(); };
    forms.add("ture", std::move(picture));
}

}  // namespace kvml
