// A window's menus as data: one row an item, with its design name, the menu it is in, caption
// (with "&" before the access key), shortcut, check and visibility. The parts of a window bind
// their handlers to items by name.
#pragma once

#include <functional>
#include <map>
#include <span>

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

enum class MenuKind {
    Item,       // a command
    Check,      // a command with a check mark that only the program sets
    Menu,       // a menu of further rows (on the bar when it has no parent)
    BarItem,    // a command on the menu bar itself
    Separator,  // the line between groups ("-")
};

struct MenuSpec {
    MenuKind kind;
    const char* name;    // nullptr for a separator
    const char* parent;  // the menu it is in; nullptr on the bar
    const char* caption = "";
    int shortcut = 0;  // a Qt::Key, 0 for none
    bool checked = false;
    bool visible = true;
};

class MenuTable {
public:
    // Builds the rows in order into the bar; menus come before their items.
    void build(QMenuBar* bar, std::span<const MenuSpec> table);

    // The item of a design name, its menu for a menu row; nullptr when there is none.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Runs `handler` when the item is chosen.
    void bind(const QString& name, std::function<void()> handler);

    // Adds an item to the end of a menu under a design name, for menus built at run time.
    QAction* append(const QString& menu, const QString& name, const QString& caption);

private:
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
};

}  // namespace ui
