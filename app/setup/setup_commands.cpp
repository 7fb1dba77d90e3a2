/*
 * Ties the Setup and New menu items to the functions that change the settings. The constructor
 * binds handlers by menu name; load() then sets the checks from the application's settings and
 * fills the New menu, so those settings must have been read by then. newItems_[k], the menu name
 * mnuNew(k) and entry k of the New-menu table share one index, which is all that a click passes
 * on.
 */
#include "setup/setup_commands.h"

#include <QAction>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"
#include "fileops/open_routine.h"
#include "frame/browser_views.h"
#include "frame/main_frame.h"
#include "frame/prompt_window.h"
#include "startup/application.h"
#include "startup/new_menu.h"
#include "startup/setting_files.h"
#include "startup/setup_menu.h"
#include "startup/start_sequence.h"
#include "ui/menu_table.h"
#include "winapi/windows_directory.h"

namespace kvml {

namespace {

}  // namespace

SetupCommands::SetupCommands(MainFrame& frame) : FramePart(frame) {
    ui::MenuTable& menus = frame.menus();
    // The handlers below capture app and prompts by reference. Both refer to objects held
    // elsewhere, not to locals of this constructor, so the captures stay good after it returns as
    // long as those objects outlive the bindings.
    Application& app = frame.app();
    PromptWindow& prompts = frame.service<PromptWindow>();
    menus.bind(QStringLiteral("mnuLoadExtensionSetup"), [&app] { loadExtensionSetupIntoNotepad(app); });
    menus.bind(QStringLiteral("mnuCreateIni"), [this] { mnuCreateIni_Click(); });
    menus.bind(QStringLiteral("mnuUndeleteSetup"), [&prompts, &app] { prompts.openPrompt(undeleteSetup(app)); });
    menus.bind(QStringLiteral("mnuAntiVirusSetup"), [&prompts, &app] { prompts.openPrompt(antiVirusSetup(app)); });
    // The current directory is read inside the handler, so it is the one at the time of the click
    // and not at start-up.
    menus.bind(QStringLiteral("mnuColors256"),
               [&app] { setColourMode(app, ColourMode::Colors256, dos::curDirOrEmpty()); });
    menus.bind(QStringLiteral("mnuBit24Color"), [&app] { setColourMode(app, ColourMode::Bit24, dos::curDirOrEmpty()); });
    menus.bind(QStringLiteral("mnuShowExtensions"), [this] { mnuShowExtensions_Click(); });
    menus.bind(QStringLiteral("mnuLongFilenames"), [] { enableLongFilenames(); });
    // item is captured by value: the loop variable is gone when a click comes, and each of
    // mnuCheck(0) to mnuCheck(3) needs its own number.
    for (int item = 0; item < 4; ++item)
        menus.bind(QStringLiteral("mnuCheck(%1)").arg(item), [&app, item] { showCheck(app, item); });
    menus.bind(QStringLiteral("mnuSetGrabBag"), [&app] { setGrabBagDirectory(app); });

    // mnuNew(0) is already in the menu table. Entered here as element 0, it is reused by
    // buildNewMenu, which appends from mnuNew(1) on.
    newItems_.push_back(menus.action(QStringLiteral("mnuNew(0)")));
    menus.bind(QStringLiteral("mnuNew(0)"), [this] { mnuNew_Click(0); });
}

void SetupCommands::load() {
    const MainWindowSetup setup = mainWindowSetup(frame().app().settings);
    ui::MenuTable& menus = frame().menus();
    menus.action(QStringLiteral("mnuColors256"))->setChecked(setup.colors256Checked);
    menus.action(QStringLiteral("mnuBit24Color"))->setChecked(setup.bit24ColorChecked);
    menus.action(QStringLiteral("mnuShowExtensions"))->setChecked(setup.showExtensionsChecked);
    buildNewMenu(setup.newMenu);
}

void SetupCommands::mnuCreateIni_Click() {
    // Without a Windows directory there is no place for KVML.ini; an empty one would put it into
    // the root of the current drive.
    const std::string directory = basic::valueOrEmpty([] { return winapi::getWindowsDirectory(); });
    if (!directory.empty()) createKvmlIni(frame().app(), directory);
}

void SetupCommands::mnuShowExtensions_Click() {
    // The toggle runs first and its result becomes the check, so the setting has changed before
    // the file list is told to show it.
    frame().menus().action(QStringLiteral("mnuShowExtensions"))
        ->setChecked(toggleShowExtensions(frame().app(), dos::curDirOrEmpty()));
    // The file list shows the new setting at once.
    if (auto* views = frame().part<BrowserViews>()) views->showExtensionsChanged();
}

void SetupCommands::mnuNew_Click(int index) {
    // Files of other types go to the open routine as the pending file.
    Application& app = frame().app();
    newMenuClick(app, static_cast<std::size_t>(index), [this, &app](const std::string& path) {
        // Set before openEntry, which is not given the path as an argument.
        app.pendingOpen = path;
        openEntry(app, frame().browser(), frame().openers());
    });
}

// Reuses the actions it has and appends the rest. With only mnuNew(0) present, three entries reuse
// it for k = 0 and append mnuNew(1) and mnuNew(2). A later call finds these in newItems_ and
// neither appends nor binds them twice.
void SetupCommands::buildNewMenu(const std::vector<NewMenuItem>& items) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        QAction* action = nullptr;
        if (k < newItems_.size()) {
            action = newItems_[k];
        } else {
            const int index = static_cast<int>(k);
            const QString name = QStringLiteral("mnuNew(%1)").arg(index);
            action = frame().menus().append(QStringLiteral("mnuNew"), name, QString());
            frame().menus().bind(name, [this, index] { mnuNew_Click(index); });
            newItems_.push_back(action);
        }
        // Set on reused actions too, so that one which was a separator before can become an
        // ordinary item, and the other way round.
        action->setText(QString::fromStdString(items[k].caption));
        action->setSeparator(items[k].separator);
        action->setVisible(true);
    }
}

}  // namespace kvml
