// The reader's part of the main window: File / "Open &text into Leafer window" shows the reader
// window with the file of the file-name box, and the quick view fills it with the start of a file.
// A "txx" or "txc" file is unpacked beside itself before the reader opens it, by whichever
// feature registers the open kind ReaderUnpack (the single-file archives); until one does,
// nothing is unpacked, and the reader opens whatever file of the unpacked name is there.
#pragma once

#include <string>

#include "frame/frame_part.h"
#include "frame/quick_view.h"

namespace kvml {

class Forms;

class ReaderPart : public FramePart, public QuickView {
public:
    explicit ReaderPart(MainFrame& frame);

    // The reader window frmEditor.
    static void addWindows(Forms& forms);

    // The reader window with the file: created (running its load sequence) when it does not
    // exist, otherwise only shown again, keeping the file that it holds.
    void openReader();

    // QuickView. The reader keeps the file that its load sequence opened.
    void quickView(const std::string& file) override;
};

}  // namespace kvml
