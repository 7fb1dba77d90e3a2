/*
 * Keeps lists of DOS paths as plain text files and holds no state between calls. Readers find the
 * host file with dos::locate, take its text whole and pass it to splitLines; writers append one
 * line or replace the file as a whole. Failures are raised as dos::BasicError; readViewerList
 * turns those for missing files and directories into notices. recordOpened joins both halves: it
 * reads the last-loaded list, reorders it through withNewest and writes it back.
 */
#include "lists/list_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "basic/data_file_writer.h"
#include "basic/drop_entry.h"
#include "basic/program_start.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "dos/name_fold.h"
#include "dos/path_rules.h"

namespace kvml::lists {

std::string listEntry(std::string_view directory, std::string_view name) {
    std::string entry(directory);
    // Only the length is tested, so a longer directory must come without a trailing "\". "C:\" and
    // "A.TXT" give "C:\A.TXT"; "C:\DOCS" gets the separator added.
    if (directory.size() != 3) entry += '\\';
    return entry.append(name);
}

std::string nameOf(std::string_view entry) {
    const std::size_t last = entry.find_last_of('\\');
    return std::string(last == std::string_view::npos ? entry : entry.substr(last + 1));
}

std::string directoryOf(std::string_view entry) {
    const std::size_t last = entry.find_last_of('\\');
    // The "\" stays on, so directoryOf and nameOf put together give the entry again.
    return last == std::string_view::npos ? std::string() : std::string(entry.substr(0, last + 1));
}

// The length is tested first, since the indexes below need three characters. The drive letter
// itself is not checked.
bool isFullPath(std::string_view name) { return name.size() >= 3 && name[1] == ':' && name[2] == '\\'; }

std::vector<std::string> splitLines(std::string_view text, bool keepEmpty) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        // CR LF counts as one break: in "a\r\n\r\nb" the first break ends at 3, where the next
        // search finds an empty line. Without this step each CR LF would add an empty line when
        // keepEmpty is set.
        if (stop < text.size() && text[stop] == '\r' && start < text.size() && text[start] == '\n') ++start;
        if (keepEmpty || !line.empty()) lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> readList(std::string_view path, bool keepEmpty) {
    const dos::HostName where = dos::locate(path);
    if (!where.parentExists) throw dos::BasicError(dos::errPathNotFound);
    // The temporary stream makes the file and closes it before the read below. It would truncate
    // an existing file, so it must stay behind the test for one.
    if (!where.exists && !std::ofstream(where.host, std::ios::binary)) throw dos::BasicError(dos::errPathFileAccess);
    std::ifstream in(where.host, std::ios::binary);
    if (!in) throw dos::BasicError(dos::errPathFileAccess);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return splitLines(text, keepEmpty);
}

std::vector<std::string> readSavedList(std::string_view path) {
    const dos::HostName where = dos::locate(path);
    std::error_code error;
    // The error_code form keeps the check from throwing a filesystem_error, which callers catching
    // BasicError would miss.
    if (!where.exists || !std::filesystem::is_regular_file(where.host, error)) throw dos::BasicError(dos::errFileNotFound);
    std::ifstream in(where.host, std::ios::binary);
    if (!in) throw dos::BasicError(dos::errPathFileAccess);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw dos::BasicError(dos::errDeviceIO);
    return splitLines(text, true);
}

bool fitsOneLine(std::string_view entry) { return entry.find_first_of("\r\n") == std::string_view::npos; }

void appendToList(std::string_view path, std::string_view entry) {
    // A host name may hold a line break; written as it is, it would come back as two entries.
    if (!fitsOneLine(entry)) throw dos::BasicError(dos::errBadFileNameOrNumber);
    const dos::HostName where = dos::locate(path);
    if (!where.parentExists) throw dos::BasicError(dos::errPathNotFound);
    std::ofstream out(where.host, std::ios::binary | std::ios::app);
    if (!out) throw dos::BasicError(dos::errPathFileAccess);
    out << entry << "\r\n";
    // Without the flush a full disk could show only when the stream closes in its destructor,
    // which reports nothing.
    out.flush();
    if (!out) throw dos::BasicError(dos::errDiskFull);
}

void writeList(std::string_view path, const std::vector<std::string>& lines) { basic::writeDataFile(path, lines); }

ViewerList readViewerList(std::string_view programDirectory) {
    ViewerList list;
    std::vector<std::string> lines;
    try {
        lines = readList(dos::joinPath(programDirectory, kCurrentList));
    } catch (const dos::BasicError& e) {
        // Other errors give an empty list without a notice.
        if (e.number() == dos::errPathNotFound) list.notices.emplace_back(kNoListThisDrive);
        return list;
    }
    for (const std::string& entry : lines) {
        try {
            // The size is asked first: when fileLen raises, the entry is not added either, so
            // totalBytes covers exactly the entries kept.
            list.totalBytes += dos::fileLen(entry);
            list.entries.push_back(entry);
        } catch (const dos::BasicError& e) {
            // A file that is gone, or whose directory is: said once, not shown, not counted.
            if (e.number() == dos::errFileNotFound || e.number() == dos::errPathNotFound)
                list.notices.push_back("      " + entry + " on the list has been erased or moved. It will not be shown.");
        }
    }
    return list;
}

// ---- Load2 ----

bool isLoad2Program(std::string_view name) { return dos::extensionOf(name) == "exe"; }

std::string slotName(std::string_view program) {
    const std::string name = nameOf(program);
    // "C:\APPS\EDIT.EXE" shows as "EDIT"; a name of four characters or fewer gives an empty text.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::vector<std::size_t> slotsFrom(const std::vector<std::string>& programs, std::int64_t first) {
    std::vector<std::size_t> shown;
    // A negative `first` counts as 0 and one past the end shows nothing; 8 programs from 4 on give
    // 4, 5, 6, 7.
    for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(first, 0)); i < programs.size() && shown.size() < 6; ++i)
        shown.push_back(i);
    return shown;
}

