/*
 * Works out what a press, a double-click or a text change means for the file list and file-name
 * box, and returns it as values for the caller to apply. A press first goes through listViewOf,
 * because the first row decides where the entry comes from: the row's text, the browser's view
 * entries or the entry table. The entry then picks the preview and size label, and a hyperlink
 * file is followed to its target. No state is kept here between calls.
 */
#include "browser/browser_selection.h"

#include "basic/format.h"
#include "browser/browser_model.h"
#include "browser/entry_class.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/file_system.h"

namespace kvml::browser {
namespace {

// A name that raises a BasicError and one that does not exist both give nothing, so callers need
// no error handling of their own.
std::optional<std::filesystem::path> hostOf(std::string_view dosPath) {
    try {
        const dos::HostName where = dos::locate(dosPath);
        if (where.exists) return where.host;
    } catch (const dos::BasicError&) {
    }
    return std::nullopt;
}

// A size of 1234567 reads "1,234,567". A failed lookup gives nothing, which leaves the label
// alone, whereas an empty string would clear it.
std::optional<std::string> fileSizeText(std::string_view path) {
    try {
        return basic::Format(dos::fileLen(path), "###,###,###");
    } catch (const dos::BasicError&) {
        return std::nullopt;
    }
}

// The entry as stored names another file when the directory also holds a name that differs from
// this one only in its first letter's case ("case.txt" beside "Case.txt": both rows read
// "Case.txt"). Then the row's own name is taken, so that opening, renaming, erasing or copying
// the row acts on the file it lists.
std::string distinctEntry(const EntryTable& table, std::size_t index, std::string entry) {
    const std::string_view name = table.name(index);
    // A directory's entry starts with a backslash that its table name lacks, so it is cut before
    // the two are compared.
    const std::string_view stored = std::string_view(entry).substr(table.isDirectory(index) ? 1 : 0);
    if (stored == name) return entry;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link under the stored name counts
    // as another file. The error_code form keeps a failed lookup from throwing.
    const auto other = std::filesystem::symlink_status(table.hostDirectory() / std::string(stored), error);
    if (error || !std::filesystem::exists(other)) return entry;
    return table.isDirectory(index) ? "\\" + std::string(name) : std::string(name);
}

}  // namespace

ListView listViewOf(std::string_view firstRow) {
    if (firstRow.starts_with(" --< Close F")) return ListView::Favourites;
    if (firstRow.starts_with(" --< Close O")) return ListView::LastLoaded;
    return ListView::Browser;
}

Selection selectRow(const Browser& browser, std::size_t row, std::string_view rowText, std::string_view firstRow) {
    Selection s;
    const ListView view = listViewOf(firstRow);
    // The view is tested as well as the text, since a file in the browser's own view could bear
    // the same name.
    if (view != ListView::Browser && (rowText == kCloseFavouritesRow || rowText == kCloseLastLoadedRow)) {
        s.closesView = true;
        return s;
    }
    if (view == ListView::Favourites) {
        s.entry = s.fileName = s.dragEntry = std::string(rowText);
        return s;
    }

    // The entry and where its file is on the host.
    std::optional<std::filesystem::path> host;
    if (view == ListView::LastLoaded) {
        const auto& entries = browser.viewEntries();
        if (row < entries.size()) s.entry = entries[row];
        if (!s.entry.empty() && !s.entry.starts_with('\\')) host = hostOf(s.entry);
    } else {
        const EntryTable& table = browser.entries();
        // The list shows a stretch of the table: with offset 60, row 2 is element 62.
        const auto index = row + static_cast<std::size_t>(browser.offset());
        if (index < table.size()) {
            s.entry = table.entry(index);
            host = table.hostPath(index);
            s.entry = distinctEntry(table, index, s.entry);
        }
    }
    s.fileName = s.dragEntry = s.entry;
    // A row past the end has no entry, so the box text and drag entry stay empty and the preview
    // is kept.
    if (s.entry.empty()) return s;

    const FileType type = fileTypeOf(s.entry);
    const std::string ext = extensionOf(s.entry);
    // Tested before the extension, so a directory named "\TOOLS.EXE" is not taken for a program.
    if (type == FileType::Directory) {
        s.preview = Preview::Directory;
        s.sizeLabel = "";  // a directory has no size to show
    } else if (ext == "exe") {
        s.preview = Preview::ProgramIcon;
        s.previewProgram = host.value_or(std::filesystem::path{});
    } else if (ext == "hyp" && host) {
        // When the link cannot be read, the box keeps the hyperlink file's own name.
        if (const std::optional<Hyperlink> link = readHyperlink(*host)) {
            s.fileName = link->screenName;
            if (hyperlinkRowType(*link) == FileType::DirectoryLink) {
                s.preview = Preview::Directory;
                s.sizeLabel = "";
            } else {
                s.sizeLabel = fileSizeText(link->target);
                if (extensionOf(link->target) == "exe") {
                    s.preview = Preview::ProgramIcon;
                    s.previewProgram = hostOf(link->target).value_or(std::filesystem::path{});
                }
            }
        }
    }
    return s;
}

std::optional<std::string> sizeLabelText(std::string_view fileNameBox) {
    if (fileNameBox.starts_with('*')) return std::string();
    return fileSizeText(fileNameBox);
}

DoubleClick doubleClick(std::string_view fileNameBox, ListView view) {
    if (view == ListView::Favourites && fileNameBox.ends_with('*')) {
        fileNameBox.remove_suffix(1);
        return {DoubleClickAction::EnterFavouriteDirectory, std::string(fileNameBox)};
    }
    return {DoubleClickAction::Open, {}};
}

FavouriteEntry enterFavouriteDirectory(std::string_view directory) {
    FavouriteEntry result;
    result.move = enterDirectory(directory);
    // Both conditions are needed: other errors pass silently, and only a missing path produces the
    // notice.
    if (!result.move.changed && result.move.error == dos::errPathNotFound)
        result.notice = Notice{std::string(kFavouriteGone), 0, std::string(kFavouriteGoneTitle)};
    return result;
}

}  // namespace kvml::browser
