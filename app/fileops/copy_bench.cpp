// For bench/copy.bench: copies as the user waits for them in the real main window, offscreen.
//   kvml_copy_bench big DIRECTORY NAME    drops SRC\NAME on the target list (C:\DEST) in copy mode
//   kvml_copy_bench many DIRECTORY        copies the current list (kvmlist.dat in DIRECTORY, the
//                                         program directory) to C:\DEST with the list viewer's Copy
// DIRECTORY is drive C: (the bench sets the drive map and a KVML.ini). Prints the seconds the copy
// took, from the drop or the prompt's OK to the end of the command; any message box ends the
// benchmark with a failure.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QElapsedTimer>

#include "bench_session.h"
#include "browser/browser_part.h"
#include "fileops/file_ops_part.h"
#include "lists/list_viewer_page.h"
#include "windows/centre_area.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "big" && argc == 4) || (mode == "many" && argc == 3))) {
        std::fprintf(stderr, "usage: kvml_copy_bench big DIRECTORY NAME | kvml_copy_bench many DIRECTORY\n");
        return 2;
    }
    const fs::path directory = fs::absolute(argv[2]);
    ::setenv("KVML_DRIVES", ("C=" + directory.string() + ";Z=/").c_str(), 1);

    kvml::BenchSession session(argc, argv);
    kvml::frmOpensave& window = session.showMain();
    kvml::BrowserPart& browser = *window.part<kvml::BrowserPart>();
    kvml::FileOpsPart& fileOps = *window.part<kvml::FileOpsPart>();
    QApplication::processEvents();

    QElapsedTimer timer;
    if (mode == "big") {
        browser.setDirectoryListPath("C:\\SRC");
        fileOps.setTargetListPath("C:\\DEST");
        kvml::CentreArea& centre = *window.part<kvml::CentreArea>();
        if (!centre.moveToMode().startsWith('C')) centre.lblMoveTo_Click();
        QApplication::processEvents();
        timer.start();
        fileOps.Dir1_DragDrop(QString::fromLocal8Bit(argv[3]));
    } else {
        kvml::ListViewerPage& lists = *window.part<kvml::ListViewerPage>();
        lists.openViewer();
        QApplication::processEvents();
        timer.start();
        lists.copyListFiles("C:\\DEST");
    }
    QApplication::processEvents();
    const qint64 elapsed = timer.nsecsElapsed();
    if (!session.user().messageBoxes().empty()) {
        std::fprintf(stderr, "kvml_copy_bench: %s\n", session.user().messageBoxes().front().text.c_str());
        return 1;
    }
    std::printf("%.6f\n", static_cast<double>(elapsed) / 1e9);
    return 0;
}
