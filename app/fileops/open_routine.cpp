/*
 * Turns one chosen entry into one action: a new directory path, a message, a started program or a
 * call to a registered handler. The entry passes from openEntry through run, which prepares the
 * window and records it, to openFrom, which resolves directories and hyperlinks, and then to
 * dispatch, which picks the action by extension. Host and handler calls are each wrapped in
 * ignoreAllBut, so a failing step does not skip the later ones, while error 52 climbs out to
 * openEntry and ends everything.
 */
#include "fileops/open_routine.h"

#include <algorithm>
#include <array>
#include <set>

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/open_channel.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "browser/entry_class.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_support.h"
#include "fileops/open_extension_setup.h"
#include "frame/browser_host.h"
#include "frame/open_registry.h"
#include "startup/application.h"

namespace kvml {
namespace {

constexpr std::string_view kSitMessage =
    "   To decompress .sit files make sure you have unstuff.exe in a path set directory (\\dos, \\windows, etc.) and "
    "use the ZIP tab on bottom then the unzip button.";

// Compares exactly, case included, so ext must already be in lower case, as fileExtension gives
// it.
template <std::size_t N>
bool isOneOf(std::string_view ext, const std::array<std::string_view, N>& kinds) {
    return std::find(kinds.begin(), kinds.end(), ext) != kinds.end();
}

// "bmx" stands here and in kPictures; dispatch asks this list first, so a bmx file is unpacked.
constexpr std::array<std::string_view, 6> kSingleFileArchives{"exc", "txx", "dox", "avx", "wax", "bmx"};
constexpr std::array<std::string_view, 3> kMovies{"avi", "mov", "mpg"};
constexpr std::array<std::string_view, 3> kSounds{"wav", "aif", "muz"};
constexpr std::array<std::string_view, 4> kArchives{"arc", "arj", "lzh", "zoo"};
constexpr std::array<std::string_view, 14> kPictures{"bmp", "bmx", "pcx", "dib", "tga", "gif", "tif",
                                                     "jpg", "cut", "img", "lbm", "mac", "msp", "pic"};

// The first line of a file, "" when it cannot be read.
std::string firstLineOf(const std::string& file) {
    std::string field;
    basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
        basic::OpenChannel channel(file, basic::OpenMode::Input);
        field = channel.lineInput();
        channel.close();
    });
    return field;
}

class OpenRoutine {
public:
    OpenRoutine(Application& app, BrowserHost& host, const OpenRegistry& openers)
        : app_(app), host_(host), openers_(openers) {}

    void run(const std::string& file) {
        basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.hideOpenPreview(); });
        basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.hideBrokenHeart(); });
        app_.refreshPending = true;
        basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.showDirectoryCaption(dos::curDir()); });

        // Besides ending the routine, this guarantees openFrom a name that is not empty, which its
        // file.front() needs.
        if (file.empty() || file == " " || file.front() == '*') {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.setFileNameBox(""); });
            return;
        }
        const std::string ext = fileExtension(file);
        // The view is looked up inside the guarded call, so an error there skips only the
        // recording.
        basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::Record, file, ext, isSpecialView(host_.firstRow())); });
        openFrom(file, ext);
    }

