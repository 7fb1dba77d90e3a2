// Drop targets: a control that accepts dragged entries and hands each to an ordinary handler, so
// the handler can as well be called directly. Entries dragged within the program arrive as their
// source gave them; files dragged in from other programs (a uri-list of local files) arrive as
// host paths, marked as from outside. Drags that carry neither are refused.
//
// The handler runs after the drop has been accepted, from the event loop, not inside the drag:
// a handler may then ask questions in message boxes or run long copies while the drag source is
// free again. Each entry of a drop is handed over in order.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMimeData;

namespace ui {

struct DroppedEntry {
    QString entry;             // the entry, or the host path of a file from another program
    bool fromOutside = false;  // a file dragged in from another program
    QWidget* source = nullptr; // the control the drag began on (null for other programs)
};

class DropTarget : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const DroppedEntry&)>;

    // Makes `target` accept drops; for a list or other scrolled control its viewport takes them.
    DropTarget(QWidget* target, Handler handler);

    // The entries a drop of `data` from `source` would hand over (empty when it would be refused).
    static QList<DroppedEntry> entriesFor(const QMimeData& data, QWidget* source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

// Makes `target` a drop target whose drops go to `handler`; the target owns the returned object.
DropTarget* acceptDrops(QWidget* target, DropTarget::Handler handler);

}  // namespace ui
