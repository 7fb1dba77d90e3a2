// kvorb's own window, for a desktop without an archive manager: the members of one ZIP archive,
// with buttons that add files and extract the members.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;

namespace kvorb {

class KvorbWindow : public QWidget {
public:
    // `archive` is a host path; it need not exist yet (a new archive is made by the first add).
    explicit KvorbWindow(const QString& archive);

    void refresh();
    // Adds the files to the archive (replacing members of the same name) and lists it again.
    void addFiles(const QStringList& files);
    // Extracts every member into `directory`; nothing is written outside it.
    void extractTo(const QString& directory);

    QListWidget* members() const { return list_; }

private:
    QString archive_;
    QListWidget* list_;
    QLabel* caption_;
};

}  // namespace kvorb
