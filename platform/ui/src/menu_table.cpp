/*
 * Fills a menu bar from a table of rows and keeps the menus and actions by name, so that handlers
 * can be bound and items appended afterwards. A row names its parent menu, which must already have
 * been built by an earlier row. Call build first, since bind and append throw on names they cannot
 * find.
 */
#include "ui/menu_table.h"

#include <stdexcept>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace ui {

void MenuTable::build(QMenuBar* bar, std::span<const MenuSpec> table) {
    for (const MenuSpec& row : table) {
        const QString caption = QString::fromLatin1(row.caption);
        QMenu* in = nullptr;
        if (row.parent != nullptr) {
            in = menu(QString::fromLatin1(row.parent));
            if (in == nullptr) throw std::logic_error(std::string("no menu ") + row.parent);
        }
        QAction* action = nullptr;
        // Separators, items and check items need a parent, as they are added through it. Only a
        // menu may do without one and then goes on the bar.
        switch (row.kind) {
            case MenuKind::Separator:
                in->addSeparator();
                // A separator has no name to look up, so the row ends here and nothing is
                // registered.
                continue;
            case MenuKind::Menu: {
                QMenu* made = in != nullptr ? in->addMenu(caption) : bar->addMenu(caption);
                made->setObjectName(QString::fromLatin1(row.name));
                menus_[made->objectName()] = made;
                // Through its own action a menu takes part in the shortcut, visibility and lookup
                // steps below like an item.
                action = made->menuAction();
                break;
            }
            case MenuKind::BarItem:
                action = bar->addAction(caption);
                break;
            case MenuKind::Item:
            case MenuKind::Check:
                action = in->addAction(caption);
                break;
        }
        // A menu's own item goes by the menu's name without taking it as well.
        if (row.kind != MenuKind::Menu) action->setObjectName(QString::fromLatin1(row.name));
        if (row.shortcut != 0) action->setShortcut(QKeySequence(row.shortcut));
        // Slots run in the order they were connected, so this one precedes handlers bound later.
        // Clicking an unchecked item makes Qt check it and emit triggered(true); the slot sets it
        // back to false, and the handler still sees the old state.
        if (row.kind == MenuKind::Check) {
            action->setCheckable(true);
            action->setChecked(row.checked);
            // Qt would flip the check before the command sees the choice; the command sets it.
            QObject::connect(action, &QAction::triggered, action,
                             [action](bool nowChecked) { action->setChecked(!nowChecked); });
        }
        if (!row.visible) action->setVisible(false);
        actions_[QString::fromLatin1(row.name)] = action;
    }
}

QAction* MenuTable::action(const QString& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* MenuTable::menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

// Binding a name twice adds a second handler, and both run in the order they were bound.
void MenuTable::bind(const QString& name, std::function<void()> handler) {
    QAction* item = action(name);
    if (item == nullptr) throw std::logic_error("no menu item " + name.toStdString());
    QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { handler(); });
}

QAction* MenuTable::append(const QString& menuName, const QString& name, const QString& caption) {
    QMenu* in = menu(menuName);
    if (in == nullptr) throw std::logic_error("no menu " + menuName.toStdString());
    QAction* item = in->addAction(caption);
    item->setObjectName(name);
    // A name already in use now leads to the new item, though the old one stays in its menu.
    actions_[name] = item;
    return item;
}

}  // namespace ui
