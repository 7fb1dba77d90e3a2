// Opens a document with the program the desktop associates with it: `xdg-open PATH`, or the
// program named by LINEPAK_OPENER. Started without a shell and not waited for; its outcome is
// not reported.
#pragma once

#include "codec_instance.h"

namespace linepak {

class DesktopOpener : public DocumentOpener {
public:
    void open(const std::string& path) override;
};

} // namespace linepak