private:
    // Steps 4 to 6, for the file and for each hyperlink's target.
    void openFrom(std::string file, std::string ext) {
        // Each pass either returns or replaces file and ext with a link's target. A link to
        // "C:\Docs\a.txt" comes round again with ext "txt" and goes to dispatch.
        for (;;) {
            // The leading "\" marks a directory entry, not a path from the root, so it is cut
            // before joining: "\Old" in C:\Docs gives C:\Docs\Old.
            if (file.front() == '\\') {
                basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
                    const std::string here = dos::curDir();
                    host_.setDirectoryListPath(dos::joinPath(here, std::string_view(file).substr(1)));
                });
                return;
            }
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
                if (isSpecialView(host_.firstRow())) host_.browserRefresh();
            });
            if (ext != "hyp") {
                dispatch(file, ext);
                return;
            }
            // Noted before the link is read: with a.hyp leading to b.hyp and back, the second
            // insert of a.hyp fails and the loop ends.
            if (!followed_.insert(identity(file)).second) return;  // a loop of hyperlinks
            const std::string target = browser::hyperlinkOfLine(firstLineOf(file)).target;
            if (target.empty()) return;
            if (target.back() == '\\') {
                // Guarded apart from the next step, so the list path is still set when the drive
                // change fails. "D:\Docs\" changes to drive D and sets "D:\Docs".
                basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { dos::chDrive(target); });
                basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.setDirectoryListPath(target.substr(0, target.size() - 1)); });
                return;
            }
            file = target;
            ext = fileExtension(file);
        }
    }

    // The order of the tests matters. The name test for libarchive files looks at the whole name
    // because ext holds three characters only ("a.tar.gz" gives ".gz"), and handToProgram must
    // stay last, since it takes whatever is left.
    void dispatch(const std::string& file, const std::string& ext) {
        if (ext == kSavedListExtension) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::SavedList, file, ext); });
        } else if (ext == "exe" || ext == "com") {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { host_.setFileNameBox(""); });
            basic::Shell(file, basic::WindowStyle::Normal);
        } else if (ext == "sit") {
            basic::MsgBox(kSitMessage);
        } else if (isOneOf(ext, kSingleFileArchives)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::SingleFileArchive, file, ext); });
        } else if (isOneOf(ext, kMovies)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::Movie, file, ext); });
        } else if (ext == "mid") {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::Sequencer, file, ext); });
        } else if (isOneOf(ext, kSounds)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::WaveAudio, file, ext); });
        } else if (ext == "zip") {
            // Starts as the name given, which remains in use if the current directory cannot be
            // read.
            std::string full = file;
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] {
                if (!fileops::hasDrivePart(file)) full = dos::joinPath(dos::curDir(), file);
            });
            // The blank after "kvorb.exe" separates the program from its argument.
            basic::Shell(dos::joinPath(app_.programDirectory, "kvorb.exe ") + full, basic::WindowStyle::Normal);
        } else if (isOneOf(ext, kArchives)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::Archive, file, ext); });
        } else if (isOneOf(ext, kPictures)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(OpenKind::Picture, file, ext); });
        } else if (browser::isLibarchiveName(file)) {
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { hand(kLibarchiveArchive, file, ext); });
        } else {
            // The file is the user's own and no temporary copy, hence false: it must not be
            // deleted afterwards.
            handToProgram(app_, file, ext, false);
        }
    }

    void hand(OpenKind kind, const std::string& file, const std::string& ext, bool specialView = false) const {
        openers_.open(kind, OpenRequest{file, ext, specialView});
    }

    // The same hyperlink file however its name is written.
    static std::u32string identity(const std::string& file) {
        // Stays empty when the full path cannot be formed; the folded name as written then serves
        // instead.
        std::u32string id;
        basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { id = dos::foldName(dos::fullPath(file).text()); });
        return id.empty() ? dos::foldName(file) : id;
    }

    Application& app_;
    BrowserHost& host_;
    const OpenRegistry& openers_;
    // Lives as long as one OpenRoutine, and openEntry builds a new one per call, so a link can be
    // opened again later.
    std::set<std::u32string> followed_;
};

}  // namespace

std::string fileExtension(std::string_view file) { return dos::extensionOf(file); }

void openEntry(Application& app, BrowserHost& host, const OpenRegistry& openers, const std::string& entry) {
    try {
        OpenRoutine(app, host, openers).run(entry);
    } catch (const dos::BasicError&) {
        // Error 52 ends the routine.
    }
}

void openEntry(Application& app, BrowserHost& host, const OpenRegistry& openers) {
    std::string file;
    if (!app.pendingOpen.empty()) {
        // Taken and cleared before the opening starts, so an entry that fails to open is not tried
        // again next time.
        file = app.pendingOpen;
        app.pendingOpen.clear();
    } else {
        try {
            // Any error but 52 leaves file empty, which run treats as nothing chosen.
            basic::ignoreAllBut(dos::errBadFileNameOrNumber, [&] { file = isFavouritesView(host.firstRow()) ? host.fileNameBox() : host.selectedEntry(); });
        } catch (const dos::BasicError&) {
            return;  // error 52 ends the routine
        }
    }
    openEntry(app, host, openers, file);
}

}  // namespace kvml
