/*
 * Lays out the main window's menus as one flat constant table. A row gives its kind, its own name,
 * the name of the menu it belongs to and its caption, then optionally a shortcut key and two
 * flags. A null parent puts the row on the menu bar, and a submenu's own row stands above the rows
 * that name it as their parent. Handlers are kept apart from the table: the window's parts bind
 * them by these names, as ProgramCommands does with mnuGraphFiles, so a name changed here must
 * change in the matching bind call too.
 */
#include "windows/main_menus.h"

#include <Qt>

namespace kvml {
namespace {

using ui::MenuKind;
using ui::MenuSpec;

// These short names serve the rows of kMenus only; the unnamed namespace keeps words as general as
// Menu and Item out of other source files.
constexpr MenuKind Menu = MenuKind::Menu;
// A row may stop after its caption. A key that follows is its shortcut, as F3 for mnuOpen(1); 0
// fills that place where a row has no key but must still give a flag.
constexpr MenuKind Item = MenuKind::Item;
// The flag after the key is the starting check mark: of the five compression formats only
// mnuCompression(0), ZIP, is given true.
constexpr MenuKind Check = MenuKind::Check;
// Used for mnuTasks, which sits on the menu bar beside the menus but has no rows under it.
constexpr MenuKind Bar = MenuKind::BarItem;
// A separator has no name, so no handler can be bound to it by name; it needs only the menu it
// stands in. Its place in that menu is its place in the table.
constexpr MenuSpec separator(const char* in) { return {MenuKind::Separator, nullptr, in}; }

// Items of one command array carry their index in their name: mnuOpen(1), mnuCheck(3).
constexpr MenuSpec kMenus[] = {
    {Menu, "mnuFile", nullptr, "&File"},
    {Item, "mnuOpen(0)", "mnuFile", "&Open"},
    {Item, "mnuOpen(1)", "mnuFile", "Open &text into Leafer window", Qt::Key_F3},
    {Item, "mnuOpen(2)", "mnuFile", "Open file into &Notepad", Qt::Key_F4},
    {Item, "mnuOpen(3)", "mnuFile", "Open file into &Write / Wordpad", Qt::Key_F5},
    separator("mnuFile"),
    {Item, "mnuDeleteFiles", "mnuFile", "&Delete files (present directory)"},
    {Item, "mnuMergeText", "mnuFile", "&Merge text files"},
    separator("mnuFile"),
    {Menu, "mnuGraph", "mnuFile", "&Graph..."},
    {Item, "mnuGraphFiles", "mnuGraph", "Graph &files", Qt::Key_F7},
    {Item, "mnuGraphDirectory", "mnuGraph", "&Graph Directory"},
    {Menu, "mnuMime", "mnuFile", "MIME &external support"},
    {Item, "mnuMimeEncode", "mnuMime", "MIME &encode"},
    {Item, "mnuMimeDecode", "mnuMime", "MIME &decode"},
    {Item, "mnuMimeMerge", "mnuMime", "MIME &merge"},
    separator("mnuFile"),
    {Item, "mnuDirectoryWarp", "mnuFile", "Directory War&p", Qt::Key_F8},
    separator("mnuFile"),
    {Item, "mnuUndelete", "mnuFile", "&Undelete", Qt::Key_F11},
    {Item, "mnuAntiVirus", "mnuFile", "Anti-&Virus", Qt::Key_F12},
    separator("mnuFile"),
    {Item, "mnuExit", "mnuFile", "E&xit"},

    // Item 0 is there from the start; the others come with the New-menu table at load.
    {Menu, "mnuNew", nullptr, "&New"},
    {Item, "mnuNew(0)", "mnuNew", "", 0, false, false},

    {Menu, "mnuList", nullptr, "&List"},
    {Item, "mnuStartList", "mnuList", "&Start new list"},
    {Item, "mnuAddToList", "mnuList", "A&dd files to present list"},
    {Item, "mnuViewList", "mnuList", "&View KV file list"},
    separator("mnuList"),
    {Item, "mnuSaveList", "mnuList", "Save list as a .KVL file"},

    {Menu, "mnuSetup", nullptr, "&Setup"},
    {Item, "mnuLoadExtensionSetup", "mnuSetup", "&Load extension setup into notepad"},
    {Item, "mnuCreateIni", "mnuSetup", "Create new &KVML.ini file"},
    separator("mnuSetup"),
    {Menu, "mnuUtilitySetup", "mnuSetup", "&File Utility Setup"},
    {Item, "mnuUndeleteSetup", "mnuUtilitySetup", "&Undelete"},
    {Item, "mnuAntiVirusSetup", "mnuUtilitySetup", "Anti-&Virus"},
    {Menu, "mnuLumenSetup", "mnuSetup", "KV &Lumen setup"},
    {Check, "mnuColors256", "mnuLumenSetup", "&256 colors"},
    {Check, "mnuBit24Color", "mnuLumenSetup", "24 &bit color"},
    {Check, "mnuShowExtensions", "mnuSetup", "Show e&xtensions", 0, true},
    {Item, "mnuLongFilenames", "mnuSetup", "Enable long filenames"},
    separator("mnuSetup"),
    {Item, "mnuAutoHyperlinks", "mnuSetup", "Auto-add Hyperlinks to Current Directory"},
    separator("mnuSetup"),
    {Menu, "mnuCheckMenu", "mnuSetup", "&Check"},
    {Item, "mnuCheck(0)", "mnuCheckMenu", "Where &KVML.ini says the programs are"},
    {Item, "mnuCheck(1)", "mnuCheckMenu", "What &Undelete you have setup"},
    {Item, "mnuCheck(2)", "mnuCheckMenu", "Which &Anti-virus you have setup"},
    {Item, "mnuCheck(3)", "mnuCheckMenu", "&Grab bag directory"},

    {Menu, "mnuZip", nullptr, "&ZIP"},
    {Item, "mnuMakeZip", "mnuZip", "Make new ZIP file"},
    {Item, "mnuCompressSingle", "mnuZip", "&Compress single file (.txx, .exc, .wax)"},
    separator("mnuZip"),
    {Item, "mnuDecompress", "mnuZip", "&Decompress zip or *.x file"},

    // The second item starts the media workshop of the program directory.
    {Menu, "mnuAV", nullptr, "&A/V"},
    {Item, "mnuLumen", "mnuAV", "KV &Lumen"},
    {Item, "mnuMediaWorkshop", "mnuAV", "&Media workshop"},
    separator("mnuAV"),
    {Item, "mnuAboutAV", "mnuAV", "&About Audio/video items and defaults"},
    {Item, "mnuAboutWax", "mnuAV", "About .WAX sample"},

    {Menu, "mnuCD", nullptr, "&CD"},
    {Item, "mnuPlayCD", "mnuCD", "&Play a CD using CD-Orbiter"},
    {Item, "mnuGrabBag", "mnuCD", "&Grab a file to the grab bag", Qt::Key_F9},
    separator("mnuCD"),
    {Item, "mnuSetGrabBag", "mnuCD", "&Set grab bag directory"},

    // A menu-bar item that runs the task list at once.
    {Bar, "mnuTasks", nullptr, "&Tasks"},

    {Menu, "mnuHelp", nullptr, "&Help"},
    {Item, "mnuHelpContents", "mnuHelp", "&Help for KV Marlin", Qt::Key_F1},
    {Item, "mnuMusicMovies", "mnuHelp", "&Music and Movies"},
    {Item, "mnuBreakupHelp", "mnuHelp", "&Breakup and merging (binary)"},
    separator("mnuHelp"),
    {Item, "mnuAbout", "mnuHelp", "&About..."},

    // Shown only while the list viewer is.
    {Menu, "mnuCompression", nullptr, "&Compression", 0, false, false},
    {Check, "mnuCompression(0)", "mnuCompression", "&ZIP", 0, true},
    {Check, "mnuCompression(1)", "mnuCompression", "AR&C"},
    {Check, "mnuCompression(2)", "mnuCompression", "AR&J"},
    {Check, "mnuCompression(3)", "mnuCompression", "&LZH"},
    {Check, "mnuCompression(4)", "mnuCompression", "ZO&O"},
};

}  // namespace

// The span points straight into kMenus, which lives as long as the program, so callers may keep
// it. Its length follows the table, and a new row needs no count changed.
std::span<const ui::MenuSpec> mainMenus() { return kMenus; }

}  // namespace kvml
