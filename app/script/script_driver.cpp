#include "script/script_driver.h"

#include "ui/entry_drag.h"
#include "ui/label.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/ss_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QHelpEvent>
#include <QCursor>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace kvml::script {

// The windows the script sees open, in the order they were opened and last activated. Windows
// shown before the driver began count as opened before all others.
class WindowLog : public QObject {
public:
    WindowLog() { qApp->installEventFilter(this); }
    ~WindowLog() override { qApp->removeEventFilter(this); }

    // Where a window stands in opening order; -1 for one opened before the log began.
    qsizetype openedAt(QWidget* w) const { return indexIn(opened_, w); }
    qsizetype activatedAt(QWidget* w) const { return indexIn(activated_, w); }

    // A window: a top-level widget, or the form inside an MDI child frame.
    static bool isWindow(const QObject* o) {
        auto* w = qobject_cast<const QWidget*>(o);
        return w && (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w->parentWidget()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && isWindow(watched)) {
            auto* w = static_cast<QWidget*>(watched);
            opened_.removeAll(nullptr);
            if (!opened_.contains(w)) opened_.push_back(w);
        } else if (event->type() == QEvent::WindowActivate && isWindow(watched)) {
            auto* w = static_cast<QWidget*>(watched);
            activated_.removeAll(nullptr);
            activated_.removeAll(w);
            activated_.push_back(w);
        }
        return false;
    }

private:
    static qsizetype indexIn(const QList<QPointer<QWidget>>& list, QWidget* w) {
        qsizetype i = 0;
        for (const QPointer<QWidget>& p : list) {
            if (p == w) return i;
            if (p) ++i;
        }
        return -1;
    }

    QList<QPointer<QWidget>> opened_;
    QList<QPointer<QWidget>> activated_;
};

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

std::string text(const QString& s) { return visible(s.toStdString()); }

// Top-level windows: the active one first, then the other shown ones, the most recently activated
// first, then the hidden ones.
QList<QWidget*> windowsInOrder(const WindowLog& log) {
    QList<QWidget*> shown, hidden;
    for (QWidget* w : QApplication::topLevelWidgets()) (w->isVisible() ? shown : hidden).push_back(w);
    std::stable_sort(shown.begin(), shown.end(),
                     [&](QWidget* a, QWidget* b) { return log.activatedAt(a) > log.activatedAt(b); });
    if (QWidget* active = QApplication::activeWindow(); active && shown.removeOne(active)) shown.push_front(active);
    return shown + hidden;
}

// Every window of this name, top-level or in an MDI frame: the shown ones in the order they were
// opened, then the hidden ones.
QList<QWidget*> instances(const WindowLog& log, const QString& name) {
    QList<QWidget*> shown, hidden;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> candidates{top};
        for (QMdiSubWindow* frame : top->findChildren<QMdiSubWindow*>())
            if (frame->widget()) candidates.push_back(frame->widget());
        for (QWidget* w : candidates)
            if (w->objectName() == name) (w->isVisible() ? shown : hidden).push_back(w);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [&](QWidget* a, QWidget* b) { return log.openedAt(a) < log.openedAt(b); });
    return shown + hidden;
}

// A window by its name: the active instance of those of that name (the active window, else the
// active child of its MDI frame, else the one last activated, else the one last opened), or with
// "(n)" after the name the n-th of them open, counted from 1 in the order they were opened.
QWidget* windowNamed(const WindowLog& log, const QString& name) {
    QList<QWidget*> all = instances(log, name);
    if (all.isEmpty()) {
        static const QRegularExpression numbered(QStringLiteral("^(.+)\\((\\d+)\\)$"));
        QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch()) return nullptr;
        QList<QWidget*> open;
        for (QWidget* w : instances(log, m.captured(1)))
            if (w->isVisible()) open.push_back(w);
        qsizetype n = m.captured(2).toLongLong();
        return n >= 1 && n <= open.size() ? open[n - 1] : nullptr;
    }
    QList<QWidget*> open;
    for (QWidget* w : all)
        if (w->isVisible()) open.push_back(w);
    if (open.isEmpty()) return all.front();
    if (open.contains(QApplication::activeWindow())) return QApplication::activeWindow();
    for (QWidget* w : open)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            if (frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame) return w;
    return *std::max_element(open.begin(), open.end(), [&](QWidget* a, QWidget* b) {
        return std::pair(log.activatedAt(a), log.openedAt(a)) < std::pair(log.activatedAt(b), log.openedAt(b));
    });
}

