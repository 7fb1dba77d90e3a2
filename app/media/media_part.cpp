/*
 * Connects the main window to sound, movies and single-file archives by registering handlers with
 * the frame's open registry and menus. Sounds run through one MediaState, which the status line's
 * clicks and the one-second tick then control and read, while movies opened from the browser go to
 * Form1. An archive is unpacked first, and its extension decides whether the content is started as
 * a program, handed to another one, played or shown as a picture. The constructor registers the
 * handlers; load attaches the status line and the timer.
 */
#include "media/media_part.h"

#include <QApplication>
#include <QCursor>

#include <fstream>

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "browser/entry_class.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"
#include "dos/path_rules.h"
#include "fileops/open_extension_setup.h"
#include "frame/browser_host.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "frame/open_registry.h"
#include "mci/cd_player.h"
#include "mci/movie_widget.h"
#include "mci/session.h"
#include "media/form1.h"
#include "media/media_state.h"
#include "media/single_file_archive.h"
#include "startup/application.h"
#include "ui/label.h"
#include "ui/menu_table.h"

namespace kvml {

namespace {

constexpr std::string_view kMusicHelp1 =
    "   To play MIDI, WAV, AVI (and MPG, MOV) movie files (additional drivers may be needed) simply double-click the "
    "name of the file. To pause, click where it says Playing.. and to end double-click where it says Playing..";
constexpr std::string_view kMusicHelp2 =
    "   If this does not work, you may not have any MCI drivers installed. Look in your system.ini file in your "
    "\\windows directory, there should be the following lines after [mci], \n"
    "waveaudio=mciwave.drv\n"
    "sequencer=mciseq.drv\n"
    "avivideo=mciavi.drv\n"
    "all of these are shipped with Windows 3.1 and higher except the avi driver which can be found online as Video "
    "for Windows (tm) Microsoft (r).";
constexpr std::string_view kAboutAv1 =
    "   This program is the default for all picture files mentioned above and is the default for AVI movies (Video for "
    "Windows (TM Microsoft) 1.1  or Windows 4 needed), as it is also for MIDI and WAV sound files, and uses CD Orbiter "
    "for audio CDs. For MPG, MOV and any other standard MCI driven video should work also if you have it installed. I "
    "have mine through Quicktime (TM Apple Inc) which is sometimes freeware and sometimes charged for. If you have "
    "Quicktime, or other MPG, MOV etc., this program should run those types of files too.";
constexpr std::string_view kAboutAv2 =
    "   Should you wish to load files in any of these formats into other programs, you can easily do that using the "
    "Load2 feature.";
// The resting caption of lblShowFiles, which shows the length of a sound during play and gets this
// text back when play ends or is stopped.
const QString kShowFiles = QStringLiteral("Show files...");

// The hourglass while unpacking.
struct Hourglass {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on every way out of the block, exceptions included, and copying is deleted because
    // a copy would restore twice.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Takes the last three characters without looking for a dot: "SONG.MID" gives "mid", and a name
// shorter than three comes back whole. Only A to Z are lowered, whatever the locale.
std::string lastThreeLower(const std::string& file) {
    std::string ext = file.size() < 3 ? file : file.substr(file.size() - 3);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

}  // namespace

// The state gets its way to the media control interface as a function, so every command it sends
// goes to the default session. The handlers registered below hold this and are valid only while
// the part lives.
MediaPart::MediaPart(MainFrame& frame)
    : FramePart(frame),
      state_(std::make_unique<media::MediaState>([](std::string_view command) { return mci::DefaultSession().Command(command); })),
      programs_(std::make_unique<media::UnpackedPrograms>()) {
    // A movie opened without a window of ours (an unpacked .avx) plays in one of its own.
    mci::InstallDefaultMovieWindows();
    OpenRegistry& openers = frame.openers();
    openers.add(OpenKind::WaveAudio, [this](const OpenRequest& request) { openSound(request, "waveaudio"); });
    openers.add(OpenKind::Sequencer, [this](const OpenRequest& request) { openSound(request, "sequencer"); });
    openers.add(OpenKind::Movie, [this](const OpenRequest& request) { openMovie(request); });
    openers.add(OpenKind::SingleFileArchive, [this](const OpenRequest& request) { openSingleFileArchive(request); });
    openers.add(OpenKind::ReaderUnpack, [this](const OpenRequest& request) { unpackForReader(request); });

    ui::MenuTable& menus = frame.menus();
    menus.bind(QStringLiteral("mnuMusicMovies"), [this] { musicAndMoviesHelp(); });
    menus.bind(QStringLiteral("mnuAboutAV"), [this] { aboutAudioVideo(); });
    menus.bind(QStringLiteral("mnuPlayCD"), [this] { playCd(); });
    menus.bind(QStringLiteral("mnuCompressSingle"), [this] {
        // The warning belongs to the menu item alone; makeSingleFile, which is also called through
        // MediaPlayer, asks nothing.
        basic::MsgBox(media::kLargeFileWarning, basic::kOkOnly, "");
        makeSingleFile();
    });
}

// Defined here because the header only declares MediaState and UnpackedPrograms, and unique_ptr
// needs the full types to delete them.
MediaPart::~MediaPart() = default;

void MediaPart::addWindows(Forms& forms) {
    Forms::Kind player;
    // Opening the window by name goes through Form1::load, so a player that is already there is
    // reused.
    player.open = [](Forms& owner) -> QWidget& { return Form1::load(owner); };
    forms.add(Form1::formName, std::move(player));
}

void MediaPart::load() {
    // The label is looked up by name; without it the clicks are not connected, but the timer still
    // runs. As the label is the context object, the connections end with it.
    if (auto* status = frame().control<ui::Label>(QStringLiteral("Label58"))) {
        QObject::connect(status, &ui::Control::clicked, status, [this] { statusLineClick(); });
        QObject::connect(status, &ui::Control::doubleClicked, status, [this] { statusLineDoubleClick(); });
    }
    frame().everySecond([this] { timerTick(); });
}

// ---- playing from the main window ----

void MediaPart::openSound(const OpenRequest& request, const char* type) {
    // The alias comes from the file's name, and the length returned by the open goes on the label
    // in place of "Show files...".
    const std::int64_t seconds = state_->openAndStart(request.file, type, media::aliasOf(request.file));
    showLength(QString::fromStdString(media::lengthText(seconds)));
}

void MediaPart::openMovie(const OpenRequest& request) {
    // The player window plays the browser's selected entry; a hyperlink there gives the target
    // and the caption. The open routine has followed the link to the movie already.
    std::string entry;
    // If the browser cannot give its selection, entry stays empty and the movie plays without a
    // caption.
    basic::resumeNext([&] { entry = frame().browser().selectedEntry(); });
    std::string file = request.file;
    QString caption;
    if (lastThreeLower(entry) == "hyp") {
        basic::resumeNext([&] {
            // A link without a caret has no screen name: the caption stays empty (the browser's
            // row shows the target in its place).
            std::ifstream in(dos::locate(entry).host, std::ios::binary);
            std::string line;
            // Leaves only the lambda: the movie still plays, with an empty caption.
            if (!std::getline(in, line) || line.find('^') == std::string::npos) return;
            // Binary mode keeps the carriage return of a DOS line end, which would otherwise stay
            // in the text that is split into target and screen name.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const browser::Hyperlink link = browser::hyperlinkOfLine(line);
            // The caption is taken only when the selected link leads to the movie being opened;
            // folding both names keeps a difference in case from hiding the match.
            if (dos::foldName(link.target) == dos::foldName(request.file)) caption = QString::fromStdString(link.screenName);
        });
    }
    Form1::load(frame().forms()).play(QString::fromStdString(file), caption);
}

void MediaPart::showLength(const QString& text) {
    if (auto* label = frame().control<ui::Label>(QStringLiteral("lblShowFiles"))) label->setCaption(text);
}

void MediaPart::statusLineClick() { state_->click(); }

void MediaPart::statusLineDoubleClick() {
    // With no sound or movie tracked, a double-click must not reset the labels.
    if (!state_->loaded()) return;
    state_->stop();
    showLength(kShowFiles);
    resetArchivePage();
}

void MediaPart::timerTick() {
    // Runs before the test for a loaded sound, because unpacked programs need their sweep also
    // when nothing plays.
    programs_->sweep();
    if (!state_->loaded()) return;
    const media::MediaState::Tick tick = state_->tick();
    if (tick.kind == media::MediaState::Tick::Kind::Ended) {
        // Returns after the reset, so that the tick's text does not overwrite the path label just
        // cleared.
        ended();
        return;
    }
    const QString text = QString::fromStdString(tick.text);
    frame().setStatusLine(text);
    // The archive page shows the play too, whichever page started it: the status line is not
    // on that page.
    const PageLabels page = archivePage();
    if (page.setPathLabel) page.setPathLabel(text);
}

MediaPlayer::PageLabels MediaPart::archivePage() {
    // One given label is enough for the given pair to be used as it is, even if the other is
    // empty. Labels found by name are not stored but looked up on each call, and callers must test
    // each function before using it.
    if (pageLabels_.setFilesCaption || pageLabels_.setPathLabel) return pageLabels_;
    PageLabels page;
    if (auto* caption = frame().control<ui::Label>(QStringLiteral("lblArchiveFilesCaption")))
        page.setFilesCaption = [caption](const QString& text) { caption->setCaption(text); };
    if (auto* path = frame().control<ui::Label>(QStringLiteral("lblArchiveDirectory")))
        page.setPathLabel = [path](const QString& text) { path->setCaption(text); };
    return page;
}

void MediaPart::resetArchivePage() {
    const PageLabels page = archivePage();
    if (page.setFilesCaption) page.setFilesCaption(QStringLiteral("Files"));
    if (page.setPathLabel) page.setPathLabel(QString());
}

void MediaPart::ended() {
    // Unlike the double-click, this sends no stop, because the tick has already reported the end.
    showLength(kShowFiles);
    resetArchivePage();
}

// ---- the archive page ----

void MediaPart::playFromArchivePage(const std::string& file, PageLabels labels) {
    // The extension picks the device type. An avi here plays through the tracked state and not in
    // Form1, so the status line can control it.
    const std::string ext = lastThreeLower(file);
    const std::string alias = media::aliasOf(file);
    const char* type = nullptr;
    if (ext == "mid") type = "sequencer";
    else if (ext == "wav" || ext == "aif" || ext == "muz") type = "waveaudio";
    else if (ext == "avi") type = "avivideo";
    else if (ext == "mov" || ext == "mpg") {
        // These run in a separate program that the state does not track: the labels stay as they
        // are, and the status line neither shows nor stops the play.
        basic::Shell("player " + basic::ShellWord(file), basic::WindowStyle::Normal);
        return;
    }
    if (type == nullptr) return;
    const std::int64_t seconds = state_->openAndStart(file, type, alias);
    // Kept only after the open has returned, so an open that throws leaves the earlier labels.
    // From then on timerTick and resetArchivePage use them, for sounds started from the browser
    // too.
    pageLabels_ = std::move(labels);
    if (pageLabels_.setFilesCaption) pageLabels_.setFilesCaption(QString::fromStdString(media::lengthText(seconds, false)));
}

// ---- single-file archives ----

void MediaPart::makeSingleFile() {
    std::string entry, box;
    // Each value is read under its own guard, so a failure leaves that one empty and the other is
    // still read.
    basic::resumeNext([&] { entry = frame().browser().selectedEntry(); });
    basic::resumeNext([&] { box = frame().browser().fileNameBox(); });
    std::optional<std::string> made;
    {
        // The inner block ends the hourglass before the browser refreshes.
        Hourglass wait;
        made = media::makeSingleFileArchive(entry, box);
    }
    // Without a new file the browser's list has not changed, so it is refreshed only on success.
    if (made) basic::resumeNext([&] { frame().browser().browserRefresh(); });
}

void MediaPart::openSingleFileArchive(const OpenRequest& request) {
    const std::string& file = request.file;
    const std::string xExt = lastThreeLower(file);
    const std::string contentExt = media::contentExtension(xExt);
    // An empty content extension means a kind that is not handled here, and nothing is unpacked.
    if (contentExt.empty()) return;
    std::optional<media::Unpacked> content;
    {
        Hourglass wait;
        content = media::unpackSingleFile(file, contentExt);
    }
    if (xExt == "exc") {
        if (!content) return;
        basic::ShellResult started;
        basic::resumeNext([&] { started = basic::Shell(content->name, basic::WindowStyle::Normal); });
        // The unpacked file is registered even when the program did not start, then with task 0,
        // so that the sweep in timerTick knows of it either way.
        programs_->started(content->fullPath, started.started() ? started.taskId : 0);
    } else if (xExt == "txx" || xExt == "dox") {
        if (!content) return;
        handToProgram(frame().app(), content->name, contentExt, true);
    } else if (xExt == "wax" || xExt == "avx") {
        // The alias is that of the archive, not of the unpacked file, whose name can differ.
        const std::string alias = media::aliasOf(file);
        // A failed unpack opens a name that is not there, and the open's error is the reply.
        const std::string opened = content ? content->name : alias + "." + contentExt;
        // The full path tells the state which unpacked file belongs to this play; it is empty when
        // unpacking failed, as there is no such file.
        const std::int64_t seconds = state_->openAndStart(opened, xExt == "wax" ? "waveaudio" : "avivideo", alias,
                                                          content ? content->fullPath : std::string());
        showLength(QString::fromStdString(media::lengthText(seconds)));
    } else if (xExt == "bmx") {
        if (!content) return;
        basic::resumeNext([&] { frame().openers().open(OpenKind::Picture, {content->name, "bmp"}); });
        // The unpacked picture is deleted as soon as the opener returns, so the opener must have
        // read it by then. An error in opening is passed over above, so this line is still
        // reached.
        media::deleteUnpacked(content->fullPath);
    }
}

void MediaPart::unpackForReader(const OpenRequest& request) {
    std::optional<media::Unpacked> content;
    // Cleared before unpacking, so a failure leaves it empty and not with the path of an earlier
    // text.
    frame().app().readerUnpacked.clear();
    {
        Hourglass wait;
        content = media::unpackSingleFile(request.file, "txt");
    }
    if (!content) return;
    frame().app().readerUnpacked = content->fullPath;
    // The reader opens the box's .txx as its .txt and deletes that on close, when it is the text
    // unpacked here. When the .txt was the user's own, the text was unpacked under a name of ours,
    // which the reader then opens (and deletes on close as well).
    std::string expected = request.file.substr(0, request.file.size() - 3) + "txt";
    // Cuts the folder or drive, as content->name is compared without one: "C:\DOCS\NOTE.TXX"
    // becomes "NOTE.txt".
    if (const auto cut = expected.find_last_of("\\:"); cut != std::string::npos) expected.erase(0, cut + 1);
    // When the names match apart from case, the box keeps the .txx name; only a text unpacked
    // under another name is put into it.
    if (dos::foldName(content->name) != dos::foldName(expected))
        basic::resumeNext([&] { frame().browser().setFileNameBox(content->name); });
}

// ---- menus ----

void MediaPart::musicAndMoviesHelp() {
    basic::MsgBox(kMusicHelp1);
    basic::MsgBox(kMusicHelp2);
}

void MediaPart::aboutAudioVideo() {
    basic::MsgBox(kAboutAv1, basic::kOkOnly, "Sound and Movies");
    basic::MsgBox(kAboutAv2, basic::kOkOnly, "You can use other programs anyway");
}

void MediaPart::playCd() {
    try {
        // A drive letter with a closing zero, for chDrive below. Drive and folder are both saved
        // before either changes, and the try block is there for these two calls, which have no
        // guard of their own.
        const char drive[2] = {dos::curDrive(), 0};
        const std::string here = dos::curDir();
        const std::string& programs = frame().app().programDirectory;
        // Under DOS rules, changing the folder does not change the current drive, so each is set
        // separately, the drive first.
        basic::resumeNext([&] { dos::chDrive(programs); });
        basic::resumeNext([&] { dos::chDir(programs); });
        basic::resumeNext([&] { basic::Shell("zodev.exe " + std::string(mci::kCdPlayerArgument), basic::WindowStyle::Normal); });
        // Every step has its own guard, so the user's drive and folder are restored even when the
        // player did not start.
        basic::resumeNext([&] { dos::chDrive(drive); });
        basic::resumeNext([&] { dos::chDir(here); });
    } catch (const dos::BasicError&) {
        // a CD player that cannot be started does nothing
    }
}

}  // namespace kvml
