/*
 * Turns the names in member-list rows into files on disk, to delete or measure them, and keeps the
 * text of the run list. Deleting and measuring both get their paths from unpackedMemberFile, which
 * admits a name only through isPlainMemberName, so a listed name cannot lead out of the extraction
 * directory. Separately, appendRunList writes pairs of lines, directory then member, and
 * lastRunListEntry takes the last such pair; the order of the two lines must stay the same in
 * both.
 */
#include "archive/member_files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "archive/archive_rows.h"
#include "basic/strings.h"
#include "archive/command_file.h"

namespace kvml::archive {

bool isPlainMemberName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // The path reaches lstat as a C string, which ends at the first NUL: without this check the
    // file looked up could differ from the name that was checked.
    return name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> unpackedMemberFile(const std::filesystem::path& directory, std::string_view name) {
    if (!isPlainMemberName(name)) {
        // A zip member in a subdirectory ("sub/s.txt") was unpacked below the directory: it is
        // looked for there through real directories only, never through a link.
        const std::size_t slash = name.find('/');
        // With no slash the name was refused for another reason, such as a backslash or ".."; a
        // slash at the front is an absolute name.
        if (slash == std::string_view::npos || slash == 0) return std::nullopt;
        const std::string_view first = name.substr(0, slash);
        if (!isPlainMemberName(first)) return std::nullopt;
        const std::filesystem::path below = directory / std::string(first);
        struct stat st {};
        if (::lstat(below.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        // Each level checks one directory: "sub/s.txt" checks "sub", then looks for "s.txt" in it.
        // "sub/" leaves an empty name and finds nothing. Only the last part is matched without
        // regard to case.
        return unpackedMemberFile(below, name.substr(slash + 1));
    }
    std::error_code error;
    auto regular = [](const std::filesystem::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    const std::filesystem::path exact = directory / std::string(name);
    // The exact spelling wins when "A.TXT" and "a.txt" both exist; the scan below would return
    // whichever entry came first.
    if (regular(exact)) return exact;
    const std::string folded = basic::LCase(name);
    std::filesystem::directory_iterator it(directory, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (basic::LCase(entry) == folded && regular(it->path())) return it->path();
    }
    return std::nullopt;
}

int deleteUnpackedMembers(const std::filesystem::path& directory, const std::vector<std::string>& rows) {
    int deleted = 0;
    for (const std::string& row : rows) {
        if (auto file = unpackedMemberFile(directory, memberNameOfRow(row))) {
            std::error_code error;
            if (std::filesystem::remove(*file, error)) ++deleted;
        }
    }
    return deleted;
}

std::int64_t unpackedMembersSize(const std::filesystem::path& directory, const std::vector<std::string>& rows) {
    std::int64_t total = 0;
    for (const std::string& row : rows) {
        if (auto file = unpackedMemberFile(directory, memberNameOfRow(row))) {
            std::error_code error;
            const auto size = std::filesystem::file_size(*file, error);
            // On failure file_size returns the largest unsigned value, which would become -1 in
            // the sum.
            if (!error) total += static_cast<std::int64_t>(size);
        }
    }
    return total;
}

bool appendRunList(const std::filesystem::path& runList, std::string_view directoryPath, std::string_view member) {
    std::string text;
    {
        std::ifstream in(runList, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        text = old.str();
    }
    // An old last line without an ending would otherwise run together with the new directory.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += basic::Mid(directoryPath, 3) + "\r\n" + std::string(member) + "\r\n";
    return writeWholeFile(runList, text);
}

std::optional<RunListEntry> lastRunListEntry(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line{text.substr(start, end - start)};
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    // A lone line has no partner, so it gives no entry.
    if (lines.size() < 2) return std::nullopt;
    return RunListEntry{lines[lines.size() - 2], lines.back()};
}

}  // namespace kvml::archive
