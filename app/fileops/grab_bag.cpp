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
    // A full path (the box of the special views) is grabbed from its own directory.
    const fileops::SourceFile source = fileops::sourceFile(shown, file);
    engine.copy(source.directory, app.settings.grabBagDirectory, source.name, source.diskName);
}

}  // namespace kvml
