#include "picture/ture.h"

namespace kvml {

ture::ture(Forms& forms) : FrameChild(forms, QStringLiteral("ture"), QSize(6585, 3270)) {}

}  // namespace kvml
