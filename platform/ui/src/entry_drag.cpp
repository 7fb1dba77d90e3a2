/*
 * Packs entry names into a drag's MIME data and reads them back on the receiving side. The names
 * travel as a QStringList streamed under the entry format, so writer and reader must keep to the
 * same layout, while host files go beside them as ordinary URLs.
 */
#include "ui/entry_drag.h"

#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QIODevice>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace ui {

namespace {

const QString entryType() { return QString::fromLatin1(kEntryMimeType); }

}  // namespace

QMimeData* entryMimeData(const QStringList& entries, const QStringList& hostFiles) {
    auto* data = new QMimeData;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << entries;
    }
    data->setData(entryType(), bytes);
    if (!hostFiles.isEmpty()) {
        QList<QUrl> urls;
        for (const QString& file : hostFiles) urls << QUrl::fromLocalFile(file);
        data->setUrls(urls);
    }
    return data;
}

// A missing format gives an empty list, and so does damaged data, so a half-read list is not
// returned.
QStringList entriesOf(const QMimeData& data) {
    if (!data.hasFormat(entryType())) return {};
    QByteArray bytes = data.data(entryType());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QStringList entries;
    stream >> entries;
    if (stream.status() != QDataStream::Ok) return {};
    return entries;
}

QStringList hostFilesOf(const QMimeData& data) {
    QStringList files;
    if (!data.hasUrls()) return files;
    // Web links and other URLs that are not local files are left out.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
    return files;
}

// Blocks until the drag ends and returns the action that was carried out. The picture hangs
// centred on the pointer: 32 by 32 gives a hot spot of 16, 16.
Qt::DropAction dragEntries(QWidget* source, const QStringList& entries, const QStringList& hostFiles,
                           const QPixmap& picture) {
    auto* drag = new QDrag(source);
    drag->setMimeData(entryMimeData(entries, hostFiles));
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

}  // namespace ui