// The menu item's caption without a shortcut Qt may have appended after a tab.
QString caption(const QAction* action) { return action->text().section('\t', 0, 0); }

QAction* findMenuItem(const WindowLog& log, const QStringList& path, std::string& error) {
    for (QWidget* window : windowsInOrder(log)) {
        if (!window->isVisible()) continue;
        QMenuBar* bar = nullptr;
        if (auto* main = qobject_cast<QMainWindow*>(window)) bar = main->menuBar();
        if (!bar) bar = window->findChild<QMenuBar*>();
        if (!bar) continue;
        QList<QAction*> level = bar->actions();
        QAction* found = nullptr;
        for (int i = 0; i < path.size(); ++i) {
            found = nullptr;
            for (QAction* a : level)
                if (!a->isSeparator() && caption(a) == path[i]) found = a;
            if (!found) break;
            if (i + 1 < path.size()) {
                if (!found->menu()) {
                    found = nullptr;
                    break;
                }
                level = found->menu()->actions();
            }
        }
        if (found) return found;
    }
    error = "no menu item " + path.join(" > ").toStdString();
    return nullptr;
}

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void clickAt(QWidget* target, QPoint at, Qt::MouseButton button, bool twice) {
    sendMouse(target, QEvent::MouseButtonPress, button, at);
    sendMouse(target, QEvent::MouseButtonRelease, button, at);
    if (twice) {
        sendMouse(target, QEvent::MouseButtonDblClick, button, at);
        sendMouse(target, QEvent::MouseButtonRelease, button, at);
    }
}

std::string captionOf(QWidget* w) {
    if (auto* l = qobject_cast<ui::Label*>(w)) return text(l->caption());
    if (auto* p = qobject_cast<ui::SSPanel*>(w)) return text(p->caption());
    if (auto* c = qobject_cast<ui::SSCommand*>(w)) return text(c->caption());
    if (auto* f = qobject_cast<ui::SSFrame*>(w)) return text(f->caption());
    if (auto* l = qobject_cast<QLabel*>(w)) return text(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return text(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return text(g->title());
    // A window, or a document window inside an MDI frame.
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return text(w->windowTitle());
    return {};
}

QStringList itemsOf(QWidget* w) {
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
            QStringList columns;
            for (int c = 0; c < m->columnCount(view->rootIndex()); ++c)
                columns << m->index(r, c, view->rootIndex()).data().toString();
            items << columns.join('\t');
        }
    }
    return items;
}

// The key a name such as "Enter", "F7", "Alt+F", "Ctrl+S" or "x" stands for, with its modifiers
// and the text it types; false for a name that is no single key.
bool keyNamed(const std::string& name, int& key, Qt::KeyboardModifiers& modifiers, QString& typed) {
    QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    if (sequence.count() != 1) return false;
    QKeyCombination combination = sequence[0];
    key = combination.key();
    modifiers = combination.keyboardModifiers();
    if (key == Qt::Key_unknown || key == 0) return false;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key == Qt::Key_Enter) key = Qt::Key_Return; // the main keyboard's Enter
    typed.clear();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return true;
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        QChar c(key);
        typed = modifiers & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
    } else if (key == Qt::Key_Return) {
        typed = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
        typed = QString(QChar(0x1b));
    } else if (key == Qt::Key_Tab) {
        typed = QStringLiteral("\t");
    } else if (key == Qt::Key_Backspace) {
        typed = QStringLiteral("\b");
    }
    return true;
}

// Whether the quote at `i` in a quoted text is an escaped one (after a backslash) rather than the
// text's end. Before a letter it is escaped. Where it ends the word it closes the text unless what
// follows, up to a comment, leaves a quote open: so "C:\" is C:\ and a DOS path may end in its
// backslash, while "Two \"q\" x" is Two "q" x.
bool escapedQuote(const std::string& line, std::size_t i) {
    if (i == 0 || line[i - 1] != '\\') return false;
    if (i + 1 < line.size() && line[i + 1] != ' ' && line[i + 1] != '\t') return true;
    bool open = false;
    for (std::size_t j = i + 1; j < line.size(); ++j) {
        const char c = line[j];
        if (c == '"') open = !open;
        else if (!open && (c == '\t' || (c == ' ' && j + 1 < line.size() && (line[j + 1] == ' ' || line[j + 1] == '\t'))))
            break;  // a comment begins
    }
    return open;
}

