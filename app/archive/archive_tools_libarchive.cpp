// The archive tools' commands for the archives read through libarchive: the zip view (button 2
// and the open routine), its Uncompress, and the decompress question's unpacking.
#include <QListWidget>

#include <optional>
#include <set>

#include "archive/archive_libarchive.h"
#include "archive/archive_pages.h"
#include "archive/archive_rows.h"
#include "archive/archive_tools.h"
#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/host_names.h"
#include "dos/path_rules.h"
#include "frame/main_frame.h"
#include "ui/label.h"
#include "ui/ss_command.h"

namespace kvml {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The host path of a DOS path (relative ones are taken in the current directory).
std::optional<std::filesystem::path> hostOf(const std::string& dosPath) {
    // A name that cannot be located and a path that does not exist both come back as nothing, so
    // the callers below have a single test to make before they touch the archive or the directory.
    const auto where = basic::valueOrNothing([&] { return dos::locate(dosPath); });
    if (!where || !where->exists) return std::nullopt;
    return where->host;
}

}  // namespace

void ArchiveTools::viewLibarchive(const std::string& file) {
    const auto host = hostOf(file);
    if (!host) {
        basic::MsgBox(archive::kNoMembersMessage);
        return;
    }
    const archive::LibarchiveListing listing = archive::listLibarchive(*host);
    // An error does not end the view: members listed before the damage are still shown after the
    // message, and only an empty list returns early.
    if (!listing.error.empty()) basic::MsgBox(archive::unreadableMessage(file, listing.error));
    if (listing.members.empty()) {
        // Said only when no error was reported above, so the user gets one message for an empty
        // list, not two.
        if (listing.error.empty()) basic::MsgBox(archive::kNoMembersMessage);
        return;
    }
    pages_.List3->clear();
    // Repainting is held back while the rows go in, so a long listing is drawn once.
    pages_.List3->setUpdatesEnabled(false);
    for (const ZipMemberInfo& member : listing.members) pages_.List3->addItem(q(archive::zipViewRow(member)));
    pages_.List3->setUpdatesEnabled(true);
    // Reached only when there are rows to show; a failed open returns earlier and leaves the
    // previous list and its archive in place.
    setArchive(file);
    extractionDir_ = dos::curDir();
    cmdUncompress->setEnabled(true);  // no password is asked for these
    showPanel(pages_.picArchiveView, true);
    frame().control<ui::Label>(QStringLiteral("lblViewTotal"))->setCaption(QString::number(listing.members.size()));
}

void ArchiveTools::uncompressLibarchive(const std::vector<std::string>& chosenRows) {
    extractionDir_ = dos::curDir();
    std::set<std::string> names;
    // The set holds member names cut from the chosen rows. Rows that share a name become one entry
    // here, though the loop below still lists and adds up each row.
    for (const std::string& row : chosenRows) names.insert(archive::memberNameOfRow(row));
    // Both paths are looked up again at this point, because the archive may have gone since it was
    // listed.
    const auto archiveHost = hostOf(currentArchive_);
    const auto targetHost = hostOf(extractionDir_);
    if (!archiveHost || !targetHost) {
        basic::MsgBox(archive::unreadableMessage(currentArchive_, "the file or the directory is missing"));
        return;
    }
    const archive::LibarchiveUnpack unpacked = archive::unpackLibarchive(*archiveHost, *targetHost, &names);
    if (!unpacked.error.empty()) basic::MsgBox(archive::unreadableMessage(currentArchive_, unpacked.error));
    else if (unpacked.skipped > 0) basic::MsgBox(archive::skippedMessage(currentArchive_, unpacked.skipped));
    pages_.List1->clear();
    std::int64_t compressed = 0, uncompressed = 0;
    for (const std::string& row : chosenRows) {
        pages_.List1->addItem(q(row));
        // The sizes are read back from the row's own text, so the totals match what the user chose
        // on screen.
        const archive::RowSizes sizes = archive::zipRowSizes(row);
        compressed += sizes.compressed;
        uncompressed += sizes.uncompressed;
    }
    pages_.picArchiveView->hide();
    showPanel(pages_.picArchiveDir, false);
    showMemberSizes(compressed, uncompressed);
}

void ArchiveTools::unpackLibarchiveInto(const std::string& file, const std::string& target) {
    const auto archiveHost = hostOf(file);
    const auto targetHost = hostOf(target);
    if (!archiveHost || !targetHost) {
        basic::MsgBox(archive::unreadableMessage(file, "the file or the directory is missing"));
        return;
    }
    const archive::LibarchiveUnpack unpacked = archive::unpackLibarchive(*archiveHost, *targetHost);
    // An error returns before the closing message. Skipped members do not: the user sees their
    // count first and then the closing message.
    if (!unpacked.error.empty()) {
        basic::MsgBox(archive::unreadableMessage(file, unpacked.error));
        return;
    }
    if (unpacked.skipped > 0) basic::MsgBox(archive::skippedMessage(file, unpacked.skipped));
    basic::MsgBox(archive::doneMessage(file), basic::kOkOnly, "Uncompressed");
}

}  // namespace kvml
