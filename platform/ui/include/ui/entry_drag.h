// Dragging entries: the names the program's lists hold (a file list's entry, a path) carried from
// one control to another, with the files they stand for offered to other programs as a uri-list.
#pragma once

#include <QPixmap>
#include <QStringList>

class QMimeData;
class QWidget;

namespace ui {

inline constexpr char kEntryMimeType[] = "application/x-kvml-entries";

// Drag data holding `entries` for the program's own drop targets and, when given, the host paths
// of the files they stand for as a uri-list for other programs.
QMimeData* entryMimeData(const QStringList& entries, const QStringList& hostFiles = {});

// The program's entries in drag data (empty when it holds none).
QStringList entriesOf(const QMimeData& data);
// The local files of a uri-list in drag data, as host paths; other URLs are left out.
QStringList hostFilesOf(const QMimeData& data);

// Starts a drag of `entries` from `source` with `picture` under the pointer and waits for it to
// end; returns what the target did with it.
Qt::DropAction dragEntries(QWidget* source, const QStringList& entries, const QStringList& hostFiles = {},
                           const QPixmap& picture = {});

}  // namespace ui
