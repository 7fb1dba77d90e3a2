/*
 * Turns the name in the browser's file-name box into a host directory and name, hands these to the
 * free functions of mailtools or to an external program, and reports the result in message boxes.
 * A merge takes three steps: enterMergeMode empties the list and opens the drop window, mergeDrop
 * adds one name per drop, and a click on the mark picks the merge by the first three characters of
 * the drop mode. The list holds bare names without directories, so the steps share the current DOS
 * directory: drops set it, and the click looks up all the listed names there.
 */
#include "mailtools/mail_tools_part.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <QApplication>
#include <QListWidget>

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "basic/val.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"
#include "frame/browser_host.h"
#include "frame/button_bar.h"
#include "frame/drop_window.h"
#include "frame/main_frame.h"
#include "mailtools/breakup.h"
#include "mailtools/extraction.h"
#include "mailtools/mail_commands.h"
#include "mailtools/mail_files.h"
#include "mailtools/merges.h"
#include "startup/application.h"
#include "ui/label.h"
#include "ui/menu_table.h"

namespace kvml {

namespace fs = std::filesystem;
using namespace mailtools;

namespace {

// The length is passed on because a string_view need not end in a NUL.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// The hourglass for the length of a command.
class Hourglass {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one pop; the destructor
    // gives it on an early return or an exception too.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The file-name box names no file when it is empty or shows a pattern.
bool noFile(const std::string& box) { return box.empty() || box.starts_with('*'); }

// The current directory on the host; empty when it cannot be had.
fs::path here() {
    return basic::valueOr(fs::path(), [] { return dos::toHost(dos::curDir()); });
}

// Where a name of the file-name box lies: its directory and its name on the host.
std::pair<fs::path, std::string> located(const std::string& box) {
    const fs::path host = basic::valueOr(fs::path(), [&] { return dos::locate(box).host; });
    // Without a host path the text of the box is taken unchanged as a name in the current
    // directory.
    if (host.empty()) return {here(), box};
    return {host.parent_path(), host.filename().string()};
}

void closeAllFiles() {
    basic::resumeNext([] { basic::files().closeAll(); });
}

}  // namespace

MailToolsPart::MailToolsPart(MainFrame& frame)
    : FramePart(frame),
      browser_(frame.browser()),
      centre_(frame.service<DropWindow>()),
      lstDrop(frame.control<QListWidget>(QStringLiteral("lstDrop"))),
      lblDropMerge(frame.control<ui::Label>(QStringLiteral("lblDropMerge"))) {
    ButtonBar& buttons = frame.service<ButtonBar>();
    buttons.bindButton(7, [this] { breakupSelected(); });
    buttons.bindButton(8, [this] { enterMergeMode(q(kFixCaption)); });
    buttons.bindButton(9, [this] { uueEncode(); });
    buttons.bindButton(10, [this] { uueDecode(); });
    buttons.bindButton(11, [this] { extractFromLog(); });

    ui::MenuTable& menus = frame.menus();
    menus.bind(QStringLiteral("mnuMergeText"), [this] { enterMergeMode(q(kMergeCaption)); });
    menus.bind(QStringLiteral("mnuMimeEncode"), [this] { mimeEncode(); });
    menus.bind(QStringLiteral("mnuMimeDecode"), [this] { mimeDecode(); });
    menus.bind(QStringLiteral("mnuMimeMerge"), [this] { enterMergeMode(q(kMimeMergeCaption)); });

    // The three modes share one drop handler and part only at the click. These keys must match the
    // ones compared in lblDropMerge_Click, the blank in "64 " included; a mode with no branch
    // there would merge nothing and just close the window.
    for (const char* mode : {"Fix", "Mer", "64 "})
        centre_.addDropMode(mode, [this](const std::string& entry, bool fromOutside) { mergeDrop(entry, fromOutside); });
    QObject::connect(lblDropMerge, &ui::Control::clicked, lblDropMerge, [this] { lblDropMerge_Click(); });
}

// ---- breakup ----

void MailToolsPart::breakupSelected() {
    const std::string box = browser_.fileNameBox();
    if (noFile(box)) return;
    const basic::InputAnswer answer = basic::InputBox(kSizePrompt, kSizeTitle, kSizeDefault);
    if (answer.cancelled || answer.text.empty()) return;
    const double value = basic::Val(answer.text);
    // Converting a double outside the range of int64 is undefined. The largest int64 itself would
    // round up to 2^63 as a double and no longer fit; half of it rounds to 2^62, so an answer of
    // 1e30 becomes 2^62. NaN passes through clamp unchanged and is therefore turned into 0
    // separately.
    const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    const std::int64_t target = std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -limit, limit));
    const auto [directory, name] = located(box);
    BreakupResult result;
    {
        // The block ends before the message boxes, so that they appear with the normal cursor.
        Hourglass busy;
        result = breakup(directory, name, target);
    }
    // Ends without a message and leaves the name in the box.
    if (result.tooSmall) return;
    for (const std::string& error : result.errors) basic::MsgBox(error);
    basic::MsgBox(kDone);
    browser_.setFileNameBox("");
    browser_.browserRefresh();
}

