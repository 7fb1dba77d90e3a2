/*
 * Lists the members of an ARJ archive from its headers and unpacks them into a directory. Listing
 * walks a chain: each header tells where its data starts, and the stored size leads to the next
 * header, until an empty one ends the archive. Unpacking takes that list, opens the archive again
 * and decodes each wanted file from its recorded offset into one temporary file, which gets its
 * final name only after size and CRC have matched. Both paths read through a callback that may
 * return fewer bytes than asked. A caller asks unpacksArjItself before unpacking, since garbled or
 * split members are not handled here.
 */
#include "arj_archive.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "arj_decoder.h"
#include "unpacked_place.h"
#include "basic/stale_temporaries.h"
#include "basic/strings.h"

namespace kvmcom {
namespace {

constexpr unsigned char kMark0 = 0x60, kMark1 = 0xEA;
// A larger size field is refused before any memory is set aside for it.
constexpr std::size_t kLongestHeader = 2600;
constexpr int kGarbled = 0x01, kVolume = 0x04, kFromVolume = 0x08;
constexpr int kBinary = 0, kText = 1, kMainHeader = 2, kDirectory = 3;
constexpr int kUnixHost = 2, kNextHost = 8;

// UNIX hosts store the time modified as UNIX seconds, the others as a DOS date and time.
bool unixStamp(int hostOs) { return hostOs == kUnixHost || hostOs == kNextHost; }

std::uint32_t crc32Of(const unsigned char* data, std::size_t size) {
    return static_cast<std::uint32_t>(::crc32(0L, data, static_cast<uInt>(size)));
}

// Put together byte by byte, so the data need no alignment and the host's byte order does not
// matter: the bytes 60 EA give 0xEA60.
std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

// One call of `read` may stop short, as BlockReader does at the end of its block, so the rest is
// asked for again; only a read of 0 bytes means failure.
bool readExactly(const ReadAt& read, std::uint64_t offset, unsigned char* into, std::size_t size) {
    while (size > 0) {
        const std::size_t got = read(offset, into, size);
        if (got == 0) return false;
        offset += got;
        into += got;
        size -= got;
    }
    return true;
}

// A DOS date and time (local time, two-second steps) as the listing shows it.
void setDosTime(kvml::archive::ListedMember& m, std::uint32_t dos) {
    // The low half is the time, the high half the date. A time of 0x6C2A is hour 13, minute 33 and
    // 10 two-second steps, so 13:33:20.
    const int time = static_cast<int>(dos & 0xFFFF), date = static_cast<int>(dos >> 16);
    const int month = (date >> 5) & 0x0F, day = date & 0x1F;
    const int hour = time >> 11, minute = (time >> 5) & 0x3F, second = (time & 0x1F) * 2;
    // An impossible stamp leaves the member's time fields untouched. The day needs no upper check
    // here, as five bits hold at most 31.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return;
    m.year = (date >> 9) + 1980;
    m.month = month;
    m.day = day;
    m.hour = hour;
    m.minute = minute;
    m.second = second;
}

// One header at `offset`: its basic part (checked against its CRC) and the offset past its
// extended headers. An empty basic part is the end of the archive.
struct Header {
    std::vector<unsigned char> basic;
    std::uint64_t end = 0;
};

// On disk a header is the two mark bytes, a 16-bit size, the basic part, its CRC, and then a chain
// of extended headers.
std::optional<Header> readHeader(const ReadAt& read, std::uint64_t offset) {
    unsigned char start[4];
    if (!readExactly(read, offset, start, 4) || start[0] != kMark0 || start[1] != kMark1) return std::nullopt;
    Header h;
    const std::size_t size = le16(start + 2);
    // The end marker has neither CRC nor extended headers, so it is just these 4 bytes; the empty
    // `basic` is what tells readArjMembers to stop.
    if (size == 0) {
        h.end = offset + 4;
        return h;
    }
    // The lower limit is what lets readArjMembers index the fixed fields, up to bytes 26 and 27,
    // without checking each one.
    if (size > kLongestHeader || size < 30) return std::nullopt;
    // The CRC is read together with the basic part and cut off again once it has matched, so that
    // string searches cannot run into it.
    h.basic.resize(size + 4);
    if (!readExactly(read, offset + 4, h.basic.data(), size + 4)) return std::nullopt;
    if (crc32Of(h.basic.data(), size) != le32(h.basic.data() + size)) return std::nullopt;
    h.basic.resize(size);
    std::uint64_t at = offset + 4 + size + 4;
    for (;;) {
        unsigned char length[2];
        if (!readExactly(read, at, length, 2)) return std::nullopt;
        at += 2;
        // Each extended header is preceded by its size and followed by a 4-byte CRC: a size of 10
        // moves `at` on by 14. As `at` grows in every round, a chain that lacks its closing 0 ends
        // at a failed read.
        const std::uint32_t extended = le16(length);
        if (extended == 0) break;
        at += extended + 4;  // data and CRC, unread: nothing kvmcom needs is kept there
    }
    h.end = at;
    return h;
}

// The NUL-ended string at `at` of the basic header, nothing when it runs off its end.
std::optional<std::string> stringAt(const std::vector<unsigned char>& basic, std::size_t at) {
    // Checked first because an iterator past the end must not even be formed; `at` equal to the
    // size is allowed and simply finds no NUL.
    if (at > basic.size()) return std::nullopt;
    const auto end = std::find(basic.begin() + static_cast<std::ptrdiff_t>(at), basic.end(), 0);
    if (end == basic.end()) return std::nullopt;
    return std::string(basic.begin() + static_cast<std::ptrdiff_t>(at), end);
}

// Reads through the archive in big blocks: headers and small members lie side by side.
class BlockReader {
public:
    // The descriptor is borrowed: whoever opened it closes it, and not before the last read.
    explicit BlockReader(int fd) : fd_(fd), block_(1u << 18) {}
    std::size_t operator()(std::uint64_t offset, void* into, std::size_t size) {
        // Nothing is held at first, so the first call always loads a block. A new block starts
        // exactly at the wanted offset, not at a multiple of the block size.
        if (offset < start_ || offset >= start_ + held_) {
            const ssize_t got = ::pread(fd_, block_.data(), block_.size(), static_cast<off_t>(offset));
            if (got <= 0) return 0;
            start_ = offset;
            held_ = static_cast<std::size_t>(got);
        }
        // Only what the block still holds is given: with bytes 0 to 262143 held, 4 bytes wanted at
        // 262142 yield 2, and the next call loads a new block.
        const std::size_t n = std::min<std::uint64_t>(size, start_ + held_ - offset);
        std::memcpy(into, block_.data() + (offset - start_), n);
        return n;
    }

private:
    int fd_;
    std::vector<unsigned char> block_;
    std::uint64_t start_ = 0;
    std::size_t held_ = 0;
};

// The temporary name of a member being written: ".kvmcom-PID.part".
constexpr std::string_view kPartPrefix = ".kvmcom-", kPartSuffix = ".part";

// The process id in a temporary's name, by which removeStaleTemporaries can tell whose file it is.
// The prefix ends in '-', which the suffix lacks, so the two cannot overlap and both cuts stay
// inside the name.
std::optional<pid_t> partWriter(std::string_view name) {
    if (!name.starts_with(kPartPrefix) || !name.ends_with(kPartSuffix)) return std::nullopt;
    name.remove_prefix(kPartPrefix.size());
    name.remove_suffix(kPartSuffix.size());
    return basic::processIdOf(name);
}

// The archive opened for reading, when it is a plain file: never waits on a FIFO put in its place.
int openArchive(const std::filesystem::path& archive) {
    const int fd = ::open(archive.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // The type is checked on the open descriptor, not on the path, so the file checked is the very
    // one that is read.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A write may take only part of the data, so the loop goes on with the remainder.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void setTime(kvml::archive::ListedMember& m, std::uint32_t stamp, int hostOs) {
    if (!unixStamp(hostOs)) return setDosTime(m, stamp);
    const time_t when = static_cast<time_t>(stamp);
    struct tm t {};
    if (::localtime_r(&when, &t) == nullptr) return;
    m.year = t.tm_year + 1900;
    m.month = t.tm_mon + 1;
    m.day = t.tm_mday;
    m.hour = t.tm_hour;
    m.minute = t.tm_min;
    m.second = t.tm_sec;
}

// The stamp as a file time. A DOS stamp goes through setDosTime into a fresh member, whose year
// stays 0 when the stamp is impossible; such a file gets time 0.
timespec timeOf(std::uint32_t stamp, int hostOs) {
    if (unixStamp(hostOs)) return timespec{static_cast<time_t>(stamp), 0};
    kvml::archive::ListedMember m;
    setDosTime(m, stamp);
    struct tm t {};
    t.tm_year = m.year - 1900;
    t.tm_mon = m.month - 1;
    t.tm_mday = m.day;
    t.tm_hour = m.hour;
    t.tm_min = m.minute;
    t.tm_sec = m.second;
    // Lets mktime decide whether summer time applied, as a DOS stamp does not say.
    t.tm_isdst = -1;
    const time_t when = m.year == 0 ? time_t{0} : ::mktime(&t);
    return timespec{when == -1 ? 0 : when, 0};
}

}  // namespace

// All or nothing: a damaged header, or a chain that stops without its end marker, discards the
// members already read.
std::optional<std::vector<ArjMember>> readArjMembers(const ReadAt& read) {
    const auto main = readHeader(read, 0);
    if (!main || main->basic.empty() || main->basic[6] != kMainHeader) return std::nullopt;
    std::vector<ArjMember> members;
    std::uint64_t at = main->end;
    for (;;) {
        const auto header = readHeader(read, at);
        if (!header) return std::nullopt;
        if (header->basic.empty()) return members;
        const std::vector<unsigned char>& b = header->basic;
        const std::size_t firstSize = b[0];
        const auto name = stringAt(b, firstSize);
        // The name follows the first part of the basic header, and a second string follows the
        // name: with a first part of 30 bytes and a name of 5, it starts at 36. It is not used,
        // but it must end within the header too.
        if (firstSize < 30 || !name || !stringAt(b, firstSize + name->size() + 1)) return std::nullopt;
        ArjMember m;
        m.hostOs = b[3];
        m.flags = b[4];
        m.method = b[5];
        m.fileType = b[6];
        m.stamp = le32(&b[8]);
        m.entry.member.compressedSize = le32(&b[12]);
        m.entry.member.originalSize = le32(&b[16]);
        m.crc = le32(&b[20]);
        m.mode = static_cast<int>(le16(&b[26]));
        m.dataOffset = header->end;
        // Hosts other than UNIX may store paths with backslashes, which are separators there.
        std::string stored = *name;
        if (m.hostOs != kUnixHost) std::replace(stored.begin(), stored.end(), '\\', '/');
        m.entry.member.name = stored;
        setTime(m.entry.member, m.stamp, m.hostOs);
        m.entry.directory = m.fileType == kDirectory;
        // Labels, chapters and UNIX special files are nothing to unpack as a file. (The mode's
        // type bits are ARJ's own, not the host's, and are not read.)
        m.entry.special = m.fileType != kBinary && m.fileType != kText && m.fileType != kDirectory;
        m.entry.encrypted = (m.flags & kGarbled) != 0;
        // The compressed data lie directly behind the headers, and the next member's header
        // directly behind the data. The sum is made in 64 bits, so it does not wrap in an archive
        // beyond 4 GiB.
        at = header->end + static_cast<std::uint64_t>(m.entry.member.compressedSize);
        members.push_back(std::move(m));
    }
}

// One unsuitable member makes the answer false for the whole archive. Directories pass whatever
// their flags and method, since unpackArjMembers skips them; an empty list passes as well.
bool unpacksArjItself(const std::vector<ArjMember>& members) {
    return std::all_of(members.begin(), members.end(), [](const ArjMember& m) {
        if (m.entry.directory) return true;
        if (m.flags & (kGarbled | kVolume | kFromVolume)) return false;
        if (m.method < 0 || m.method > 4) return false;
        return m.fileType == kBinary || (m.fileType == kText && m.hostOs == kUnixHost);
    });
}

// The CRC can be compared only after the last piece, so `write` has already received the bytes
// when a damaged member is found. The caller must throw them away on false, as unpackArjMembers
// does with its temporary file.
bool decodeArjMember(const ArjMember& member, const ReadAt& read,
                     const std::function<bool(const unsigned char*, std::size_t)>& write) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto checked = [&](const unsigned char* data, std::size_t size) {
        crc = ::crc32(crc, data, static_cast<uInt>(size));
        return write(data, size);
    };
    std::uint64_t at = member.dataOffset;
    std::uint64_t left = static_cast<std::uint64_t>(member.entry.member.compressedSize);
    std::array<unsigned char, 65536> piece{};
    // Pieces share one buffer, so each is valid only until the next call. `left` keeps the reads
    // from running into the following header.
    const ArjInput input = [&](const unsigned char*& data, std::size_t& size) {
        if (left == 0) return false;
        const std::size_t got = read(at, piece.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size())));
        if (got == 0) return false;
        at += got;
        left -= got;
        data = piece.data();
        size = got;
        return true;
    };
    const auto size = static_cast<std::uint64_t>(member.entry.member.originalSize);
    bool ok = true;
    if (member.method == 0) {
        if (member.entry.member.compressedSize != member.entry.member.originalSize) return false;
        const unsigned char* data = nullptr;
        std::size_t n = 0;
        while (ok && input(data, n)) ok = checked(data, n);
        // The loop also ends when the archive is cut short; bytes still left over tell that apart
        // from a complete member.
        ok = ok && left == 0;
    } else {
        ok = decodeArjData(member.method, size, input, checked);
    }
    return ok && static_cast<std::uint32_t>(crc) == member.crc;
}

