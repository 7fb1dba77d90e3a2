/*
 * Serves either the directories or the files of one entry table as a flat Qt list, fetching a name
 * from the table each time a view asks, so the table must outlive the model.
 */
#include "browser/entry_list_model.h"

namespace kvml::browser {

EntryListModel::EntryListModel(const EntryTable& table, Show show, QObject* parent)
    : QAbstractListModel(parent), table_(table), show_(show) {}

void EntryListModel::tableChanged() {
    beginResetModel();
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    if (parent.isValid()) return 0;
    const std::size_t rows = show_ == Show::Directories ? table_.directoryCount() : table_.fileCount();
    return static_cast<int>(rows);
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount()) return {};
    // The table lists the directories first, then the files.
    const std::size_t element =
        static_cast<std::size_t>(index.row()) + (show_ == Show::Files ? table_.directoryCount() : 0);
    // With 3 directories, row 2 of the file list reads element 5.
    return QString::fromStdString(std::string(table_.name(element)));
}

}  // namespace kvml::browser
