// For bench/mailtools.bench: the breakup and the piece merge as the user waits for them in the real
// main window, offscreen.
//   kvml_mailtools_bench DIRECTORY NAME ANSWER OUTPUT
// DIRECTORY is drive C: (the bench sets the drive map and a KVML.ini). With NAME in the file-name
// box, button 7 is pressed and its size question answered with ANSWER; then the merge window is
// opened as button 8 opens it, the pieces are listed in it as drops list them, and " XXX" is
// clicked. Prints "SECONDS PIECES": the time of the two waits, after which NAME is the original again
// and OUTPUT the merged file. The messages of a breakup and a merge that go well are answered OK;
// any other box ends the benchmark.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QElapsedTimer>
#include <QListWidget>

#include "bench_session.h"
#include "browser/browser_part.h"
#include "mailtools/breakup.h"
#include "mailtools/mail_commands.h"
#include "mailtools/mail_tools_part.h"
#include "windows/centre_area.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: kvml_mailtools_bench DIRECTORY NAME ANSWER OUTPUT\n");
        return 2;
    }
    const fs::path directory = fs::absolute(argv[1]);
    const std::string name = argv[2], answer = argv[3], output = argv[4];
    // Z: keeps the Windows directory in reach.
    ::setenv("KVML_DRIVES", ("C=" + directory.string() + ";Z=/").c_str(), 1);

    kvml::BenchSession session(argc, argv);
    kvml::frmOpensave& window = session.showMain();
    kvml::BrowserPart& browser = *window.part<kvml::BrowserPart>();
    kvml::MailToolsPart& mail = *window.part<kvml::MailToolsPart>();
    kvml::CentreArea& centre = *window.part<kvml::CentreArea>();
    browser.setDirectoryListPath("C:\\");
    QApplication::processEvents();

    browser.setFileNameBox(name);
    session.user().AnswerInput(answer);
    session.user().Answer(basic::Button::Ok);  // "Done"
    QElapsedTimer timer;
    timer.start();
    mail.breakupSelected();
    QApplication::processEvents();
    const qint64 breakup = timer.nsecsElapsed();

    std::int64_t pieces = 0;
    while (fs::exists(directory / mailtools::pieceName(name, pieces + 1))) ++pieces;
    if (pieces == 0) {
        std::fprintf(stderr, "kvml_mailtools_bench: the breakup wrote no piece\n");
        return 1;
    }
    // The merge rebuilds the file its pieces name: the original steps aside meanwhile.
    const fs::path original = directory / name, kept = directory / (name + ".kept");
    fs::rename(original, kept);
    mail.enterMergeMode(QString::fromUtf8(mailtools::kFixCaption.data(), static_cast<int>(mailtools::kFixCaption.size())));
    for (std::int64_t i = 1; i <= pieces; ++i)
        centre.lstDrop->addItem(QString::fromStdString(mailtools::pieceName(name, i)));
    session.user().Answer(basic::Button::Ok);  // the name the pieces rebuild
    session.user().Answer(basic::Button::Ok);  // the merge is done
    timer.restart();
    mail.lblDropMerge_Click();
    QApplication::processEvents();
    const qint64 merge = timer.nsecsElapsed();

    // The pieces name their source in capitals, as the breakup writes it.
    fs::path merged;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        if (QString::fromStdString(entry.path().filename().string()).compare(QString::fromStdString(name),
                                                                             Qt::CaseInsensitive) == 0)
            merged = entry.path();
    if (merged.empty()) {
        std::fprintf(stderr, "kvml_mailtools_bench: the merge wrote no %s\n", name.c_str());
        return 1;
    }
    fs::rename(merged, directory / output);
    fs::rename(kept, original);
    std::printf("%.6f %lld\n", static_cast<double>(breakup + merge) / 1e9, static_cast<long long>(pieces));
    return 0;
}
