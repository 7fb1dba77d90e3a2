/*
 * Adds or replaces one file in an archive, and deletes members by pattern. Both operations collect
 * the indexes of the members concerned, queue their changes in libzip and pass the handle to
 * commit, where a single zip_close writes them together. A deletion that would leave no member
 * bypasses libzip and puts an empty archive in place of the file.
 */
#include "components/zip_update.h"

#include <sys/stat.h>

#include <array>
#include <vector>

#include "archive_handle.h"
#include "components/zip_result.h"
#include "dos/name_fold.h"
#include "file_output.h"
#include "member_name.h"

namespace kvml {
namespace {

using namespace zipdetail;

// The members whose stored names satisfy `wanted`, in directory order.
template <typename Predicate>
std::vector<zip_uint64_t> membersWhere(zip_t* zip, Predicate wanted) {
    std::vector<zip_uint64_t> found;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
        if (name != nullptr && wanted(std::string_view(name))) found.push_back(index);
    }
    return found;
}

// Writes the archive's changes; on a failure nothing of them reaches the disk.
int commit(ZipHandle zip) {
    if (zip_close(zip.get()) != 0) return zipWriteFailed;  // the handle then discards
    // A successful zip_close has already freed the archive, so the handle must give up its pointer
    // or it would be freed twice.
    zip.release();
    return zipOk;
}

// Replaces the archive by one without members (the end record alone), keeping its permissions.
// The library would remove an archive that loses its last member instead.
int writeEmptyArchive(const std::filesystem::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return zipFileMissing;
    const DirectoryFd dir = openDirectory(host.parent_path());
    if (!dir.valid()) return zipWriteFailed;
    removeStaleTemporaries(dir);
    // Four bytes are given and the other 18 are zero, so the record's counts, sizes, offset and
    // comment length are all 0.
    std::array<char, 22> endRecord{'P', 'K', 5, 6};
    ReplaceOptions options;
    // The mask drops the file type: 0100640 becomes 0640.
    options.mode = st.st_mode & 07777;
    return writeReplacing(
        dir, host.filename().string(),
        [&](int fd) { return writeAll(fd, endRecord.data(), endRecord.size()) ? zipOk : zipWriteFailed; }, options);
}

}  // namespace

int AddFileToZip(std::string_view archive, std::string_view filePath, int, int, int, int, std::string_view) {
    const auto file = hostNameOf(filePath);
    // A path without any name cannot be a member, and back() below needs at least one.
    if (!file || !file->exists || file->dos.names.empty()) return zipFileMissing;
    struct stat st {};
    if (::stat(file->host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return zipFileMissing;
    const std::string& plainName = file->dos.names.back();

    const auto archiveName = hostNameOf(archive);
    // A new archive may be created, but only in a directory that exists.
    if (!archiveName || (!archiveName->exists && !archiveName->parentExists)) return zipFileMissing;
    OpenedArchive opened = openArchive(archiveName->host, archiveName->exists ? 0 : ZIP_CREATE);
    if (!opened.zip) return opened.result;
    zip_t* zip = opened.zip.get();

    zip_source_t* source = zip_source_file(zip, file->host.c_str(), 0, 0);
    if (source == nullptr) return zipFileMissing;
    const auto same = membersWhere(zip, [&](std::string_view name) { return dos::sameName(name, plainName); });
    // Names that DOS regards as equal may occur several times. With matches 2, 5 and 7, members 5
    // and 7 are deleted and 2 is replaced in place. Indexes do not shift before the archive is
    // closed, so same.front() stays correct.
    for (std::size_t i = 1; i < same.size(); ++i) zip_delete(zip, same[i]);
    bool stored = false;
    if (same.empty()) {
        stored = zip_file_add(zip, plainName.c_str(), source, ZIP_FL_ENC_GUESS) >= 0;
    } else {
        stored = zip_file_replace(zip, same.front(), source, 0) == 0;
        // The member takes the new file's spelling.
        if (stored && zip_get_name(zip, same.front(), ZIP_FL_ENC_GUESS) != plainName)
            zip_file_rename(zip, same.front(), plainName.c_str(), ZIP_FL_ENC_GUESS);
    }
    // libzip takes ownership of the source only when the add or replace succeeds; after a failure
    // it must be freed here.
    if (!stored) {
        zip_source_free(source);
        return zipWriteFailed;
    }
    return commit(std::move(opened.zip));
}

int ZipDeleteFiles(std::string_view archive, std::string_view memberPattern, int) {
    const auto archiveName = hostNameOf(archive);
    if (!archiveName || !archiveName->exists) return zipFileMissing;
    OpenedArchive opened = openArchive(archiveName->host, 0);
    if (!opened.zip) return opened.result;
    zip_t* zip = opened.zip.get();

    const auto doomed = membersWhere(zip, [&](std::string_view name) { return memberMatches(memberPattern, name); });
    if (doomed.empty()) return zipNothingMatched;
    // Compared before any deletion is queued: 3 matches among 3 entries take this path, 2 among 3
    // go through commit. The open libzip handle has no changes at this point.
    if (static_cast<zip_int64_t>(doomed.size()) == zip_get_num_entries(zip, 0))
        return writeEmptyArchive(archiveName->host);
    for (const zip_uint64_t index : doomed) zip_delete(zip, index);
    return commit(std::move(opened.zip));
}

}  // namespace kvml
