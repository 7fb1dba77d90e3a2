#include "reader/reader_part.h"

#include "basic/on_error.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "reader/frm_editor.h"
#include "reader/text_reader.h"

namespace kvml {

ReaderPart::ReaderPart(MainFrame& frame) : FramePart(frame) {
    frame.openers().add(OpenKind::Reader, [this](const OpenRequest&) { openReader(); });
}

void ReaderPart::addWindows(Forms& forms) { forms.add<frmEditor>(); }

void ReaderPart::openReader() {
    frmEditor& editor = frame().forms().load<frmEditor>();
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void ReaderPart::quickView(const std::string& file) {
    if (!file.empty() && file.front() == '\\') return;
    frmEditor& editor = frame().forms().load<frmEditor>();
    QString text;
    basic::resumeNext([&] { text = reader::quickViewText(file); });
    editor.showQuickView(text, QString::fromStdString(file));
    editor.show();
    editor.raise();
    editor.activateWindow();
}

}  // namespace kvml
