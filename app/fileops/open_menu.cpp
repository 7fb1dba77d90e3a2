/*
 * Turns an index of the submenu into an opening and then clears the row selection; box reads and
 * handler calls are guarded one by one, so an error in one leaves the next to run.
 */
#include "fileops/open_menu.h"

#include <string>

#include "basic/on_error.h"
#include "basic/program_start.h"
#include "fileops/file_ops_support.h"
#include "fileops/open_routine.h"
#include "frame/browser_host.h"
#include "frame/open_registry.h"

namespace kvml {

void openMenuClick(int item, Application& app, BrowserHost& host, const OpenRegistry& openers) {
    switch (item) {
    case 0:
        openEntry(app, host, openers);
        break;
    case 1: {
        std::string file;
        basic::resumeNext([&] { file = host.fileNameBox(); });
        // Also taken when reading the box failed, since file then stays empty; the rows keep their
        // selection, as this leaves before the last step.
        if (file.empty()) return;
        const std::string ext = fileExtension(file);
        if (ext == "txx" || ext == "txc") basic::resumeNext([&] { openers.open(OpenKind::ReaderUnpack, {file, ext}); });
        basic::resumeNext([&] { openers.open(OpenKind::Reader, {file, ext}); });
        break;
    }
    case 2:
    case 3: {
        std::string file;
        basic::resumeNext([&] { file = host.fileNameBox(); });
        basic::Shell((item == 2 ? "notepad " : "write ") + file, basic::WindowStyle::Normal);
        break;
    }
    default:
        return;
    }
    basic::resumeNext([&] { host.deselectRows(kDisplayRows); });
}

}  // namespace kvml
