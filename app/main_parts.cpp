// The parts of the main window, and the windows each feature owns. The parts are built in the
// order of this table, which is also the order of their stacking and of their load; a part may
// use the parts before it. A new feature adds its line here.
#include "main_parts.h"

#include <memory>
#include <vector>

#include "archive/archive_pages.h"
#include "archive/archive_tools.h"
#include "browser/browser_part.h"
#include "browser/show_files_part.h"
#include "fileops/file_ops_part.h"
#include "fileops/grab_bag_page.h"
#include "frame/forms.h"
#include "frame/frame_part.h"
#include "links/links_part.h"
#include "lists/list_viewer_page.h"
#include "lists/load2_part.h"
#include "mailtools/mail_tools_part.h"
#include "media/media_part.h"
#include "picture/picture_part.h"
#include "reader/reader_part.h"
#include "search/search_part.h"
#include "setup/setup_commands.h"
#include "windows/centre_area.h"
#include "windows/frame_windows.h"
#include "windows/program_commands.h"

namespace kvml {

namespace {

// A feature's part, and the windows it owns when its part class adds some
// (`static void addWindows(Forms&)`).
struct Feature {
    std::unique_ptr<FramePart> (*makePart)(MainFrame&);
    void (*addWindows)(Forms&);
};

template <class Part>
constexpr Feature feature() {
    Feature made{[](MainFrame& frame) -> std::unique_ptr<FramePart> { return std::make_unique<Part>(frame); },
                 nullptr};
    if constexpr (requires(Forms& forms) { Part::addWindows(forms); })
        made.addWindows = [](Forms& forms) { Part::addWindows(forms); };
    return made;
}

constexpr Feature kFeatures[] = {
    feature<BrowserPart>(),
    feature<CentreArea>(),
    feature<ArchivePages>(),
    feature<ListViewerPage>(),
    feature<Load2Part>(),
    feature<ShowFilesPart>(),
    feature<GrabBagPage>(),
    feature<FileOpsPart>(),
    feature<MailToolsPart>(),
    feature<SetupCommands>(),
    feature<LinksPart>(),
    feature<ProgramCommands>(),
    feature<ReaderPart>(),
    feature<SearchPart>(),
    feature<PicturePart>(),
    feature<MediaPart>(),
    feature<ArchiveTools>(),
};

}  // namespace

void installMainParts(MainFrame& frame, std::vector<std::unique_ptr<FramePart>>& parts) {
    for (const Feature& each : kFeatures) parts.push_back(each.makePart(frame));
}

void installProgram(Forms& forms) {
    addFrameWindows(forms, installMainParts);
    for (const Feature& each : kFeatures)
        if (each.addWindows != nullptr) each.addWindows(forms);
}

}  // namespace kvml
