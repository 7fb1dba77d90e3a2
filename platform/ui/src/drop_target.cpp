/*
 * Turns drag and drop events on a widget into calls of one handler, one call per dropped entry. An
 * event filter on the receiving widget accepts a drag as a copy when its data yields at least one
 * entry, and a drop then queues the handler calls for the event loop. Entries come from the
 * program's own drag format or, failing that, from local files.
 */
#include "ui/drop_target.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>

#include "ui/entry_drag.h"

namespace ui {

DropTarget::DropTarget(QWidget* target, Handler handler) : QObject(target), handler_(std::move(handler)) {
    QWidget* receiver = target;
    // Drags over a scroll area are delivered to its viewport, so the filter has to sit there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
    target->setAcceptDrops(true);
    receiver->setAcceptDrops(true);
    receiver->installEventFilter(this);
}

QList<DroppedEntry> DropTarget::entriesFor(const QMimeData& data, QWidget* source) {
    QList<DroppedEntry> result;
    const QStringList entries = entriesOf(data);
    // Own entries win. A drag built by entryMimeData may carry file URLs as well, and using both
    // would deliver the same thing twice.
    if (!entries.isEmpty()) {
        for (const QString& entry : entries) result.push_back({entry, false, source});
        return result;
    }
    for (const QString& file : hostFilesOf(data)) result.push_back({file, true, nullptr});
    return result;
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData() != nullptr && !entriesFor(*drag->mimeData(), nullptr).isEmpty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QWidget* source = qobject_cast<QWidget*>(drop->source());
        const QList<DroppedEntry> entries =
            drop->mimeData() == nullptr ? QList<DroppedEntry>() : entriesFor(*drop->mimeData(), source);
        if (entries.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The source widget may be destroyed before the queued call runs. The guarded pointer is
        // then null and replaces the raw one held in each entry.
        QPointer<QWidget> from(source);
        QMetaObject::invokeMethod(
            this,
            [this, entries, from] {
                for (DroppedEntry entry : entries) {
                    if (!entry.fromOutside) entry.source = from.data();
                    handler_(entry);
                }
            },
            Qt::QueuedConnection);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

DropTarget* acceptDrops(QWidget* target, DropTarget::Handler handler) {
    return new DropTarget(target, std::move(handler));
}

}  // namespace ui