// The line without its comment: a line whose first non-blank is "#" is all comment; otherwise a
// run of two or more blanks, or a tab, outside quotes ends the action's words and starts a comment.
std::string withoutComment(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return {};
    bool quoted = false;
    for (std::size_t i = first; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && !escapedQuote(line, i)) quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\t' || (c == ' ' && i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t'))) {
            return line.substr(0, i);
        }
    }
    return line;
}

} // namespace

ScriptDriver::ScriptDriver(std::ostream& out, ScriptSession& session)
    : out_(out), session_(session), log_(std::make_unique<WindowLog>()) {}

ScriptDriver::~ScriptDriver() = default;

std::vector<std::string> ScriptDriver::words(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"' && escapedQuote(line, i + 1)) {
                    word += '"';
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') {
                    closed = true;
                    break;
                }
                word += c;
            }
            if (!closed) error = "a quote is not closed";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(word);
    }
    return out;
}

bool ScriptDriver::fail(const std::string& why) {
    out_ << "Error: " << why << std::endl;
    return false;
}

QObject* ScriptDriver::object(const std::string& name) {
    QString n = QString::fromStdString(name);
    QString windowName, control = n;
    if (qsizetype dot = n.indexOf('.'); dot > 0) {
        windowName = n.left(dot);
        control = n.mid(dot + 1);
    }
    if (!windowName.isEmpty()) {
        QWidget* window = windowNamed(*log_, windowName);
        if (!window) return nullptr;
        return window->findChild<QObject*>(control);
    }
    if (QWidget* window = windowNamed(*log_, control); window && window->isVisible()) return window;
    for (QWidget* window : windowsInOrder(*log_)) {
        if (window->objectName() == control) return window;
        if (QObject* o = window->findChild<QObject*>(control)) return o;
    }
    return nullptr;
}

QWidget* ScriptDriver::widget(const std::string& name) { return qobject_cast<QWidget*>(object(name)); }

bool ScriptDriver::menu(const std::string& path) {
    QStringList parts;
    for (const QString& p : QString::fromStdString(path).split(" > ")) parts << p.trimmed();
    std::string error;
    QAction* item = findMenuItem(*log_, parts, error);
    if (!item) return fail(error);
    if (item->menu()) return fail(path + " opens a submenu");
    if (!item->isVisible() || !item->isEnabled()) return fail(path + " is not visible or not enabled");
    item->trigger();
    return true;
}

bool ScriptDriver::mouse(const std::string& action, QWidget* target) {
    if (!target->isVisible()) return fail(target->objectName().toStdString() + " is not visible");
    // The mouse over a list or any other scrolled area is over its viewport, which gets the events.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    QPoint centre = target->rect().center();
    // rclick, rpress and rrelease are the right button's; release is the left one's.
    const bool right = action == "rclick" || action == "rpress" || action == "rrelease";
    Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    std::string what = right ? action.substr(1) : action;
    if (what == "press") sendMouse(target, QEvent::MouseButtonPress, button, centre);
    else if (what == "release") sendMouse(target, QEvent::MouseButtonRelease, button, centre);
    else if (what == "hover") sendMouse(target, QEvent::MouseMove, Qt::NoButton, centre);
    else clickAt(target, centre, button, what == "dblclick");
    return true;
}

bool ScriptDriver::listRow(const std::string& action, QWidget* list, const std::string& rowText) {
    QString wanted = QString::fromStdString(rowText);
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        int i = combo->findText(wanted);
        if (i < 0) return fail("no row \"" + rowText + "\" in " + list->objectName().toStdString());
        combo->setCurrentIndex(i);
        // A choice in the drop-down, as a user's: the list hears that a row was activated.
        if (combo->isVisible()) {
            emit combo->activated(i);
            emit combo->textActivated(combo->itemText(i));
        }
        return true;
    }
    auto* view = qobject_cast<QAbstractItemView*>(list);
    if (!view || !view->model()) return fail(list->objectName().toStdString() + " is not a list");
    QStringList items = itemsOf(view);
    int row = -1;
    for (int r = 0; r < items.size() && row < 0; ++r)
        if (items[r] == wanted || items[r].section('\t', 0, 0) == wanted) row = r;
    // A file-list row is its type mark, a tab and the name: the name alone finds it too.
    for (int r = 0; r < items.size() && row < 0; ++r)
        if (items[r].section('\t', -1) == wanted) row = r;
    if (row < 0) return fail("no row \"" + rowText + "\" in " + list->objectName().toStdString());
    QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    view->scrollTo(index);
    QRect rect = view->visualRect(index);
    if (!view->isVisible() || rect.isEmpty()) {
        view->setCurrentIndex(index); // a hidden list is selected without the mouse
        return action == "select" || fail(list->objectName().toStdString() + " is not visible");
    }
    if (action == "tip") {
        // The pointer rests on the row: the view is asked for its tooltip there, and what it shows
        // is printed.
        const QPoint global = view->viewport()->mapToGlobal(rect.center());
        QCursor::setPos(global);
        QHelpEvent help(QEvent::ToolTip, rect.center(), global);
        QApplication::sendEvent(view->viewport(), &help);
        out_ << list->objectName().toStdString() << ".ToolTip: "
             << (QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string()) << std::endl;
        return true;
    }
    clickAt(view->viewport(), rect.center(), Qt::LeftButton, action == "dblclick");
    return true;
}

