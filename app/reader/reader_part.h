// The reader's part of the main window: File / "Open &text into Leafer window" shows the reader
// window with the file of the file-name box, and the quick view fills it with the start of a file.
#pragma once

#include <functional>
#include <string>

#include "fileops/open_registry.h"
#include "frame_part.h"

namespace kvml {

class ReaderPart : public FramePart {
public:
    explicit ReaderPart(MainFrame& frame);

    // The reader window with the file: created (running its load sequence) when it does not
    // exist, otherwise only shown again, keeping the file that it holds.
    void openReader();

    // The quick view: the reader window (created as above) with the first 1000 bytes of the file
    // and the file's name as its caption; a directory entry ("\NAME") does nothing. The reader
    // keeps the file that its load sequence opened.
    void quickView(const std::string& file);

    // A "txx" or "txc" file is unpacked beside itself before the reader opens it; the
    // single-file archives set the unpacker. Without one nothing is unpacked, and the reader
    // then opens whatever file of the unpacked name is there.
    void setUnpacker(OpenRegistry::Handler unpacker) { unpacker_ = std::move(unpacker); }

private:
    OpenRegistry::Handler unpacker_;
};

}  // namespace kvml
