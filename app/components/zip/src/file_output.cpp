/*
 * Writes a file by filling a temporary one in the same directory and renaming it over the final
 * name, so the old contents stay until the new ones are complete. A move-only wrapper owns each
 * directory descriptor, and the temporary file is created, renamed and removed relative to it. One
 * prefix, suffix and digit count serve both to make temporary names and to recognise them, so the
 * three constants must keep matching what the cleanup looks for.
 */
#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string_view>

#include "basic/stale_temporaries.h"
#include "components/zip_result.h"

namespace kvml::zipdetail {
namespace {

constexpr int dirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

constexpr std::string_view kTemporaryPrefix = ".kvml-unzip-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

// A name for a temporary file beside the target that no member is likely to have:
// ".kvml-unzip-PID-" and 16 hexadecimal digits, ".tmp". The process id tells a later writer
// whether the file was abandoned.
std::string temporaryName() {
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string name(kTemporaryPrefix);
    name += std::to_string(::getpid());
    name += '-';
    std::uint64_t bits = random();
    // Each round uses the low four bits, so 16 digits use up the whole 64-bit number.
    for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) name += digits[bits & 15];
    return name += kTemporarySuffix;
}

}  // namespace

std::optional<pid_t> temporaryWriter(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    // For example, "412-00000000000000ff" is left after the cuts and splits into the process id
    // text "412" and the 16 digits.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view random = name.substr(dash + 1);
    if (random.size() != kRandomDigits || random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    return basic::processIdOf(name.substr(0, dash));
}

void removeStaleTemporaries(const DirectoryFd& dir) {
    if (dir.valid()) basic::removeStaleTemporaries(dir.get(), temporaryWriter);
}

DirectoryFd& DirectoryFd::operator=(DirectoryFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        // Ownership moves here; without the reset both objects would close the same descriptor.
        other.fd_ = -1;
    }
    return *this;
}

DirectoryFd::~DirectoryFd() {
    if (fd_ >= 0) ::close(fd_);
}

DirectoryFd openDirectory(const std::filesystem::path& host) { return DirectoryFd(::open(host.c_str(), dirFlags)); }

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on from the first byte not yet
        // written.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

int writeReplacing(const DirectoryFd& dir, const std::string& name, const std::function<int(int fd)>& fill,
                   const ReplaceOptions& options) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryName();
        fd = ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name that is already taken is worth another random name; other errors end the
        // attempts.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return zipWriteFailed;

    int result = fill(fd);
    if (result == zipOk && options.mode && ::fchmod(fd, *options.mode) != 0) result = zipWriteFailed;
    if (result == zipOk && !options.mode && (options.execute & 0111) != 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            result = zipWriteFailed;
        } else {
            // Shifting the read bits by two puts them on the execute bits of the same class. With
            // umask 027 the file has 0640, readable becomes 0110, and execute 0111 yields 0750.
            const mode_t readable = (st.st_mode & 0444) >> 2;
            const mode_t wanted = (st.st_mode & 0777) | (options.execute & 0111 & readable);
            if (wanted != (st.st_mode & 0777) && ::fchmod(fd, wanted) != 0) result = zipWriteFailed;
        }
    }
    if (result == zipOk && options.modified) {
        // Set after fill, whose writes would otherwise change the modification time again; the
        // access time is left alone.
        const timespec times[2] = {{0, UTIME_OMIT}, {*options.modified, 0}};
        ::futimens(fd, times);  // a file system without times still gets the file
    }
    // Some write errors are reported only by close, so it comes before the rename.
    if (::close(fd) != 0 && result == zipOk) result = zipWriteFailed;
    if (result == zipOk && ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0)
        result = zipWriteFailed;
    if (result != zipOk) ::unlinkat(dir.get(), temporary.c_str(), 0);
    return result;
}

}  // namespace kvml::zipdetail
