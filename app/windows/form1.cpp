/*
 * Passes FrameChild the name and size of this window.
 */
#include "form1.h"

namespace kvml {

Form1::Form1(Forms& forms) : FrameChild(forms, QStringLiteral("Form1"), QSize(4725, 2700)) {}

}  // namespace kvml
