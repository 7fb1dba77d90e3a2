#include "mailtools/mail_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "basic/stale_temporaries.h"
#include "dos/error.h"

namespace mailtools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadBlock = 1 << 16;
constexpr std::size_t kWriteBlock = 1 << 18;
// Ranges of 4 MiB and more are offered to the kernel; smaller ones go through the write buffer.
constexpr std::int64_t kKernelCopy = 4 << 20;
constexpr std::string_view kTempMark = ".kvmail-";

// Our temporary names: "." + a serial number + ".kvmail-" + process id + ".tmp" (and, from
// earlier versions, "." + target name + "-" + serial + ".kvmail-" + process id + ".tmp").
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(".tmp")) return std::nullopt;
    // The last mark counts, since the target's own name may contain one. In
    // ".A.TXT-0.kvmail-812.tmp" the text between mark and ".tmp" is 812. The mark ends in "-",
    // which ".tmp" lacks, so the two cannot overlap and the length below cannot wrap.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos) return std::nullopt;
    const std::size_t from = mark + kTempMark.size();
    return basic::processIdOf(name.substr(from, name.size() - 4 - from));
}

// write may take only part of the bytes, or be interrupted by a signal before taking any, so the
// loop goes on from what is left.
bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// ---- Reader ----

Reader::~Reader() {
    if (fd_ >= 0) ::close(fd_);
}

bool Reader::open(const fs::path& path) {
    // Only a regular file is read: opening a named pipe would wait for a writer and hold up the
    // window for ever, and a device or a directory is no input. Looked at first, then opened
    // without waiting and looked at again, in case the name changed hands in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return false;
    const bool looked = ::fstat(fd_, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        const int error = !looked ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        errno = error;
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = st.st_size;
    buffer_ = std::make_unique_for_overwrite<char[]>(kReadBlock);
    return true;
}

bool Reader::fill() {
    if (pos_ < end_) return true;
    if (fd_ < 0) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get(), kReadBlock);
        if (n < 0 && errno == EINTR) continue;
        pos_ = 0;
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        filled_ += static_cast<std::int64_t>(end_);
        return end_ > 0;
    }
}

void Reader::seek(std::int64_t offset) {
    if (fd_ < 0) return;
    const off_t at = ::lseek(fd_, offset, SEEK_SET);
    filled_ = at < 0 ? filled_ : at;
    pos_ = end_ = 0;
}

std::optional<std::string> Reader::line() {
    if (!fill()) return std::nullopt;
    lineStart_ = position();
    std::int64_t length = 0;
    bool endsInCr = false;
    std::string text;
    // A line ends at LF, at CR LF or at a CR alone (old Macintosh mail), as Basic reads lines.
    while (fill()) {
        const char* from = buffer_.get() + pos_;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
        std::size_t n = lf == nullptr ? end_ - pos_ : static_cast<std::size_t>(lf - from);
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', n));
        if (cr != nullptr) n = static_cast<std::size_t>(cr - from);
        if (text.size() < kLongestLine) text.append(from, std::min(n, kLongestLine - text.size()));
        length += static_cast<std::int64_t>(n);
        pos_ += n + (lf == nullptr && cr == nullptr ? 0 : 1);
        if (cr != nullptr) {
            endsInCr = true;
            break;
        }
        if (lf != nullptr) break;
    }
    // The LF of a CR LF, in the next block when the CR ended this one.
    if (endsInCr && fill() && buffer_[pos_] == '\n') ++pos_;
    lineLength_ = length;
    lineCut_ = static_cast<std::int64_t>(text.size()) < length;
    return text;
}

namespace {

// The reader as the field reader sees it: a CR alone reads as CR LF, so that it ends a field as
// it ends a line. Inside a field's double quotes every byte is read as it stands.
class LineEnds final : public basic::ByteSource {
public:
    explicit LineEnds(Reader& in) : in_(in) {}
    int peek() override { return lf_ ? '\n' : in_.peek(); }
    int get() override {
        if (lf_) {
            lf_ = false;
            return '\n';
        }
        const int c = in_.get();
        if (start_ && c != ' ') {
            start_ = false;
            if (c == '"') {
                quoted_ = true;
                return c;
            }
        } else if (quoted_ && c == '"') {
            quoted_ = false;
            return c;
        }
        if (!quoted_ && c == '\r' && in_.peek() != '\n') lf_ = true;
        return c;
    }

private:
    Reader& in_;
    bool start_ = true;   // only blanks read so far: a double quote next opens a quoted field
    bool quoted_ = false;
    bool lf_ = false;     // a CR alone was read: an LF stands next
};

}  // namespace

std::optional<std::string> Reader::field() {
    if (peek() < 0) return std::nullopt;
    LineEnds in(*this);
    return basic::readField(in, kLongestLine + 1);
}

std::string Reader::bytes(std::size_t count) {
    std::string out;
    while (out.size() < count && fill()) {
        const std::size_t take = std::min(count - out.size(), end_ - pos_);
        out.append(buffer_.get() + pos_, take);
        pos_ += take;
    }
    return out;
}

// ---- Output ----

Output::~Output() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

