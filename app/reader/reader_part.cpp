/*
 * Connects the main window's open requests and the quick view to the reader window. The
 * constructor registers handlers that hold this part's address, so it must outlive their use.
 */
#include "reader_part.h"

#include "basic/on_error.h"
#include "forms.h"
#include "frm_editor.h"
#include "main_frame.h"
#include "reader/text_reader.h"

namespace kvml {

ReaderPart::ReaderPart(MainFrame& frame) : FramePart(frame) {
    frame.openers().add(OpenKind::ReaderUnpack, [this](const OpenRequest& request) {
        if (unpacker_) unpacker_(request);
    });
    frame.openers().add(OpenKind::Reader, [this](const OpenRequest&) { openReader(); });
}

void ReaderPart::openReader() {
    frmEditor& editor = frame().forms().loadEditor();
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void ReaderPart::quickView(const std::string& file) {
    // Tested before loadEditor, so a directory entry neither creates the window nor changes what
    // it shows.
    if (!file.empty() && file.front() == '\\') return;
    frmEditor& editor = frame().forms().loadEditor();
    QString text;
    basic::resumeNext([&] { text = reader::quickViewText(file); });
    editor.showQuickView(text, QString::fromStdString(file));
    editor.show();
    editor.raise();
    editor.activateWindow();
}

}  // namespace kvml