bool ScriptDriver::type(QWidget* field, const std::string& typed) {
    field->setFocus();
    for (QChar c : QString::fromStdString(typed)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
    }
    return true;
}

bool ScriptDriver::key(const std::string& name) {
    int code = 0;
    Qt::KeyboardModifiers modifiers;
    QString typed;
    if (!keyNamed(name, code, modifiers, typed)) return fail("no key " + name);
    // The key goes where a user's would: an open menu, else the modal window, else the active one.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        for (QWidget* w : windowsInOrder(*log_))
            if (w->isVisible()) {
                target = w;
                break;
            }
    }
    if (!target) return fail("no window is open for the key " + name);
    if (!target->isActiveWindow() && !QApplication::activePopupWidget()) {
        target->activateWindow();
        settle();
    }
    QPointer<QWindow> window = target->windowHandle();
    if (!window) return fail(target->objectName().toStdString() + " takes no keys");
    // Delivered as the windowing system delivers a key, modifiers pressed first, so that
    // shortcuts, default buttons and menu access keys act on it as on a user's key. A key that
    // opens a modal window returns when that closes, and the window may be gone by then.
    struct Modifier {
        Qt::KeyboardModifier flag;
        Qt::Key key;
    };
    static const Modifier order[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    auto send = [&](QTest::KeyAction action, int k, Qt::KeyboardModifiers held, const QString& t) {
        if (window) QTest::sendKeyEvent(action, window, Qt::Key(k), t, held);
    };
    Qt::KeyboardModifiers held;
    for (const Modifier& m : order)
        if (modifiers & m.flag) send(QTest::Press, m.key, held |= m.flag, {});
    send(QTest::Press, code, modifiers, typed);
    send(QTest::Release, code, modifiers, typed);
    for (auto m = std::rbegin(order); m != std::rend(order); ++m)
        if (modifiers & m->flag) send(QTest::Release, m->key, held &= ~Qt::KeyboardModifiers(m->flag), {});
    return true;
}

bool ScriptDriver::drop(QWidget*, const std::string& entry, QWidget* target) {
    QWidget* receiver = target;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
    std::unique_ptr<QMimeData> data(ui::entryMimeData({QString::fromStdString(entry)}));
    QPoint at = receiver->rect().center();
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    if (!enter.isAccepted()) return fail(target->objectName().toStdString() + " takes no drop");
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &move);
    QDropEvent dropped(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &dropped);
    return true;
}

bool ScriptDriver::timer(const std::string& name) {
    QString n = QString::fromStdString(name);
    QString windowName, timerName = n;
    if (qsizetype dot = n.indexOf('.'); dot > 0) {
        windowName = n.left(dot);
        timerName = n.mid(dot + 1);
    }
    QByteArray slot = (timerName + "_Timer").toLatin1();
    QList<QWidget*> windows = windowsInOrder(*log_);
    if (!windowName.isEmpty()) {
        QWidget* named = windowNamed(*log_, windowName);
        windows = named ? QList<QWidget*>{named} : QList<QWidget*>{};
    }
    for (QWidget* window : windows) {
        if (window->metaObject()->indexOfMethod(slot + "()") < 0) continue;
        QMetaObject::invokeMethod(window, slot.constData(), Qt::DirectConnection);
        return true;
    }
    return fail("no timer " + name);
}

