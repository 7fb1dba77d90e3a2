// The parts of the main window. They are built in this order, which is also the order of their
// stacking and of their load; a part may use the parts before it. A new feature adds its part here.
#include <memory>
#include <vector>

#include "archive/archive_pages.h"
#include "browser/browser_part.h"
#include "browser/show_files_part.h"
#include "centre_area.h"
#include "fileops/file_ops_part.h"
#include "fileops/grab_bag_page.h"
#include "frm_opensave.h"
#include "links/links_part.h"
#include "lists/list_viewer_page.h"
#include "lists/load2_part.h"
#include "mailtools/mail_tools_part.h"
#include "program_commands.h"
#include "reader/reader_part.h"
#include "startup/setup_commands.h"

namespace kvml {

void installMainParts(MainFrame& frame, std::vector<std::unique_ptr<FramePart>>& parts) {
    const auto add = [&](auto part) { parts.push_back(std::move(part)); };
    add(std::make_unique<BrowserPart>(frame));
    add(std::make_unique<CentreArea>(frame));
    add(std::make_unique<ArchivePages>(frame));
    add(std::make_unique<ListViewerPage>(frame));
    add(std::make_unique<Load2Part>(frame));
    add(std::make_unique<ShowFilesPart>(frame));
    add(std::make_unique<GrabBagPage>(frame));
    add(std::make_unique<FileOpsPart>(frame));
    add(std::make_unique<MailToolsPart>(frame));
    add(std::make_unique<SetupCommands>(frame));
    add(std::make_unique<LinksPart>(frame));
    add(std::make_unique<ProgramCommands>(frame));
    add(std::make_unique<ReaderPart>(frame));
}

}  // namespace kvml
