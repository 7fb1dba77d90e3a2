// The main window's menu bar: every item in order with its shortcut, check and visibility, the
// checks and the New menu as the setting files give them at load.
#include <string>
#include <vector>

#include <QLineEdit>

#include "frm_opensave_fixture.h"
#include "ui/look.h"

namespace kvml::testing {
namespace {

// One line per item, in menu order: the caption path (" > " between levels, "-" for a
// separator), then "|" and the shortcut when it has one, then "|checked" or "|unchecked" for a
// checkable item and "|hidden" for a hidden one.
std::vector<std::string> describe(const QList<QAction*>& actions, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const QAction* action : actions) {
        std::string line = prefix + (action->isSeparator() ? std::string("-") : action->text().toStdString());
        if (!action->shortcut().isEmpty()) line += "|" + action->shortcut().toString().toStdString();
        if (action->isCheckable()) line += action->isChecked() ? "|checked" : "|unchecked";
        if (!action->isVisible()) line += "|hidden";
        lines.push_back(line);
        if (action->menu() != nullptr) {
            const std::vector<std::string> inner =
                describe(action->menu()->actions(), prefix + action->text().toStdString() + " > ");
            lines.insert(lines.end(), inner.begin(), inner.end());
        }
    }
    return lines;
}

const std::vector<std::string> kMenusWithoutNewItems = {
    "&File",
    "&File > &Open",
    "&File > Open &text into Leafer window|F3",
    "&File > Open file into &Notepad|F4",
    "&File > Open file into &Write / Wordpad|F5",
    "&File > -",
    "&File > &Delete files (present directory)",
    "&File > &Merge text files",
    "&File > -",
    "&File > &Graph...",
    "&File > &Graph... > Graph &files|F7",
    "&File > &Graph... > &Graph Directory",
    "&File > MIME &external support",
    "&File > MIME &external support > MIME &encode",
    "&File > MIME &external support > MIME &decode",
    "&File > MIME &external support > MIME &merge",
    "&File > -",
    "&File > Directory War&p|F8",
    "&File > -",
    "&File > &Undelete|F11",
    "&File > Anti-&Virus|F12",
    "&File > -",
    "&File > E&xit",
    "&New",
    "@NEW",  // the New menu's items go here
    "&List",
    "&List > &Start new list",
    "&List > A&dd files to present list",
    "&List > &View KV file list",
    "&List > -",
    "&List > Save list as a .KVL file",
    "&Setup",
    "&Setup > &Load extension setup into notepad",
    "&Setup > Create new &KVML.ini file",
    "&Setup > -",
    "&Setup > &File Utility Setup",
    "&Setup > &File Utility Setup > &Undelete",
    "&Setup > &File Utility Setup > Anti-&Virus",
    "&Setup > KV &Lumen setup",
    "@COLOURS",  // the two colour modes, checked as kvpsetup.dat says
    "@EXTENSIONS",
    "&Setup > Enable long filenames",
    "&Setup > -",
    "&Setup > Auto-add Hyperlinks to Current Directory",
    "&Setup > -",
    "&Setup > &Check",
    "&Setup > &Check > Where &KVML.ini says the programs are",
    "&Setup > &Check > What &Undelete you have setup",
    "&Setup > &Check > Which &Anti-virus you have setup",
    "&Setup > &Check > &Grab bag directory",
    "&ZIP",
    "&ZIP > Make new ZIP file",
    "&ZIP > &Compress single file (.txx, .exc, .wax)",
    "&ZIP > -",
    "&ZIP > &Decompress zip or *.x file",
    "&A/V",
    "&A/V > KV &Lumen",
    "&A/V > &Media workshop",
    "&A/V > -",
    "&A/V > &About Audio/video items and defaults",
    "&A/V > About .WAX sample",
    "&CD",
    "&CD > &Play a CD using CD-Orbiter",
    "&CD > &Grab a file to the grab bag|F9",
    "&CD > -",
    "&CD > &Set grab bag directory",
    "&Tasks",
    "&Help",
    "&Help > &Help for KV Marlin|F1",
    "&Help > &Music and Movies",
    "&Help > &Breakup and merging (binary)",
    "&Help > -",
    "&Help > &About...",
    "&Compression|hidden",
    "&Compression > &ZIP|checked",
    "&Compression > AR&C|unchecked",
    "&Compression > AR&J|unchecked",
    "&Compression > &LZH|unchecked",
    "&Compression > ZO&O|unchecked",
};

std::vector<std::string> expectedMenus(const std::vector<std::string>& newItems, bool colors256, bool extensions) {
    std::vector<std::string> lines;
    for (const std::string& line : kMenusWithoutNewItems) {
        if (line == "@NEW") {
            for (const std::string& item : newItems) lines.push_back("&New > " + item);
        } else if (line == "@COLOURS") {
            lines.push_back(std::string("&Setup > KV &Lumen setup > &256 colors|") +
                            (colors256 ? "checked" : "unchecked"));
            lines.push_back(std::string("&Setup > KV &Lumen setup > 24 &bit color|") +
                            (colors256 ? "unchecked" : "checked"));
        } else if (line == "@EXTENSIONS") {
            lines.push_back(std::string("&Setup > Show e&xtensions|") + (extensions ? "checked" : "unchecked"));
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// Without setting files: 24-bit colour, extensions shown, and a New menu of its own two items.
using MenusTest = MainWindowTest;

TEST_F(MenusTest, EveryMenuWithItsCaptionsShortcutsChecksAndVisibility) {
    EXPECT_EQ(describe(window->menuBar()->actions(), ""), expectedMenus({"-", "&Edit New menu items"}, false, true));
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(MenusTest, ACompressionItemChecksItselfAlone) {
    QAction* zip = menuItem({"&Compression", "&ZIP"});
    QAction* arc = menuItem({"&Compression", "AR&C"});
    arc->trigger();
    EXPECT_FALSE(zip->isChecked());
    EXPECT_TRUE(arc->isChecked());
    arc->trigger();  // choosing it again keeps it checked
    EXPECT_TRUE(arc->isChecked());
}

// With setting files: colour mode "2", extensions off, and three New-menu lines.
class MenusFromSettingsTest : public MainWindowTest {
protected:
    void prepare() override {
        writeFile(program / "kvpsetup.dat", "2\r\n");
        writeFile(program / "showext.dat", "no\r\n");
        writeFile(program / "newmenu.dat", "new.mmm^New MMM file\r\nsub\\x.txt^&Text^Note\r\nplain\r\n");
    }
};

TEST_F(MenusFromSettingsTest, ChecksFileNameBoxAndNewMenuFollowTheSettingFiles) {
    EXPECT_EQ(describe(window->menuBar()->actions(), ""),
              expectedMenus({"New MMM file", "Note", "C:\\Kvprog\\plain", "-", "&Edit New menu items"}, true, false));
    EXPECT_EQ(find<QLineEdit>("txtOpenSave")->palette().color(QPalette::Base), ui::colour(ui::Colour::White));
    EXPECT_TRUE(script.problems().empty());
}

}  // namespace
}  // namespace kvml::testing
