/*
 * Shows the members of a ZIP archive as lines of a list and passes the work on the archive to the
 * kvml components. The buttons only ask for files or a directory; addFiles and extractTo do the
 * rest and can be called without a dialog. After adding, refresh reads the archive again, so the
 * list comes from the file itself. Extracting leaves the list as it was.
 */
#include "kvorb_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/zip_extract.h"
#include "components/zip_info.h"
#include "components/zip_update.h"

namespace kvorb {

KvorbWindow::KvorbWindow(const QString& archive) : archive_(archive) {
    setWindowTitle(QStringLiteral("KV Orbiter - %1").arg(archive));
    // The layout and the widgets have this window as their parent, so Qt deletes them with it.
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(archive, this);
    list_ = new QListWidget(this);
    layout->addWidget(caption_);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add files..."), this);
    auto* extract = new QPushButton(QStringLiteral("&Extract to..."), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    extract->setObjectName(QStringLiteral("cmdExtract"));
    buttons->addWidget(add);
    buttons->addWidget(extract);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Add files"));
        // A cancelled dialog returns an empty list, and nothing is done.
        if (!files.isEmpty()) addFiles(files);
    });
    connect(extract, &QPushButton::clicked, this, [this] {
        const QString directory = QFileDialog::getExistingDirectory(this, QStringLiteral("Extract to"));
        if (!directory.isEmpty()) extractTo(directory);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 360);
    // This must come after list_ and caption_ are created, since refresh writes to both.
    refresh();
}

void KvorbWindow::refresh() {
    // Without this, each refresh would append the members to the old lines.
    list_->clear();
    kvml::MabryZipInfo info;
    info.setFileName(archive_.toStdString());
    for (const kvml::ZipMemberInfo& member : info.members())
        list_->addItem(QStringLiteral("%1\t%2 %3\t%4")
                           .arg(QString::fromStdString(member.name), QString::fromStdString(member.date),
                                QString::fromStdString(member.time))
                           .arg(member.uncompressedSize));
    // The count is taken from the filled list, so this stays after the loop.
    caption_->setText(QStringLiteral("%1: %2 members").arg(archive_).arg(list_->count()));
}

void KvorbWindow::addFiles(const QStringList& files) {
    for (const QString& file : files) kvml::AddFileToZip(archive_.toStdString(), file.toStdString());
    refresh();
}

void KvorbWindow::extractTo(const QString& directory) {
    kvml::ExtractZipFiles(archive_.toStdString(), "*.*", directory.toStdString(), 0, 0);
}

}  // namespace kvorb
