/*
 * Shared rules for splitting, spelling and deleting names. Lookups go through dos::locate, which
 * gives the host path, the DOS spelling and whether the entry exists.
 */
#include "fileops/file_ops_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "dos/current_dir.h"

namespace kvml::fileops {

bool hasDrivePart(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

void killExactly(std::string_view path) {
    const dos::HostName at = dos::locate(path);
    if (!at.exists) throw dos::BasicError(at.parentExists ? dos::errFileNotFound : dos::errPathNotFound);
    struct stat st {};
    // lstat does not follow links, so a link to a directory is removed as a link and not refused
    // as a directory. If lstat fails, st stays zeroed and unlink reports the error.
    if (::lstat(at.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw dos::BasicError(dos::errFileNotFound);
    // A read-only file is refused, as Kill refuses it; a link is only a name.
    if (S_ISREG(st.st_mode) &&
        ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(at.host.c_str(), W_OK) != 0))
        throw dos::BasicError(dos::errPathFileAccess);
    if (::unlink(at.host.c_str()) != 0) dos::throwErrno(errno);
}

std::string nameOnDisk(const std::string& name) {
    if (name.find_first_of(":\\") != std::string::npos) return name;
    return basic::valueOr(name, [&] {
        const dos::HostName found = dos::locate(name);
        if (!found.exists) return name;
        const std::string spelt = found.dos.text();
        return spelt.substr(spelt.rfind('\\') + 1);
    });
}

SourceFile sourceFile(const std::string& shown, const std::string& entry) {
    // The last separator may also be a colon: "C:A.TXT" is split after it and gives the name
    // "A.TXT".
    const std::size_t last = entry.find_last_of(":\\");
    if (last == std::string::npos) return {shown, entry, nameOnDisk(entry)};
    SourceFile source{dos::parentOf(entry), entry.substr(last + 1), entry.substr(last + 1)};
    // diskName already holds the name as given, so a missing file or an error in the lookup leaves
    // that in place.
    basic::resumeNext([&] {
        const dos::HostName found = dos::locate(entry);
        if (!found.exists) return;
        const std::string spelt = found.dos.text();
        source.diskName = spelt.substr(spelt.rfind('\\') + 1);
    });
    return source;
}

std::optional<std::string> droppedEntry(const std::string& entry, bool fromOutside) {
    if (!fromOutside) return entry;
    return dos::toDos(std::filesystem::path(entry));
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: the two bytes C3 A9 count
    // as one character.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

}  // namespace kvml::fileops
