#include "fileops/grab_bag.h"

#include <string>

#include "basic/on_error.h"
#include "fileops/copy_engine.h"
#include "fileops/file_ops_support.h"
#include "frame/browser_host.h"
#include "startup/application.h"

namespace kvml {

void grabToGrabBag(const Application& app, BrowserHost& host, CopyEngine& engine) {
    // An unset grab bag would otherwise mean the root of the current drive.
    if (app.settings.grabBagDirectory.empty()) return;
    std::string shown;
    std::string file;
    basic::resumeNext([&] {
        shown = host.directoryListPath();
        file = host.fileNameBox();
    });
    engine.copy(shown, app.settings.grabBagDirectory, file, fileops::nameOnDisk(file));
}

}  // namespace kvml
