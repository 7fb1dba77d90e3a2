// The main window's menu bar: every menu with its items, access keys, shortcuts and checks, and
// the New menu built from the New-menu table at load.
#include <initializer_list>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "frm_opensave.h"
#include "startup/setting_files.h"
#include "ui/look.h"

namespace kvml {

namespace {

// The menu owns the action it adds, so callers may drop the returned pointer or use it at once to
// connect a command. Captions are read as Latin-1, and an ampersand in one marks the access key.
QAction* item(QMenu* menu, const char* caption, QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    // Each key may go to only one item of the window: Qt treats a shortcut shared by two enabled
    // actions as ambiguous and triggers neither.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

// A checkable item whose check only the program sets: a choice made in the menu leaves it as it
// was (Qt would flip it before the command sees the choice).
QAction* checkItem(QMenu* menu, const char* caption, bool checked) {
    QAction* action = item(menu, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    // Qt has already flipped the check when it emits triggered, so negating the value it passes
    // restores the old state: a checked item arrives as false and is set back to true. setChecked
    // doesn't emit triggered, so this can't loop. Slots run in the order they were connected, so a
    // command that the caller connects afterwards finds the old check in place, and any check it
    // sets itself stays.
    QObject::connect(action, &QAction::triggered, action,
                     [action](bool nowChecked) { action->setChecked(!nowChecked); });
    return action;
}

}  // namespace

// Every call appends to the bar, so this must run once per window, and before buildNewMenu, which
// needs mnuNew and the first entry of mnuNewItems.
void frmOpensave::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setFont(ui::formFont());

    // File
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    // The open commands share one handler and are told apart by the number passed, which follows
    // the item's place in the menu counted from 0. Moving an item therefore doesn't change what it
    // does, but changing its number does.
    connect(item(mnuFile, "&Open"), &QAction::triggered, this, [this] { mnuOpen_Click(0); });
    // The reader window that item 1 shows comes with the reader.
    item(mnuFile, "Open &text into Leafer window", QKeySequence(Qt::Key_F3));
    connect(item(mnuFile, "Open file into &Notepad", QKeySequence(Qt::Key_F4)), &QAction::triggered, this,
            [this] { mnuOpen_Click(2); });
    connect(item(mnuFile, "Open file into &Write / Wordpad", QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            [this] { mnuOpen_Click(3); });
    mnuFile->addSeparator();
    connect(item(mnuFile, "&Delete files (present directory)"), &QAction::triggered, this,
            &frmOpensave::mnuDeleteFiles_Click);
    item(mnuFile, "&Merge text files");
    mnuFile->addSeparator();
    QMenu* graph = mnuFile->addMenu(QStringLiteral("&Graph..."));
    item(graph, "Graph &files", QKeySequence(Qt::Key_F7));
    item(graph, "&Graph Directory");
    QMenu* mime = mnuFile->addMenu(QStringLiteral("MIME &external support"));
    item(mime, "MIME &encode");
    item(mime, "MIME &decode");
    item(mime, "MIME &merge");
    mnuFile->addSeparator();
    connect(item(mnuFile, "Directory War&p", QKeySequence(Qt::Key_F8)), &QAction::triggered, this,
            &frmOpensave::mnuDirectoryWarp_Click);
    mnuFile->addSeparator();
    connect(item(mnuFile, "&Undelete", QKeySequence(Qt::Key_F11)), &QAction::triggered, this,
            &frmOpensave::mnuUndelete_Click);
    connect(item(mnuFile, "Anti-&Virus", QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            &frmOpensave::mnuAntiVirus_Click);
    mnuFile->addSeparator();
    connect(item(mnuFile, "E&xit"), &QAction::triggered, this, &frmOpensave::mnuExit_Click);

    // New: item 0 is there from the start; the others come with the New-menu table at load.
    mnuNew = bar->addMenu(QStringLiteral("&New"));
    // The caption is empty and the item hidden until buildNewMenu gives it the first entry of the
    // table.
    QAction* first = item(mnuNew, "");
    first->setVisible(false);
    // Item 0 is connected here because buildNewMenu connects only the actions it creates itself.
    connect(first, &QAction::triggered, this, [this] { mnuNew_Click(0); });
    mnuNewItems.push_back(first);

    // List
    mnuList = bar->addMenu(QStringLiteral("&List"));
    item(mnuList, "&Start new list");
    item(mnuList, "A&dd files to present list");
    item(mnuList, "&View KV file list");
    mnuList->addSeparator();
    item(mnuList, "Save list as a .KVL file");

    // Setup
    mnuSetup = bar->addMenu(QStringLiteral("&Setup"));
    connect(item(mnuSetup, "&Load extension setup into notepad"), &QAction::triggered, this,
            &frmOpensave::mnuLoadExtensionSetup_Click);
    connect(item(mnuSetup, "Create new &KVML.ini file"), &QAction::triggered, this, &frmOpensave::mnuCreateIni_Click);
    mnuSetup->addSeparator();
    QMenu* utility = mnuSetup->addMenu(QStringLiteral("&File Utility Setup"));
    connect(item(utility, "&Undelete"), &QAction::triggered, this, &frmOpensave::mnuUndeleteSetup_Click);
    connect(item(utility, "Anti-&Virus"), &QAction::triggered, this, &frmOpensave::mnuAntiVirusSetup_Click);
    QMenu* lumen = mnuSetup->addMenu(QStringLiteral("KV &Lumen setup"));
    // The starting check is only a default. The action is kept in a member so that the check can
    // still be set after this function returns, since a click alone never changes it.
    mnuColors256 = checkItem(lumen, "&256 colors", false);
    connect(mnuColors256, &QAction::triggered, this, &frmOpensave::mnuColors256_Click);
    mnuBit24Color = checkItem(lumen, "24 &bit color", false);
    connect(mnuBit24Color, &QAction::triggered, this, &frmOpensave::mnuBit24Color_Click);
    mnuShowExtensions = checkItem(mnuSetup, "Show e&xtensions", true);
    connect(mnuShowExtensions, &QAction::triggered, this, &frmOpensave::mnuShowExtensions_Click);
    connect(item(mnuSetup, "Enable long filenames"), &QAction::triggered, this, &frmOpensave::mnuLongFilenames_Click);
    mnuSetup->addSeparator();
    item(mnuSetup, "Auto-add Hyperlinks to Current Directory");
    mnuSetup->addSeparator();
    QMenu* check = mnuSetup->addMenu(QStringLiteral("&Check"));
    // Counts along with the captions below, so their order fixes the number each one sends: the
    // Undelete entry is second and sends 1. A caption inserted in the middle shifts all those
    // after it.
    int checkIndex = 0;
    for (const char* caption : {"Where &KVML.ini says the programs are", "What &Undelete you have setup",
                                "Which &Anti-virus you have setup", "&Grab bag directory"}) {
        // The counter is captured by value, so each item keeps the number it had when it was
        // connected. A reference would point to a local that is gone by the time of the click.
        connect(item(check, caption), &QAction::triggered, this, [this, checkIndex] { mnuCheck_Click(checkIndex); });
        ++checkIndex;
    }

    // ZIP
    mnuZip = bar->addMenu(QStringLiteral("&ZIP"));
    item(mnuZip, "Make new ZIP file");
    item(mnuZip, "&Compress single file (.txx, .exc, .wax)");
    mnuZip->addSeparator();
    item(mnuZip, "&Decompress zip or *.x file");

    // A/V: the second item starts the media workshop of the program directory.
    mnuAV = bar->addMenu(QStringLiteral("&A/V"));
    item(mnuAV, "KV &Lumen");
    item(mnuAV, "&Media workshop");
    mnuAV->addSeparator();
    item(mnuAV, "&About Audio/video items and defaults");
    item(mnuAV, "About .WAX sample");

    // CD
    mnuCD = bar->addMenu(QStringLiteral("&CD"));
    item(mnuCD, "&Play a CD using CD-Orbiter");
    connect(item(mnuCD, "&Grab a file to the grab bag", QKeySequence(Qt::Key_F9)), &QAction::triggered, this,
            &frmOpensave::mnuGrabBag_Click);
    mnuCD->addSeparator();
    connect(item(mnuCD, "&Set grab bag directory"), &QAction::triggered, this, &frmOpensave::mnuSetGrabBag_Click);

    // Tasks: a menu-bar item that runs the task list at once.
    mnuTasks = bar->addAction(QStringLiteral("&Tasks"));
    connect(mnuTasks, &QAction::triggered, this, &frmOpensave::mnuTasks_Click);

    // Help
    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    connect(item(mnuHelp, "&Help for KV Marlin", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            &frmOpensave::mnuHelpContents_Click);
    item(mnuHelp, "&Music and Movies");
    connect(item(mnuHelp, "&Breakup and merging (binary)"), &QAction::triggered, this,
            &frmOpensave::mnuBreakupHelp_Click);
    mnuHelp->addSeparator();
    connect(item(mnuHelp, "&About..."), &QAction::triggered, this, &frmOpensave::mnuAbout_Click);

    // Compression: shown only while the list viewer is.
    mnuCompression = bar->addMenu(QStringLiteral("&Compression"));
    // ZIP starts as the one checked format. As with the other check items, choosing a format
    // doesn't move the check by itself.
    checkItem(mnuCompression, "&ZIP", true);
    for (const char* caption : {"AR&C", "AR&J", "&LZH", "ZO&O"}) checkItem(mnuCompression, caption, false);
    // A menu's entry in the bar is its menuAction, so that is what has to be hidden; hiding the
    // QMenu would affect only the popup.
    mnuCompression->menuAction()->setVisible(false);

    // The search goes down through all levels, so it reaches submenus and the hidden menu too. It
    // must stay last, as a menu added after it would miss the font.
    for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(ui::formFont());
}

// Fills the menu by position, reusing actions that exist and creating the rest. With three entries
// at load, entry 0 takes the hidden item from buildMenus, and entries 1 and 2 get new actions. An
// empty table changes nothing, so item 0 stays hidden.
void frmOpensave::buildNewMenu(const std::vector<NewMenuItem>& items) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        QAction* action = nullptr;
        if (k < mnuNewItems.size()) {
            action = mnuNewItems[k];
        } else {
            action = mnuNew->addAction(QString());
            const int index = static_cast<int>(k);
            // Connected only on creation: a reused action already has its connection, and a second
            // one would run the command twice per click.
            connect(action, &QAction::triggered, this, [this, index] { mnuNew_Click(index); });
            // At this point k equals the size of the vector, so the action lands at position k,
            // which keeps vector position, table index and click number the same.
            mnuNewItems.push_back(action);
        }
        action->setText(QString::fromStdString(items[k].caption));
        // Set for ordinary entries as well, so that a reused action takes on the kind of its new
        // entry. A separator uses up an index like any other: with one at position 1, the item
        // below it sends 2.
        action->setSeparator(items[k].separator);
        action->setVisible(true);
    }
}

}  // namespace kvml
