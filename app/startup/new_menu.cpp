/*
 * Carries out a click on the New menu, working from the entries that readSettingFiles built. An
 * entry is sorted by its caption into separator, edit command or file. A file entry is created on
 * disk first and only then handed to pbrush or to the caller's open routine.
 */
#include "startup/new_menu.h"

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "basic/strings.h"
#include "startup/application.h"
#include "startup/setting_files.h"
#include "startup/statements.h"

namespace kvml {
namespace {

// Must equal the caption readSettingFiles appends last, or that item would be treated as a file
// with an empty path.
constexpr std::string_view kEditItem = "&Edit New menu items";

constexpr std::string_view kEditMessage =
    "   Changes to this file will not show up until this program is restarted. New items work with programs "
    "setup in your extension setup file (see help file, Setting Extensions). In other words, if you setup "
    "c:\\subdir\\mmmprog.exe to handle .mmm files under Setup, set extensions, then you would optionally then "
    "add to this menu, new.mmm^New MMM file";

}  // namespace

void newMenuClick(Application& app, std::size_t item, const OpenFileRoutine& openFile) {
    if (item >= app.settings.newMenu.size()) return;
    const std::string entry = app.settings.newMenu[item];
    const NewMenuItem shown = newMenuItem(entry);
    if (shown.separator) return;

    if (shown.caption == kEditItem) {
        basic::MsgBox(kEditMessage);
        basic::Shell("notepad " + detail::fileIn(app.programDirectory, "newmenu.dat"), basic::WindowStyle::Normal);
        return;
    }

    // "C:\KVPROG\new.mmm^New MMM file" gives "C:\KVPROG\new.mmm".
    const std::string path = entry.substr(0, entry.find('^'));
    // The file table goes out of scope inside the lambda, closing the file before another program
    // opens it.
    const bool created = basic::resumeNext([&] {
        basic::FileTable files;
        files.open(path, basic::OpenMode::Append, 1);
    });
    if (!created) return;

    if (basic::LCase(basic::Right(path, 3)) == "bmp")
        basic::Shell("pbrush " + path, basic::WindowStyle::Normal);
    else if (openFile)
        openFile(path);
}

}  // namespace kvml