bool ScriptDriver::print(const std::string& what, const std::string& name) {
    if (what == "menu") {
        QStringList parts;
        for (const QString& p : QString::fromStdString(name).split(" > ")) parts << p.trimmed();
        std::string error;
        QAction* item = findMenuItem(*log_, parts, error);
        if (!item) return fail(error);
        out_ << name << ": "
             << (!item->isVisible() ? "hidden" : item->isEnabled() ? "visible, enabled" : "visible, disabled")
             << (item->isCheckable() ? (item->isChecked() ? ", checked" : ", unchecked") : "")
             << (item->shortcut().isEmpty() ? "" : ", " + item->shortcut().toString().toStdString()) << std::endl;
        return true;
    }
    QWidget* w = widget(name);
    if (!w) return fail("no control " + name);
    if (what == "caption") {
        out_ << name << ".Caption: " << captionOf(w) << std::endl;
    } else if (what == "text") {
        std::string value;
        if (auto* e = qobject_cast<QLineEdit*>(w)) value = text(e->text());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) value = text(t->toPlainText());
        else if (auto* t2 = qobject_cast<QTextEdit*>(w)) value = text(t2->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(w)) value = text(c->currentText());
        else value = captionOf(w);
        out_ << name << ".Text: " << value << std::endl;
    } else if (what == "items") {
        QStringList items = itemsOf(w);
        out_ << name << ".ListCount: " << items.size() << std::endl;
        for (int i = 0; i < items.size(); ++i) out_ << name << ".List(" << i << "): " << text(items[i]) << std::endl;
    } else if (what == "visible") {
        out_ << name << ".Visible: " << (w->isVisible() ? "True" : "False") << std::endl;
    } else if (what == "checked") {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b) return fail(name + " has no check");
        out_ << name << ".Value: " << (b->isChecked() ? "True" : "False") << std::endl;
    } else {
        return fail("cannot print " + what);
    }
    return true;
}

bool ScriptDriver::screenshot(const std::string& window, const std::string& file) {
    if (window == "screen") {
        // The whole screen, with every window on it (and a tooltip), where the platform has one.
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || !screen->grabWindow(0).save(QString::fromStdString(file))) return fail("cannot write " + file);
        return true;
    }
    QWidget* w = windowNamed(*log_, QString::fromStdString(window));
    if (!w) w = widget(window); // a window inside another (an MDI child) or a single control
    if (!w) return fail("no window " + window);
    if (!w->grab().save(QString::fromStdString(file))) return fail("cannot write " + file);
    return true;
}