std::vector<std::string> readLoad2(std::string_view programDirectory) {
    return readList(dos::joinPath(programDirectory, kLoad2File));
}

// A program already there is not looked for, so adding it twice gives two lines.
void addLoad2(std::string_view programDirectory, std::string_view program) {
    appendToList(dos::joinPath(programDirectory, kLoad2File), program);
}

void forgetLoad2(std::string_view programDirectory, std::string_view program) {
    basic::dropEntry(programDirectory, kLoad2File, program);
}

std::string load2CommandLine(std::string_view program, std::string_view file) {
    // The program as configured, with its own arguments; the file one word whatever it holds.
    std::string line(program);
    return line.append(" ").append(basic::ShellWord(file));
}

// ---- the files opened last ----

void recordOpened(std::string_view programDirectory, std::string_view currentDirectory, std::string_view file,
                  bool specialView) {
    if (file.empty() || file.front() == '\\' || !fitsOneLine(file)) return;
    // A full path (a special view's row, a file another part asked to open) is taken as it is.
    const std::string entry =
        specialView || isFullPath(file) ? std::string(file) : listEntry(currentDirectory, file);
    const std::string own = dos::joinPath(programDirectory, kLastLoadedFile);
    std::u32string opened;
    try {
        opened = dos::foldName(dos::fullPath(entry).text());
    } catch (const dos::BasicError&) {
        opened = dos::foldName(entry);
    }
    // Both sides are folded full paths, so another spelling of the list's own name is still
    // recognised.
    if (opened == dos::foldName(dos::fullPath(own).text())) return;

    // readList finishes before writeList starts, so the old lines are in memory when the file is
    // replaced.
    writeList(own, withNewest(readList(own), entry));
}

std::vector<std::string> withNewest(std::vector<std::string> old, const std::string& entry) {
    if (old.size() > kLastLoadedRead) old.resize(kLastLoadedRead);
    // The cut comes before the duplicate is dropped: 29 old lines with `entry` third become 28,
    // then 27, and the result has 28 lines.
    if (old.size() > kLastLoadedKept - 1) old.resize(kLastLoadedKept - 1);
    std::vector<std::string> lines{entry};
    // The comparison is exact, so a line differing only in case stays. Every equal line goes,
    // which leaves `entry` in the result once.
    for (std::string& line : old)
        if (line != entry) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> readLastLoaded(std::string_view programDirectory) {
    return readList(dos::joinPath(programDirectory, kLastLoadedFile));
}

}  // namespace kvml::lists