// ---- the merge modes of the list drop window ----

void MailToolsPart::enterMergeMode(const QString& caption) {
    if (caption == q(kMergeCaption)) {
        // kvmuue.dat of the program directory goes; it is made first, so that deleting cannot fail.
        const fs::path file =
            basic::valueOr(fs::path(), [this] { return dos::toHost(dos::joinPath(frame().app().programDirectory, "kvmuue.dat")); });
        if (!file.empty()) {
            Output made;
            // Nothing is written in between, so an existing file keeps its content and a missing
            // one is created empty. If create or commit fails, the temporary file is discarded
            // with the Output.
            if (made.create(file, true)) made.commit();
            // With an error code remove does not throw; a failure is ignored and the merge window
            // opens all the same.
            std::error_code error;
            fs::remove(file, error);
        }
    }
    // The text and MIME merges leave their names in the list, as a failed fix does, so each entry
    // into a mode starts by dropping them.
    lstDrop->clear();
    centre_.showDropWindow(caption);
    lblDropMerge->show();
    lblDropMerge->raise();
}

void MailToolsPart::mergeDrop(const std::string& entry, bool fromOutside) {
    closeAllFiles();
    // For a drop from inside the program the entry is not used: the browser's directory and
    // file-name box say what was dragged.
    std::string directory = browser_.directoryListPath();
    std::string name = browser_.fileNameBox();
    if (fromOutside) {
        // A file dragged in from another program: its own directory and name.
        const std::optional<std::string> dosPath = dos::toDos(fs::path(entry));
        // A path that has no DOS form cannot become the current directory, so the drop is ignored.
        if (!dosPath) return;
        directory = dos::parentOf(*dosPath);
        name = fs::path(entry).filename().string();
    }
    basic::resumeNext([&] {
        // Both calls are needed, since in DOS changing the directory of another drive does not
        // make that drive current.
        dos::chDrive(directory);
        dos::chDir(directory);
    });
    if (!name.empty()) lstDrop->addItem(q(name));
}

std::vector<std::string> MailToolsPart::listed() const {
    // The names as the file list shows them; a DOS name finds its file whatever its case.
    const fs::path directory = here();
    std::vector<std::string> names;
    // The row order is kept because the merges join the files in it, and the UUE and MIME merges
    // treat the last name specially. A name whose file has gone stays in the result; the merges
    // pass over what they cannot open.
    for (int i = 0; i < lstDrop->count(); ++i)
        names.push_back(existingSpelling(directory, lstDrop->item(i)->text().toStdString()));
    return names;
}

void MailToolsPart::lblDropMerge_Click() {
    closeAllFiles();
    {
        Hourglass busy;
        const std::string mode = centre_.dropMode().left(3).toStdString();
        if (mode == "Fix") {
            mergeFix();
        } else if (mode == "Mer") {
            const MergeOutput made = mergeText(here(), listed());
            if (made)
                basic::MsgBox(kTextMerged, basic::kOkOnly, kMergedTitle);
            else
                basic::MsgBox(made.error);
        } else if (mode == "64 ") {
            const MergeOutput made = mergeMime(here(), listed());
            if (made)
                basic::MsgBox(kMimeMerged, basic::kOkOnly, kMergedTitle);
            else
                basic::MsgBox(made.error);
        }
        // Reached after a failed merge too, and after the early returns of mergeFix.
        lblDropMerge->hide();
        centre_.showLogo();
        browser_.browserRefresh();
    }
}

void MailToolsPart::mergeFix() {
    const std::vector<std::string> names = listed();
    // The first file alone decides: if it starts with the piece marker the whole list is merged as
    // pieces, otherwise as UUE parts. The test for an empty list guards front() here and in
    // mergePiecesListed.
    if (!names.empty() && startsAsPieces(here() / names.front())) {
        mergePiecesListed(names);
        return;
    }
    const UueMerge merged = mergeUueParts(here(), names);
    if (!merged.beginLine) {
        basic::MsgBox(kNoBegin, basic::kOkOnly, kNoBeginTitle);
        return;
    }
    // Shown before the output is checked, as the begin line is found even when merged.uue could
    // not be created.
    basic::MsgBox(*merged.beginLine);
    // Nothing written is no merge: the error is told and the list kept.
    if (!merged.output) {
        basic::MsgBox(merged.output.error);
        return;
    }
    basic::MsgBox(kUuesMerged, basic::kOkOnly, kUuesMergedTitle);
    lstDrop->clear();
}