bool ScriptDriver::run(const std::string& fullLine) {
    const std::string line = withoutComment(fullLine);
    std::string error;
    std::vector<std::string> w = words(line, error);
    if (!error.empty()) return fail(error + ": " + line);
    if (w.empty()) return true;
    const std::string& verb = w[0];
    auto rest = [&](std::size_t from) {
        std::string s;
        for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
        return s;
    };
    auto needs = [&](std::size_t n) { return w.size() == n + 1 || fail(verb + " takes " + std::to_string(n) + " words: " + line); };
    bool ok = false;
    if (verb == "menu") {
        // The path is the rest of the line as written, quotes removed word by word.
        ok = w.size() > 1 ? menu(rest(1)) : fail("menu needs a path");
    } else if (verb == "click" || verb == "press" || verb == "release" || verb == "dblclick" || verb == "hover" ||
               verb == "rclick" || verb == "rpress" || verb == "rrelease") {
        if (verb == "dblclick" && w.size() == 3) {
            QWidget* list = widget(w[1]);
            ok = list ? listRow("dblclick", list, w[2]) : fail("no control " + w[1]);
        } else if (needs(1)) {
            QWidget* target = widget(w[1]);
            ok = target ? mouse(verb, target) : fail("no control " + w[1]);
        }
    } else if (verb == "tip") {
        if (needs(2)) {
            QWidget* list = widget(w[1]);
            ok = list ? listRow("tip", list, w[2]) : fail("no control " + w[1]);
        }
    } else if (verb == "select") {
        if (needs(2)) {
            QWidget* list = widget(w[1]);
            ok = list ? listRow("select", list, w[2]) : fail("no control " + w[1]);
        }
    } else if (verb == "type") {
        if (needs(2)) {
            QWidget* field = widget(w[1]);
            ok = field ? type(field, w[2]) : fail("no control " + w[1]);
        }
    } else if (verb == "key") {
        ok = needs(1) && key(w[1]);
    } else if (verb == "programs") {
        if (w.size() == 2 && w[1] == "run") {
            session_.runPrograms();
            ok = true;
        } else {
            ok = fail("programs run: " + line);
        }
    } else if (verb == "drop") {
        if (w.size() == 5 && w[3] == "on") {
            QWidget* source = widget(w[1]);
            QWidget* target = widget(w[4]);
            ok = !source ? fail("no control " + w[1]) : !target ? fail("no control " + w[4]) : drop(source, w[2], target);
        } else {
            ok = fail("drop SOURCE ENTRY on TARGET: " + line);
        }
    } else if (verb == "answer") {
        static const std::pair<const char*, basic::Button> buttons[] = {
            {"ok", basic::Button::Ok},       {"cancel", basic::Button::Cancel}, {"yes", basic::Button::Yes},
            {"no", basic::Button::No},       {"abort", basic::Button::Abort},   {"retry", basic::Button::Retry},
            {"ignore", basic::Button::Ignore}};
        if (w.size() == 3 && w[1] == "msgbox") {
            for (auto& [word, button] : buttons)
                if (w[2] == word) {
                    session_.answerMessageBox(button);
                    ok = true;
                }
            if (!ok) fail("no button " + w[2]);
        } else if (w.size() == 3 && w[1] == "input") {
            session_.answerInputBox(w[2]);
            ok = true;
        } else {
            ok = fail("answer msgbox BUTTON, or answer input TEXT: " + line);
        }
    } else if (verb == "cancel" && w.size() == 2 && w[1] == "input") {
        session_.cancelInputBox();
        ok = true;
    } else if (verb == "timer") {
        ok = needs(1) && timer(w[1]);
    } else if (verb == "wait") {
        if (needs(1)) {
            QElapsedTimer clock;
            clock.start();
            int ms = std::atoi(w[1].c_str());
            while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ok = true;
        }
    } else if (verb == "print") {
        ok = w.size() >= 3 ? print(w[1], w[1] == "menu" ? rest(2) : w[2]) : fail("print WHAT NAME: " + line);
    } else if (verb == "screenshot") {
        ok = needs(2) && screenshot(w[1], w[2]);
    } else if (verb == "load") {
        if (needs(1)) {
            QWidget* window = loader_ ? loader_(w[1]) : nullptr;
            ok = window ? true : fail("cannot load " + w[1]);
        }
    } else {
        ok = fail("unknown action " + verb);
    }
    settle();
    if (ok && !session_.problem().empty()) return fail(session_.problem());
    return ok;
}

void ScriptDriver::start(std::istream& script, std::function<void(int)> finished) {
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    onFinished_ = std::move(finished);
    QTimer::singleShot(0, [this] { step(); });
}

void ScriptDriver::step() {
    if (finished_) return;
    // A line still runs: the next waits, unless that line opened a modal window and waits in it.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modalAtStart_.empty() && (!modal || modal == modalAtStart_.back())) {
        QTimer::singleShot(1, [this] { step(); });
        return;
    }
    if (next_ == lines_.size()) {
        // The lines still running finish first, and the last one ends the script. One that waits
        // in a modal window that no line is left to close would wait for ever: when the window
        // is still open a moment later, the script fails.
        if (!modalAtStart_.empty()) {
            if (modal) QTimer::singleShot(kModalGrace, modal, [this, window = QPointer<QWidget>(modal)] { endedInModal(window); });
            return;
        }
        if (session_.hasUnusedAnswers()) {
            fail("answers given in the script were not used");
            return finish(1);
        }
        return finish(0);
    }
    const std::string line = lines_[next_++];
    QTimer::singleShot(0, [this] { step(); });
    modalAtStart_.push_back(modal);
    bool ok = run(line);
    modalAtStart_.pop_back();
    if (!ok) return finish(1);
    if (modalAtStart_.empty() && next_ == lines_.size()) QTimer::singleShot(0, [this] { step(); });
}

void ScriptDriver::endedInModal(QWidget* window) {
    if (finished_ || !window || QApplication::activeModalWidget() != window || next_ != lines_.size()) return;
    const QString name = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
    fail("the script ended while the modal window " + name.toStdString() + " is still open");
    finish(1);
}

void ScriptDriver::finish(int status) {
    if (finished_) return;
    finished_ = true;
    if (onFinished_) onFinished_(status);
}

int ScriptDriver::runAll(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!run(line)) return 1;
    }
    if (session_.hasUnusedAnswers()) {
        fail("answers given in the script were not used");
        return 1;
    }
    return 0;
}

} // namespace kvml::script