std::optional<std::vector<ArjMember>> readArjFile(const std::filesystem::path& archive) {
    const int fd = openArchive(archive);
    if (fd < 0) return std::nullopt;
    BlockReader blocks(fd);
    // The lambda refers to `blocks` instead of holding it, so copies of the callback still share
    // one block.
    auto members = readArjMembers([&](std::uint64_t offset, void* into, std::size_t size) { return blocks(offset, into, size); });
    ::close(fd);
    return members;
}

std::vector<HostEntry> entriesOf(const std::vector<ArjMember>& members) {
    std::vector<HostEntry> entries;
    entries.reserve(members.size());
    for (const ArjMember& m : members) entries.push_back(m.entry);
    return entries;
}

std::set<std::string> unpackArjMembers(const std::vector<ArjMember>& members, const std::filesystem::path& archive,
                                       const std::filesystem::path& target, const std::set<std::string>* wanted,
                                       bool& ok) {
    std::set<std::string> unpacked;
    const int archiveFd = openArchive(archive);
    const int targetFd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = archiveFd >= 0 && targetFd >= 0;
    // Either open may have succeeded alone, so each descriptor is checked before it is closed.
    if (!ok) {
        if (archiveFd >= 0) ::close(archiveFd);
        if (targetFd >= 0) ::close(targetFd);
        return unpacked;
    }
    BlockReader blocks(archiveFd);
    const ReadAt read = [&](std::uint64_t offset, void* into, std::size_t size) { return blocks(offset, into, size); };
    // One name serves all the members, as they are written one after the other.
    const std::string temporary = std::string(kPartPrefix) + std::to_string(::getpid()) + std::string(kPartSuffix);
    // What a kvmcom that was stopped while it wrote left here goes first.
    basic::removeStaleTemporaries(targetFd, partWriter);
    for (const ArjMember& m : members) {
        if (m.entry.directory) continue;
        const std::string leaf = leafName(m.entry.member.name);
        const std::string folded = basic::LCase(leaf);
        // `wanted` must hold lower-case names: a member stored as DIR/A.TXT is looked up as a.txt.
        if (leaf.empty() || (wanted != nullptr && wanted->count(folded) == 0)) continue;
        // Only the permission bits are kept, so 0100755 becomes 0755 and set-user-ID bits are
        // dropped. The process's umask still applies to either mode.
        const mode_t mode = m.hostOs == kUnixHost ? static_cast<mode_t>(m.mode & 0777) : 0666;
        // The file must be newly created: an existing name, even a symbolic link, makes the open
        // fail with EEXIST instead of being written through.
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::openat(targetFd, temporary.c_str(), flags, mode);
        if (fd < 0 && errno == EEXIST) {
            // Left by an earlier run of this number that was stopped: ours to remove.
            ::unlinkat(targetFd, temporary.c_str(), 0);
            fd = ::openat(targetFd, temporary.c_str(), flags, mode);
        }
        if (fd < 0) {
            ok = false;
            continue;
        }
        bool written = decodeArjMember(m, read, [fd](const unsigned char* data, std::size_t size) {
            return writeAll(fd, data, size);
        });
        if (written) {
            // Set after the last write, which would otherwise change the time again.
            const timespec when = timeOf(m.stamp, m.hostOs);
            const timespec times[2] = {when, when};
            ::futimens(fd, times);
        }
        // The close stands first so that it runs even after a failed decode; its own failure
        // counts too, as a write error may be reported only then.
        written = ::close(fd) == 0 && written;
        // Never over a file that stood there (nor through it): see placeUnpacked.
        if (!written) {
            ::unlinkat(targetFd, temporary.c_str(), 0);
            ok = false;
        } else if (placeUnpacked(targetFd, temporary.c_str(), targetFd, leaf.c_str())) {
            // A decoded member that could not be placed leaves `ok` alone; its name is merely
            // absent from the result.
            unpacked.insert(folded);
        }
    }
    ::close(archiveFd);
    ::close(targetFd);
    return unpacked;
}

}  // namespace kvmcom
