// The setting files of the program directory, read once at start, and what the main window sets
// from them: its menu checks, the file-name box colour and the New menu.
//
//   kvpsetup.dat  colour mode: "2" converts 24-bit pictures to 256 colours, anything else keeps them
//   kvundel.dat   the undelete program         kvav.dat     the anti-virus program
//   showext.dat   "no" hides extensions        grabbag.dat  the grab-bag directory
//   newmenu.dat   file^caption lines of the New menu, files relative to the home directory
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml {

class Application;
struct Settings;

// Reads every setting file from the current directory, which the main start stage has made the
// program directory. A missing file is created empty and its setting keeps its default; a field
// ends at a comma. kvpsetup.dat's last value counts; showext.dat turns extensions off only for
// exactly "no". The home directory is derived again, then the New-menu table is rebuilt: home
// directory + "\" + each newmenu.dat value, then "^-" and "^&Edit New menu items".
// Errors are handled as the main start stage handles them (start_sequence.h).
void readSettingFiles(Application& app);

// The main window's background colour for the file-name box in colour mode "2" (&H00FFFFFF).
inline constexpr std::uint32_t kFileNameBoxWhite = 0x00FFFFFFu;

struct NewMenuItem {
    std::string caption;     // the text after the entry's last "^", the whole entry without one
    bool separator = false;  // the caption is "-"
};

// What the main window sets after the start stage.
struct MainWindowSetup {
    bool colors256Checked = false;      // "&256 colors": colour mode "2"
    bool bit24ColorChecked = true;      // "24 &bit color": any other mode
    bool showExtensionsChecked = true;  // "Show e&xtensions"
    // The file-name box's background: white in mode "2"; nothing keeps its design colour.
    std::optional<std::uint32_t> fileNameBoxBackColor;
    // Item k of the New menu shows newMenu[k]; item 0 exists at design time, the others are added.
    std::vector<NewMenuItem> newMenu;
};

MainWindowSetup mainWindowSetup(const Settings& settings);

// The caption a New-menu entry shows.
NewMenuItem newMenuItem(std::string_view entry);

}  // namespace kvml