bool Output::create(const fs::path& target, bool keepExisting) {
    target_ = target;
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Left-overs of a killed writer go once per directory and process: a breakup writes
    // thousands of pieces into one directory.
    static std::set<std::string> cleaned;
    static std::string last;
    if (directory.native() != last) {
        last = directory.native();
        if (cleaned.insert(fs::absolute(directory).lexically_normal().string()).second)
            basic::removeStaleTemporaries(directory, writerOf);
    }
    static const std::string pid = std::to_string(::getpid());
    static unsigned serial = 0;
    // A short name of our own, so that it fits wherever the target's name fits. The process id
    // stands last before ".tmp", so that a later writer can tell whose file it is.
    // A name taken already (left by an earlier process with our id) is passed over.
    for (int tries = 0; tries < 100; ++tries) {
        temp_ = directory / ("." + std::to_string(serial++) + std::string(kTempMark) + pid + ".tmp");
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) return false;
    buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBlock);
    used_ = 0;
    error_ = 0;
    if (keepExisting) {
        struct stat st {};
        // Only a regular file is carried on; a link is replaced, never written through.
        if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            Reader old;
            if (!old.open(target)) {
                fail(errno);
            } else {
                copy(old.fd(), 0, old.size());
            }
        }
    }
    if (error_ != 0) {
        const int error = error_;
        ::close(fd_);
        ::unlink(temp_.c_str());
        fd_ = -1;
        errno = error;
        return false;
    }
    return true;
}

// The first error is kept, as later ones may only follow from it. Zero becomes EIO, because zero
// in error_ means that all went well.
void Output::fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

// The buffer is emptied even after an error: the bytes are dropped, the writers go on with free
// room, and commit returns false.
void Output::flush() {
    if (used_ > 0 && error_ == 0 && !writeAll(fd_, buffer_.get(), used_)) fail(errno);
    used_ = 0;
}

void Output::write(std::string_view bytes) {
    if (fd_ < 0) return;
    // With 262,000 of 262,144 bytes used, 200 more do not fit in the 144 left: the buffer is
    // flushed first and they start it anew. A text of a whole buffer or more is written directly,
    // after the flush so that the order holds.
    if (bytes.size() > kWriteBlock - used_) {
        flush();
        if (bytes.size() >= kWriteBlock) {
            if (error_ == 0 && !writeAll(fd_, bytes.data(), bytes.size())) fail(errno);
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void Output::line(std::string_view text) {
    write(text);
    write("\r\n");
}

void Output::copyLine(const Reader& in, std::string_view text) {
    if (in.lineCut())
        copy(in.fd(), in.lineStart(), in.lineLength());
    else
        write(text);
    write("\r\n");
}

void Output::copy(int fromFd, std::int64_t offset, std::int64_t count) {
    if (fd_ < 0 || count <= 0) return;
    off_t in = offset;
    // Small ranges (a piece) go through the buffer, so that a piece is one write; large ones are
    // copied by the kernel where it can.
    if (count >= kKernelCopy) {
        // The kernel copy writes at the descriptor's own position, so the buffered bytes must be
        // in the file before it.
        flush();
        while (count > 0 && error_ == 0) {
            // The call advances `in` by what it copied. If it gives up halfway, the loop below
            // continues from that offset with the count still left.
            const ssize_t n = ::copy_file_range(fromFd, &in, fd_, nullptr, static_cast<std::size_t>(count), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                count -= n;
                continue;
            }
            if (n == 0) return;  // the input is shorter than it was
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                fail(errno);
                return;
            }
            break;  // no kernel copy between these files: read and write
        }
    }
    while (count > 0 && error_ == 0) {
        // Keeps room above zero; a read of zero bytes would be taken for the end of the input.
        if (used_ == kWriteBlock) flush();
        const std::size_t room = std::min<std::size_t>(kWriteBlock - used_, static_cast<std::size_t>(count));
        // pread leaves the position of fromFd alone, so a Reader on the same descriptor is not
        // disturbed.
        const ssize_t got = ::pread(fromFd, buffer_.get() + used_, room, in);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            fail(errno);
            return;
        }
        if (got == 0) return;
        used_ += static_cast<std::size_t>(got);
        in += got;
        count -= got;
    }
}

bool Output::commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    flush();
    // close can still report a failed write, so it comes before the rename. With fd_ at -1
    // afterwards, the destructor leaves the file alone.
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    if (error_ != 0) {
        ::unlink(temp_.c_str());
        errno = error_;
        return false;
    }
    return true;
}

// ---- names and errors ----

std::string existingSpelling(const fs::path& directory, const std::string& name) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing entry.
    if (fs::exists(fs::symlink_status(directory / name, error))) return name;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c); });
        return text;
    };
    const std::string wanted = lower(name);
    std::string found;
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string each = it->path().filename().string();
        // Only A to Z are folded. Among several matches the smallest in byte order wins, whatever
        // order the directory lists them in: for report.txt, REPORT.TXT goes before Report.txt.
        if (lower(each) == wanted && (found.empty() || each < found)) found = each;
    }
    return found.empty() ? name : found;
}

std::string errorText(int error) { return std::string(dos::errorText(dos::errorFromErrno(error))); }

}  // namespace mailtools
