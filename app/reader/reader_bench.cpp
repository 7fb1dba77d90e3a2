// The reader window's opening and page turns on a long text, for bench/reader.bench:
//   kvml_reader_bench FILE PAIRS PEER [ARG...]
// loads the real main window offscreen (the Windows directory and KVML.ini as the environment
// gives them, with reader settings in the program directory), opens FILE (a name in the current
// directory) with File / "Open &text into Leafer window" and prints on standard output:
//   open OURS PEER    PAIRS times: the seconds until the pages are counted (the window answering
//                     events all the while), and right before it the seconds of one run of the
//                     peer command (for instance wc -l FILE), so that each pair sees the same load
//   last OURS PREAD   Last page from page 1 until the page is in the text area, and a pread of the
//                     bytes of that page from its offset in the file (each the best of 5)
//   goto OURS PREAD   the same for Go to page of the middle page
//   pages N           the page count
// Each page shown is checked against the bytes read for it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QThread>

#include "basic/scripted_session.h"
#include "bench_peer.h"
#include "bench_session.h"
#include "browser/browser_part.h"
#include "frame/forms.h"
#include "reader/frm_editor.h"
#include "startup/application.h"
#include "ui/menu_table.h"
#include "ui/ss_command.h"
#include "windows/frm_opensave.h"

namespace {

using kvml::bench::runPeer;
using kvml::bench::seconds;

// The bytes [from, to) of the file, and the best time of five preads of them.
double preadBest(const char* file, std::int64_t from, std::int64_t to, std::string& bytes) {
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    bytes.assign(static_cast<std::size_t>(to - from), '\0');
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), from);
        best = std::min(best, seconds(start));
        if (got != static_cast<ssize_t>(bytes.size())) best = -1;
    }
    ::close(fd);
    return best;
}

// The page as the reader shows it, made from its bytes (a text of LF-ended lines).
std::string displayOf(const std::string& bytes) {
    std::string display;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        display.append("   ").append(bytes, at, end - at).push_back('\n');
        at = end + 1;
    }
    return display;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kvml_reader_bench FILE PAIRS PEER [ARG...]\n");
        return 2;
    }
    const char* file = argv[1];
    const int pairs = std::max(1, std::atoi(argv[2]));
    std::vector<char*> peer(argv + 3, argv + argc);
    peer.push_back(nullptr);
    int qtArgc = 1;
    kvml::BenchSession session(qtArgc, argv);
    kvml::Forms& forms = session.forms;
    kvml::frmOpensave& window = session.showMain();

    window.part<kvml::BrowserPart>()->setFileNameBox(file);
    kvml::frmEditor* reader = nullptr;
    for (int run = 0; run < pairs; ++run) {
        if (reader != nullptr) {
            reader->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const double theirs = runPeer(peer);
        if (theirs < 0) {
            std::fprintf(stderr, "kvml_reader_bench: %s failed\n", peer[0]);
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        window.menus().action(QStringLiteral("mnuOpen(1)"))->trigger();
        reader = forms.find<kvml::frmEditor>();
        if (reader == nullptr || reader->text1->toPlainText().isEmpty()) {
            std::fprintf(stderr, "kvml_reader_bench: the reader did not open %s\n", file);
            return 1;
        }
        // The count goes on behind the window, which keeps handling its events.
        while (reader->reader().counting()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        reader->reader().poll();
        std::printf("open %.6f %.6f\n", seconds(start), theirs);
    }
    const std::int64_t pages = reader->reader().pageCount();

    // Each turn is timed five times, from page 1, and the best time counts; then the page shown
    // is read as bytes from its place in the file.
    const auto turn = [&](const char* name, std::int64_t page, auto&& command) {
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            reader->Command3D_Click(0);
            QApplication::processEvents();
            const auto start = std::chrono::steady_clock::now();
            command();
            QApplication::processEvents();
            best = std::min(best, seconds(start));
            if (reader->reader().currentPage() != page) {
                std::fprintf(stderr, "kvml_reader_bench: %s showed page %lld, not %lld\n", name,
                             static_cast<long long>(reader->reader().currentPage()), static_cast<long long>(page));
                return false;
            }
        }
        const auto [from, to] = reader->reader().shownBytes();
        std::string bytes;
        const double read = preadBest(file, from, to, bytes);
        if (read < 0 || reader->reader().text().toStdString() != displayOf(bytes)) {
            std::fprintf(stderr, "kvml_reader_bench: %s showed other text than the file holds there\n", name);
            return false;
        }
        std::printf("%s %.6f %.9f\n", name, best, read);
        return true;
    };
    const std::int64_t middle = pages / 2 + 1;
    if (!turn("last", pages, [&] { reader->Command3D_Click(3); })) return 1;
    if (!turn("goto", middle, [&] {
            session.user().AnswerInput(std::to_string(middle));
            reader->mnuGotoPage_Click();
        }))
        return 1;
    std::printf("pages %lld\n", static_cast<long long>(pages));
    return 0;
}
