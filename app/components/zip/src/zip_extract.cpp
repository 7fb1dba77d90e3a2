/*
 * Unpacks the members whose names match a pattern into a directory that must already exist. A
 * matching member is first classified, then its name is split into path parts, its directories are
 * entered through the target tree, and its data is streamed into the file that writeReplacing
 * provides. One target tree serves the whole run and is told of each file written. A member that
 * fails does not stop the run; the caller gets the first result that was not zipOk.
 */
#include "components/zip_extract.h"

#include <sys/stat.h>

#include <vector>

#include "archive_handle.h"
#include "components/zip_result.h"
#include "file_output.h"
#include "member_name.h"
#include "target_tree.h"

namespace kvml {
namespace {

using namespace zipdetail;

enum class MemberKind { File, Directory, Special };

// The Unix mode a member made on Unix records; 0 for any other member.
mode_t unixModeOf(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX) return 0;
    // Archivers on Unix keep the whole st_mode in the upper 16 bits: 0x81ED0000 gives 0100755, a
    // regular file with mode 0755.
    return static_cast<mode_t>(attributes >> 16);
}

// What a member is, from its name and, for members made on Unix, the file type it records.
MemberKind kindOf(zip_t* zip, zip_uint64_t index, std::string_view name) {
    const mode_t type = unixModeOf(zip, index) & S_IFMT;
    if (type == S_IFDIR) return MemberKind::Directory;
    // A recorded type outranks the name, so links and FIFOs end here whatever they are called.
    // Type 0 means nothing was recorded, and then the name decides.
    if (type != 0 && type != S_IFREG) return MemberKind::Special;
    return namesDirectory(name) ? MemberKind::Directory : MemberKind::File;
}

// Copies the member's data into `fd`. The library checks the data's CRC when the end is read.
int copyMember(zip_t* zip, zip_uint64_t index, int fd) {
    zip_file_t* member = zip_fopen_index(zip, index, 0);
    if (member == nullptr) return zipBadArchive;  // encrypted, unknown method, damaged header
    std::vector<char> buffer(256 * 1024);
    int result = zipOk;
    while (true) {
        const zip_int64_t got = zip_fread(member, buffer.data(), buffer.size());
        // A CRC mismatch shows up only after earlier blocks have gone to `fd`, so what was written
        // counts only once this function returns zipOk.
        if (got < 0) {
            result = zipBadArchive;
            break;
        }
        if (got == 0) break;
        if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(got))) {
            result = zipWriteFailed;
            break;
        }
    }
    // A failed close is reported only when nothing went wrong before, so that it cannot hide
    // zipWriteFailed.
    if (zip_fclose(member) != 0 && result == zipOk) result = zipBadArchive;
    return result;
}

int extractMember(zip_t* zip, zip_uint64_t index, std::string_view name, TargetTree& target) {
    const MemberKind kind = kindOf(zip, index, name);
    if (kind == MemberKind::Special) return zipMemberSkipped;
    const auto parts = safeMemberPath(name);
    if (!parts) return zipMemberSkipped;
    // This test must come before back() and end() - 1 below, which are undefined on an empty path.
    if (parts->empty()) return zipOk;
    if (kind == MemberKind::Directory) return target.enter(*parts).valid() ? zipOk : zipWriteFailed;

    const std::vector<std::string> directories(parts->begin(), parts->end() - 1);
    const DirectoryFd dir = target.enter(directories);
    if (!dir.valid()) return zipWriteFailed;

    ReplaceOptions options;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME) != 0) options.modified = st.mtime;
    // A program comes back as a program: the execute bits it was stored with are kept.
    options.execute = unixModeOf(zip, index) & 0111;
    const std::string file = target.spelling(dir, parts->back());
    const int result = writeReplacing(dir, file, [&](int fd) { return copyMember(zip, index, fd); }, options);
    // Only a finished file is announced to the tree; a failed copy adds no name.
    if (result == zipOk) target.added(dir, file);
    return result;
}

}  // namespace

int ExtractZipFiles(std::string_view archive, std::string_view memberPattern, std::string_view targetDirectory, int,
                    int) {
    const auto archiveName = hostNameOf(archive);
    const auto targetName = hostNameOf(targetDirectory);
    // The target is checked and opened before the archive, so a missing target gives
    // zipFileMissing even when the archive is damaged.
    if (!archiveName || !archiveName->exists || !targetName || !targetName->exists) return zipFileMissing;
    TargetTree target(openDirectory(targetName->host));
    if (!target.valid()) return zipFileMissing;
    const OpenedArchive opened = openArchive(archiveName->host, ZIP_RDONLY);
    if (!opened.zip) return opened.result;
    zip_t* zip = opened.zip.get();

    int result = zipOk;
    bool matched = false;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
        if (name == nullptr || !memberMatches(memberPattern, name)) continue;
        // Set before extraction: a member that matched but was skipped yields zipMemberSkipped,
        // not zipNothingMatched.
        matched = true;
        const int one = extractMember(zip, index, name, target);
        if (result == zipOk) result = one;
    }
    if (!matched && result == zipOk) result = zipNothingMatched;
    return result;
}

}  // namespace kvml
