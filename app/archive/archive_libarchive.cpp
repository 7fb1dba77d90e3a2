/*
 * Lists and unpacks archives through libarchive's streaming reader. Both jobs make a reader with
 * newReader, open it, and walk the headers in archive order up to the end or the first error; a
 * reader goes through its archive once, so each call makes its own. Both take names from nameOf
 * and test members with isPlainFile, which keeps the listing and the unpacking in agreement about
 * what a member is. Failures come back as text in the result, next to whatever was listed or
 * written before them.
 */
#include "archive/archive_libarchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <memory>

#include "basic/strings.h"
#include "components/member_target.h"
#include "components/zip_result.h"

namespace kvml::archive {
namespace {

using ReaderPtr = std::unique_ptr<struct archive, decltype(&archive_read_free)>;

// Formats and filters have to be registered before the archive is opened, and libarchive
// recognises just those registered; zip is not among them. The pointer is null when libarchive
// cannot allocate a reader, which the callers test, and otherwise frees the reader on every way
// out.
ReaderPtr newReader() {
    ReaderPtr reader(archive_read_new(), &archive_read_free);
    if (!reader) return reader;
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_filter_bzip2(reader.get());
    archive_read_support_filter_xz(reader.get());
    archive_read_support_filter_lzma(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_gnutar(reader.get());
    archive_read_support_format_7zip(reader.get());
    archive_read_support_format_rar(reader.get());
    archive_read_support_format_rar5(reader.get());
    archive_read_support_format_cab(reader.get());
    archive_read_support_format_iso9660(reader.get());
    return reader;
}

// The text may be null or empty, hence the fallback. It has no final period because
// unreadableMessage adds one.
std::string errorOf(struct archive* reader) {
    const char* text = archive_error_string(reader);
    return text != nullptr && *text != '\0' ? std::string(text) : std::string("the archive is damaged");
}

// The UTF-8 form is null when the stored name cannot be converted; then the raw bytes serve as the
// name. An entry with neither gives an empty string.
std::string nameOf(struct archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) return utf8;
    if (const char* raw = archive_entry_pathname(entry)) return raw;
    return {};
}

// A member that is a plain file with data of its own (a hard link in a tar is a regular entry
// that names another one).
bool isPlainFile(struct archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           archive_entry_symlink(entry) == nullptr;
}

// Gives local time as "01-31-99" and "13:05:00", which fit the 16 bytes with their end mark. If
// the time cannot be converted, both fields stay as they were.
void setStamp(ZipMemberInfo& member, std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return;
    char text[16];
    if (std::strftime(text, sizeof text, "%m-%d-%y", &local) > 0) member.date = text;
    if (std::strftime(text, sizeof text, "%H:%M:%S", &local) > 0) member.time = text;
}

// Reads every header; `archiveSize` is the size of the archive for the compressed column.
LibarchiveListing listWith(struct archive* reader, int opened, std::int64_t archiveSize) {
    LibarchiveListing out;
    // The callers open the reader, since a file and a memory block open differently, and pass the
    // result in, so that a failed opening is reported here for both.
    if (opened != ARCHIVE_OK) {
        out.error = errorOf(reader);
        return out;
    }
    std::int64_t total = 0;
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        // libarchive's codes fall as the trouble grows, so a mere warning passes and its entry is
        // still used; below ARCHIVE_WARN the entry cannot be relied on.
        if (status < ARCHIVE_WARN) {
            out.error = errorOf(reader);
            break;
        }
        if (isPlainFile(entry)) {
            ZipMemberInfo member;
            member.name = nameOf(entry);
            // Some entries carry no size; they count as 0 and add nothing to the total.
            member.uncompressedSize = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
            if (member.uncompressedSize < 0) member.uncompressedSize = 0;
            if (archive_entry_mtime_is_set(entry)) setStamp(member, archive_entry_mtime(entry));
            total += member.uncompressedSize;
            out.members.push_back(std::move(member));
        }
        // Skipping reads through the member's data in a compressed stream: a damaged body shows
        // here, not as a member that cannot be unpacked later.
        if (archive_read_data_skip(reader) < ARCHIVE_WARN) {
            out.error = errorOf(reader);
            break;
        }
    }
    // Stored as they are: plain tar and iso. Otherwise the archive's ratio for each member.
    const int format = archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK;
    // The plain input itself counts as one filter, so a bare tar has 1 and a tar.gz has 2.
    const bool stored = archive_filter_count(reader) <= 1 &&
                        (format == ARCHIVE_FORMAT_TAR || format == ARCHIVE_FORMAT_ISO9660);
    for (ZipMemberInfo& member : out.members) {
        // A total of 0 would divide by zero below, so such members get 0 unless they are stored.
        if (stored || total <= 0) {
            member.compressedSize = stored ? member.uncompressedSize : 0;
        } else {
            // With an archive of 1000 bytes and members of 3000 and 1000, the total is 4000 and
            // the shares are 750 and 250. The floating type keeps the product from overflowing 64
            // bits, and adding one half rounds to the nearest byte.
            const long double share = static_cast<long double>(archiveSize) * member.uncompressedSize / total;
            member.compressedSize = static_cast<std::int64_t>(share + 0.5L);
        }
    }
    return out;
}

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

LibarchiveListing listLibarchive(const std::filesystem::path& file) {
    ReaderPtr reader = newReader();
    if (!reader) return {{}, "out of memory"};
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const int opened = archive_read_open_filename(reader.get(), file.c_str(), kBlock);
    // An unknown file size becomes 0, which affects just the compressed column; a file that cannot
    // be opened is reported through `opened`.
    return listWith(reader.get(), opened, error ? 0 : static_cast<std::int64_t>(size));
}

// The reader works directly on the caller's memory, which must stay unchanged until this returns.
LibarchiveListing listLibarchive(const void* data, std::size_t size) {
    ReaderPtr reader = newReader();
    if (!reader) return {{}, "out of memory"};
    const int opened = archive_read_open_memory(reader.get(), data, size);
    return listWith(reader.get(), opened, static_cast<std::int64_t>(size));
}

// A damaged archive or a failed write stops the loop, and members written before that stay on the
// disk and in `files`. Left-out members are counted and do not stop it.
LibarchiveUnpack unpackLibarchive(const std::filesystem::path& file, const std::filesystem::path& target,
                                  const std::set<std::string>* only) {
    LibarchiveUnpack out;
    MemberTarget into(target);
    if (!into.valid()) {
        out.error = "the directory " + target.string() + " cannot be opened";
        return out;
    }
    ReaderPtr reader = newReader();
    if (!reader) return {0, 0, "out of memory"};
    if (archive_read_open_filename(reader.get(), file.c_str(), kBlock) != ARCHIVE_OK) {
        out.error = errorOf(reader.get());
        return out;
    }
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status < ARCHIVE_WARN) {
            out.error = errorOf(reader.get());
            break;
        }
        const std::string name = nameOf(entry);
        // The names in `only` have no trailing blanks, so the archive's name is trimmed for the
        // comparison; the untrimmed name is the one used for writing.
        const bool wanted = only == nullptr || only->contains(basic::RTrim(name));
        if (!wanted) continue;  // the next header skips its data
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            // Directory entries matter just when everything is unpacked. With a selection they are
            // passed over without being counted as skipped.
            if (only == nullptr && into.makeDirectory(name) == zipMemberSkipped) ++out.skipped;
            continue;
        }
        if (!isPlainFile(entry)) {
            ++out.skipped;
            continue;
        }
        std::string readError;
        // Handed to writeFile, which calls it with the open file. It answers in the zip result
        // codes and leaves libarchive's reason in readError, so that a bad archive can be told
        // from a failed write afterwards.
        auto fill = [&](int fd) {
            const void* block = nullptr;
            std::size_t size = 0;
            la_int64_t offset = 0;
            la_int64_t written = 0;
            for (;;) {
                const int got = archive_read_data_block(reader.get(), &block, &size, &offset);
                if (got == ARCHIVE_EOF) {
                    // A sparse member may end in a hole.
                    const la_int64_t whole = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
                    // A hole at the end yields no data block, so the file would come out short:
                    // with data up to 4096 and a size of 10000, this extends it to 10000.
                    if (whole > written && ::ftruncate(fd, whole) != 0) return zipWriteFailed;
                    return zipOk;
                }
                if (got < ARCHIVE_WARN) {
                    readError = errorOf(reader.get());
                    return zipBadArchive;
                }
                // Sparse members leave holes; they read back as zeros.
                if (offset > written && ::lseek(fd, offset, SEEK_SET) < 0) return zipWriteFailed;
                const char* bytes = static_cast<const char*>(block);
                for (std::size_t done = 0; done < size;) {
                    // A write may take fewer bytes than asked, so the loop goes on from `done`.
                    const ssize_t n = ::write(fd, bytes + done, size - done);
                    if (n <= 0) return zipWriteFailed;
                    done += static_cast<std::size_t>(n);
                }
                written = offset + static_cast<la_int64_t>(size);
            }
        };
        std::optional<std::time_t> modified;
        if (archive_entry_mtime_is_set(entry)) modified = archive_entry_mtime(entry);
        // The owner's permission bits, without set-id or sticky bits.
        const mode_t mode = (archive_entry_perm(entry) & 0777) | 0600;
        const int result = into.writeFile(name, fill, modified, mode);
        if (result == zipOk) {
            ++out.files;
        } else if (result == zipMemberSkipped) {
            ++out.skipped;
        } else {
            // An empty readError means that the archive was read well and the trouble lay on the
            // writing side.
            out.error = !readError.empty() ? readError : "a file could not be written in " + target.string();
            break;
        }
    }
    return out;
}

std::string unreadableMessage(std::string_view file, std::string_view reason) {
    return "   " + std::string(file) + " cannot be read: " + std::string(reason) + ".";
}

std::string skippedMessage(std::string_view file, std::int64_t skipped) {
    return "   " + std::string(file) + ": " + std::to_string(skipped) +
           " member(s) were left out (links, devices or names outside the directory).";
}

}  // namespace kvml::archive
