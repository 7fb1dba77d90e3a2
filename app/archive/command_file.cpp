/*
 * Builds the records that carry one command from program to program, writes them to disk and turns
 * them back into fields. A record is a list of lines whose meaning depends on position alone, so
 * the builders and parseCommandRecord must agree on each index. On the way out a builder's lines
 * go through writeCommandFile, which renames a finished temporary file into place. On the way back
 * takeCommandFile checks, reads and removes the file, and its text goes to parseCommandRecord.
 * Listings take a similar path, but readListingFile leaves a file that fails its checks where it
 * is and returns empty text.
 */
#include "archive/command_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace kvml::archive {
namespace {

// A drive of 0 gives a line holding one NUL character, not an empty line; driveOf reads it back as
// 0, the same as for a missing line.
std::string driveText(char drive) { return std::string(1, drive); }

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than offered, so the part taken is dropped from the front and
        // the loop goes on with the rest.
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool writeThroughTemporary(const std::filesystem::path& file, std::string_view text, mode_t mode) {
    // The temporary file must be in the target's own directory, since rename cannot cross file
    // systems. A bare file name has no parent, hence ".".
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temporary =
            directory / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
        // O_EXCL refuses a name that already exists, even as a link. Only that case moves on to
        // the next attempt number; another error gives up at once.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // The mode asked for, whatever the umask let through.
        bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
        // close stands first so that the descriptor is released even when an earlier step failed,
        // and its own failure still counts.
        ok = ::close(fd) == 0 && ok;
        if (ok && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
        ::unlink(temporary.c_str());
        return false;
    }
    return false;
}

// Empty lines inside the text are kept because later fields are found by index, while a final line
// end adds no extra line: "zip\r\na\r\n" gives two lines.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

char driveOf(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() && !lines[index].empty() ? lines[index][0] : 0;
}

}  // namespace

std::vector<std::string> runRecord(std::string_view archive, std::string_view directory, char drive) {
    return {"run", std::string(archive), std::string(directory), driveText(drive)};
}

std::vector<std::string> seeRecord(std::string_view archive, std::string_view directory, std::string_view totalSize,
                                   char drive) {
    return {"see", std::string(archive), std::string(directory), std::string(totalSize), driveText(drive)};
}

std::vector<std::string> walkRecord(std::string_view archive, std::string_view directory, char drive) {
    // Three fixed lines stand between directory and drive, which puts the drive at index 6, where
    // the parser looks for it.
    return {"walk", std::string(archive), std::string(directory), "hello", "not", "hi", driveText(drive)};
}

std::vector<std::string> xrunRecord(std::string_view archive, std::string_view directory, std::string_view password,
                                    char drive) {
    // The empty line holds index 4 so that the drive lands at index 5.
    return {"xrun", std::string(archive), std::string(directory), std::string(password), "", driveText(drive)};
}

std::vector<std::string> zipRecord(std::string_view archive, std::string_view directory) {
    return {"zip", std::string(archive), std::string(directory)};
}

std::vector<std::string> zipPasswordRecord(std::string_view archive, std::string_view password) {
    // "pass" takes the place zipRecord gives to the directory and tells the parser that a password
    // follows.
    return {"zip", std::string(archive), "pass", std::string(password)};
}

bool writeCommandFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return writeThroughTemporary(file, text, 0600);
}

bool writeWholeFile(const std::filesystem::path& file, std::string_view text) {
    // The mask can only be read by setting it, so it is put back straight away. It is applied by
    // hand below because fchmod ignores it: 0666 with mask 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return writeThroughTemporary(file, text, 0666 & ~mask);
}

std::optional<CommandRecord> parseCommandRecord(std::string_view text) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.size() < 2 || lines[1].empty()) return std::nullopt;
    CommandRecord record;
    record.command = lines[0];
    record.archive = lines[1];
    // Lines missing from a short record read as empty text; only the command and the archive are
    // required.
    const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    if (record.command == "run") {
        record.directory = line(2);
        record.drive = driveOf(lines, 3);
    } else if (record.command == "see") {
        record.directory = line(2);
        // Index 3 holds the total size, which CommandRecord does not keep.
        record.drive = driveOf(lines, 4);
    } else if (record.command == "walk") {
        record.directory = line(2);
        record.drive = driveOf(lines, 6);
    } else if (record.command == "xrun") {
        record.directory = line(2);
        record.password = line(3);
        record.drive = driveOf(lines, 5);
    } else if (record.command == "zip") {
        if (line(2) == "pass") record.password = line(3);
        else record.directory = line(2);
    } else {
        return std::nullopt;
    }
    return record;
}

std::optional<std::string> takeCommandFile(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, and O_NOFOLLOW makes it
    // fail on a link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    // The checks use the open descriptor, so they apply to the very file that is read. Any
    // permission bit for group or others refuses it, as does a size of 1 MiB or more. Refused or
    // not, the file is removed below.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
        st.st_size < (1 << 20)) {
        std::string content;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(got));
        // Only a clean end of file yields text; after a read error a partial record is not handed
        // on.
        if (got == 0) text = std::move(content);
    }
    ::close(fd);
    ::unlink(file.c_str());
    return text;
}

std::string readListingFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= kLongestListingFile) {
        char buffer[65536];
        ssize_t got;
        // The size is tested again while reading because the file may grow after fstat; text that
        // passes the limit is then dropped whole.
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kLongestListingFile)
            text.append(buffer, static_cast<std::size_t>(got));
        if (got < 0 || text.size() > kLongestListingFile) text.clear();
    }
    ::close(fd);
    return text;
}

}  // namespace kvml::archive
