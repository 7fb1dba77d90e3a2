#include "media/media_part.h"

#include "frame/forms.h"
#include "media/form1.h"

namespace kvml {

void MediaPart::addWindows(Forms& forms) {
    Forms::Kind player;
    player.open = [](Forms& owner) -> QWidget& { return Form1::load(owner); };
    forms.add(Form1::formName, std::move(player));
}

}  // namespace kvml