void MailToolsPart::mergePiecesListed(std::vector<std::string> pieces) {
    const fs::path directory = here();
    // The pieces say where they belong: a set that does not join up in order is pointed out, and
    // may be merged in number order instead.
    if (const std::vector<std::string> problems = pieceProblems(directory, pieces); !problems.empty()) {
        // Takes off the hourglass set by lblDropMerge_Click while the question is open. The push
        // after it must stay, so that the Hourglass there still has a cursor of its own to pop.
        QApplication::restoreOverrideCursor();
        const basic::Button answer =
            basic::MsgBox(pieceProblemsText(problems), basic::kYesNo + basic::kExclamation, kPiecesTitle);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Any other answer does not cancel: the pieces are merged as listed. With Yes, pieces
        // numbered 3, 1, 1 become 1, 3, the first listed of a number staying, and files that are
        // no pieces go to the end. A list that was not empty never comes back empty, so front()
        // below holds.
        if (answer == basic::Button::Yes) pieces = inNumberOrder(directory, pieces);
    }
    // Asked after the reordering, which may have changed the first piece. It can still fail,
    // because startsAsPieces looks at five bytes only while this needs a complete header and a
    // usable file name.
    const std::optional<std::string> source = pieceSource(directory, pieces.front());
    if (!source) {
        basic::MsgBox(kNoPieceName);
        return;
    }
    basic::MsgBox(std::string(kFilenameIntro) + *source);
    // The result goes beside the pieces and replaces a file of that name once it is complete.
    const MergeOutput made = mergePieces(directory, pieces, *source);
    basic::MsgBox(made ? std::string(kPiecesDone) : made.error);
    closeAllFiles();
    if (made) lstDrop->clear();
}

// ---- UUE and MIME commands, extraction ----

void MailToolsPart::uueEncode() {
    const std::string path = selectedPath(dos::curDirOrEmpty(), browser_.fileNameBox());
    basic::Shell(uueEncodeCommand(frame().app().programDirectory, path), basic::WindowStyle::Normal);
}

void MailToolsPart::uueDecode() {
    const std::string box = browser_.fileNameBox();
    if (noFile(box)) return;
    const auto [directory, name] = located(box);
    // The file is read here by its host path, while the command below is built from the DOS
    // directory and the box.
    basic::MsgBox(beginLineShown(firstBeginItem(directory / name)));
    basic::Shell(uueDecodeCommand(frame().app().programDirectory, selectedPath(dos::curDirOrEmpty(), box)),
                 basic::WindowStyle::Normal);
}

void MailToolsPart::extractFromLog() {
    const std::string box = browser_.fileNameBox();
    if (noFile(box)) return;
    const auto [directory, name] = located(box);
    std::int64_t count = 0;
    std::vector<std::string> errors;
    {
        Hourglass busy;
        // The qualifier is needed: inside this class the plain name means the method itself. What
        // is extracted goes to the current directory, even when the log lies elsewhere.
        count = mailtools::extractFromLog(directory / name, here(), &errors);
    }
    closeAllFiles();
    // Files that could not be written are no success: the errors are told before the count.
    for (const std::string& error : errors) basic::MsgBox(error);
    basic::MsgBox(extractedText(count));
    browser_.browserRefresh();
}

void MailToolsPart::mimeEncode() {
    const std::string box = browser_.fileNameBox();
    if (noFile(box)) return;
    // Only the start is tested; how mpack ends is not looked at.
    if (!basic::Shell(mimeEncodeCommand(box), basic::WindowStyle::Normal).started()) {
        basic::MsgBox(kNoMpack);
        return;
    }
    // The name shown is worked out from the box, not read back from mpack.
    basic::MsgBox(mimeCreatedText(mimeEncodeOutput(box)));
    browser_.browserRefresh();
}

void MailToolsPart::mimeDecode() {
    const std::string box = browser_.fileNameBox();
    if (noFile(box)) return;
    // A failed start ends the command before the closing message and the refresh.
    if (!basic::Shell(mimeDecodeCommand(box), basic::WindowStyle::Normal).started()) {
        basic::MsgBox(kNoMunpack);
        return;
    }
    basic::MsgBox(kUnmimed, basic::kOkOnly, kUnmimedTitle);
    browser_.browserRefresh();
}

}  // namespace kvml
