#include "reader/reader_part.h"

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/file_system.h"
#include "dos/name_fold.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "reader/frm_editor.h"
#include "reader/text_reader.h"
#include "startup/application.h"

namespace kvml {

ReaderPart::ReaderPart(MainFrame& frame) : FramePart(frame) {
    frame.openers().add(OpenKind::Reader, [this](const OpenRequest&) { openReader(); });
}

void ReaderPart::addWindows(Forms& forms) { forms.add<frmEditor>(); }

void ReaderPart::openReader() {
    if (frmEditor* shown = frame().forms().find<frmEditor>()) {
        // The reader keeps the file it holds, so a text unpacked for it just now is never shown
        // and never deleted on close: it goes now, unless it is the very file the reader holds.
        std::string& unpacked = frame().app().readerUnpacked;
        if (!unpacked.empty()) {
            std::string held;
            basic::resumeNext([&] { held = dos::fullPath(shown->reader().fileName()).text(); });
            if (dos::foldName(held) != dos::foldName(unpacked)) basic::resumeNext([&] { dos::kill(unpacked); });
            unpacked.clear();
        }
    }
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
