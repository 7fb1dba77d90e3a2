// The picture viewer's part of the main window: it owns the viewer's frame frmMDI and its picture
// windows, opens the pictures that the open routine hands on, and A/V > "KV &Lumen".
#pragma once

#include "frame/frame_part.h"

namespace kvml {

class Forms;
struct OpenRequest;

class PicturePart : public FramePart {
public:
    explicit PicturePart(MainFrame& frame);

    // frmMDI, and "ture": a new picture window inside it.
    static void addWindows(Forms& forms);

    // Open picture: the open routine's Picture kind (bmp, bmx, pcx, dib, tga, gif, tif, jpg,
    // cut, img, lbm, mac, msp, pic).
    void openPicture(const OpenRequest& request);
    // A/V > "KV &Lumen": shows the picture viewer's frame.
    void mnuLumen_Click();
};

}  // namespace kvml
