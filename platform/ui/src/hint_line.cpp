/*
 * Writes a hint into a label as the mouse moves over registered elements and empties it over
 * registered backgrounds. A Control reports moves through its mouseMove signal; other widgets are
 * watched by an event filter, which looks the receiver up in one map of hints and one of
 * backgrounds. Both routes end in write.
 */
#include "ui/hint_line.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWidget>

#include "ui/control.h"
#include "ui/label.h"
#include "ui/twips.h"

namespace ui {

namespace {

// The widget that receives a control's mouse moves: a scrolled control's viewport.
QWidget* moveReceiver(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

}  // namespace

// The label is also the parent, so this object is deleted along with it.
HintLine::HintLine(Label* line) : QObject(line), line_(line) {}

void HintLine::add(QWidget* element, const QString& hint) {
    add(element, std::function<QString()>([hint] { return hint; }));
}

// The function is called at each move rather than once, so the hint can follow changing state.
void HintLine::add(QWidget* element, std::function<QString()> hint) {
    if (auto* control = qobject_cast<Control*>(element)) {
        connect(control, &Control::mouseMove, this, [this, hint] { write(hint()); });
        return;
    }
    QWidget* receiver = moveReceiver(element);
    // Without tracking a widget gets moves only while a mouse button is held.
    receiver->setMouseTracking(true);
    receiver->installEventFilter(this);
    hints_.insert(receiver, std::move(hint));
    // The map is keyed by address, so a stale entry could give its hint to a new widget created at
    // the same place.
    connect(receiver, &QObject::destroyed, this, [this, receiver] { hints_.remove(receiver); });
}

void HintLine::clearOver(QWidget* background) {
    if (auto* control = qobject_cast<Control*>(background)) {
        connect(control, &Control::mouseMove, this, [this, control](const MouseArgs& args) {
            // The signal carries twips, while childAt expects pixels.
            const QPoint at(toPixels(args.x), toPixels(args.y));
            if (control->childAt(at) == nullptr) write(QString());
        });
        return;
    }
    QWidget* receiver = moveReceiver(background);
    receiver->setMouseTracking(true);
    receiver->installEventFilter(this);
    backgrounds_.insert(receiver, receiver);
    connect(receiver, &QObject::destroyed, this, [this, receiver] { backgrounds_.remove(receiver); });
}

void HintLine::write(const QString& text) {
    if (line_ != nullptr) line_->setCaption(text);
}

QString HintLine::text() const { return line_ != nullptr ? line_->caption() : QString(); }

bool HintLine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Hints are looked up first, so a widget registered in both maps shows its hint.
        if (const auto hint = hints_.constFind(watched); hint != hints_.constEnd()) {
            write((*hint)());
        } else if (const auto background = backgrounds_.constFind(watched); background != backgrounds_.constEnd()) {
            // Moves over a control without mouse tracking come up to its background: leave those.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if ((*background)->childAt(at) == nullptr) write(QString());
        }
    }
    // The filter only observes: the event still goes on to the widget.
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
