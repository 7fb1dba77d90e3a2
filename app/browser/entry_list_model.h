// The hidden directory and file lists as views over the entry table: they show what the table
// holds without a copy of every name, so a directory of 100,000 files costs no more than its
// table.
#pragma once

#include <QAbstractListModel>

#include "browser/entry_table.h"

namespace kvml::browser {

class EntryListModel : public QAbstractListModel {
public:
    enum class Show { Directories, Files };

    EntryListModel(const EntryTable& table, Show show, QObject* parent);

    // The table was read again.
    void tableChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const EntryTable& table_;
    Show show_;
};

}  // namespace kvml::browser
