/*
 * Keeps a table of numbered channels, with one stdio stream behind each, and turns failures into
 * BasicError numbers. A channel enters the table through open(), once its number, path and sharing
 * have passed, and leaves it through close() or closeAll(). The operations in between look the
 * number up through channel(), which throws for an unused one. Reads and writes of content also
 * check the mode before they touch the stream. Since a channel is a ByteSource, readField can
 * parse fields straight from the file.
 */
#include "basic/file_channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "basic/field_reader.h"
#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/error.h"

namespace basic {

using dos::BasicError;

struct FileTable::Channel final : ByteSource {
    std::FILE* file = nullptr;
    OpenMode mode = OpenMode::Input;
    dev_t device = 0;
    ino_t inode = 0;
    bool lastWasWrite = false;  // a Binary channel must seek between writing and reading

    // Closes the stream when open() throws after making it, or when the table goes away. close()
    // sets `file` to null first, so the stream is not closed twice. A failure here goes
    // unreported.
    ~Channel() {
        if (file != nullptr) std::fclose(file);
    }

    // Reads a byte and pushes it back, so the next get() returns it again. At the end there is
    // nothing to push back.
    int peek() override {
        const int c = std::getc(file);
        if (c != EOF) std::ungetc(c, file);
        return c == EOF ? -1 : c;
    }
    int get() override {
        const int c = std::getc(file);
        return c == EOF ? -1 : c;
    }

    bool writes() const { return mode != OpenMode::Input; }

    // Readies the stream for a read or a write after the other.
    void turnTo(bool write) {
        // C requires a positioning call between writing and reading on an update stream; moving by
        // 0 meets that and keeps the position.
        if (write != lastWasWrite) std::fseek(file, 0, SEEK_CUR);
        lastWasWrite = write;
    }

    void require(bool allowed) const {
        if (!allowed) throw BasicError(dos::errBadFileMode);
    }

    void check() const {
        if (std::ferror(file)) throw BasicError(dos::errorFromErrno(errno == 0 ? EIO : errno));
    }
};

// Defined here because destroying the table needs the complete Channel type.
FileTable::FileTable() = default;
FileTable::~FileTable() = default;

namespace {

bool writesText(OpenMode mode) { return mode == OpenMode::Output || mode == OpenMode::Append; }

std::FILE* openHost(const char* host, OpenMode mode) {
    switch (mode) {
    case OpenMode::Input: return std::fopen(host, "rbe");
    case OpenMode::Output: return std::fopen(host, "wbe");
    case OpenMode::Append: return std::fopen(host, "abe");
    case OpenMode::Binary: {
        int fd = ::open(host, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // Where writing is refused, the file is opened for reading only, so that its content can
        // still be reached. Other errors are left in errno for the caller.
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            fd = ::open(host, O_RDONLY | O_CLOEXEC);
            if (fd >= 0) return ::fdopen(fd, "rb");
        }
        if (fd < 0) return nullptr;
        std::FILE* f = ::fdopen(fd, "r+b");
        if (f == nullptr) ::close(fd);
        return f;
    }
    }
    return nullptr;
}

}  // namespace

void FileTable::open(std::string_view path, OpenMode mode, int number) {
    if (number < 1 || number > 255) throw BasicError(dos::errBadFileNameOrNumber);
    if (channels_.contains(number)) throw BasicError(dos::errFileAlreadyOpen);
    const dos::HostName at = dos::locate(path);
    // The folder is tested first: a missing one is "path not found" in each mode, while a missing
    // file is an error for Input only. The other modes create it.
    if (!at.exists) {
        if (!at.parentExists) throw BasicError(dos::errPathNotFound);
        if (mode == OpenMode::Input) throw BasicError(dos::errFileNotFound);
    }
    struct stat st {};
    if (at.exists && ::stat(at.host.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw BasicError(dos::errPathFileAccess);
        // Device and inode identify the file whatever name was used. Input and Binary channels may
        // share it, but Output or Append on either side refuses. This must run before openHost(),
        // since opening for Output empties the file.
        for (const auto& [n, other] : channels_)
            if (other->device == st.st_dev && other->inode == st.st_ino && (writesText(mode) || writesText(other->mode)))
                throw BasicError(dos::errFileAlreadyOpen);
    }

    auto channel = std::make_unique<Channel>();
    channel->mode = mode;
    channel->file = openHost(at.host.c_str(), mode);
    if (channel->file == nullptr) dos::throwErrno(errno);
    // Asked again on the open stream, because a file just created had no device and inode to read
    // before.
    if (::fstat(::fileno(channel->file), &st) != 0 || S_ISDIR(st.st_mode)) throw BasicError(dos::errPathFileAccess);
    channel->device = st.st_dev;
    channel->inode = st.st_ino;
    // Entered last, so a failed open leaves the number free.
    channels_[number] = std::move(channel);
}

int FileTable::freeFile() const {
    for (int n = 1; n <= 255; ++n)
        if (!channels_.contains(n)) return n;
    throw BasicError(dos::errTooManyFiles);
}

void FileTable::close(int number) {
    const auto it = channels_.find(number);
    if (it == channels_.end()) return;
    std::FILE* file = it->second->file;
    it->second->file = nullptr;
    // The entry goes before fclose() can fail, so the number is free again even when the last
    // buffered text could not be written.
    channels_.erase(it);
    errno = 0;
    if (std::fclose(file) != 0) dos::throwErrno(errno == 0 ? EIO : errno);
}

void FileTable::closeAll() {
    int firstError = 0;
    // Ends even when closes fail, because close() erases its entry before it can throw. The first
    // error is kept and raised once the table is empty.
    while (!channels_.empty()) {
        resumeNext([&] { close(channels_.begin()->first); },
                   [&](int number) {
                       if (firstError == 0) firstError = number;
                   });
    }
    if (firstError != 0) throw BasicError(firstError);
}

FileTable::Channel& FileTable::channel(int number) {
    const auto it = channels_.find(number);
    if (it == channels_.end()) throw BasicError(dos::errBadFileNameOrNumber);
    return *it->second;
}

bool FileTable::eof(int number) {
    Channel& c = channel(number);
    if (c.mode == OpenMode::Input) return c.peek() == -1;
    // Positions count from 1, so a 9-byte file is at its end at position 10.
    return seek(number) > lof(number);
}

std::int64_t FileTable::lof(int number) {
    Channel& c = channel(number);
    // fstat() sees only what has left the stdio buffer, so pending text is flushed first.
    if (c.writes()) std::fflush(c.file);
    struct stat st {};
    if (::fstat(::fileno(c.file), &st) != 0) dos::throwErrno(errno);
    return static_cast<std::int64_t>(st.st_size);
}

std::string FileTable::lineInput(int number) {
    Channel& c = channel(number);
    c.require(c.mode == OpenMode::Input);
    // Tells the end of the file from an empty line, which is returned as an empty string.
    if (c.peek() == -1) throw BasicError(dos::errInputPastEnd);
    std::string line;
    // Only LF ends a line. One CR in front of it is dropped below, while a CR inside the line
    // stays; a last line without LF is returned too.
    for (int ch = c.get(); ch != -1 && ch != '\n'; ch = c.get()) line += static_cast<char>(ch);
    c.check();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string FileTable::input(int number) {
    Channel& c = channel(number);
    c.require(c.mode == OpenMode::Input);
    std::string field = readField(c);
    c.check();
    return field;
}

void FileTable::print(int number, std::string_view text) {
    Channel& c = channel(number);
    c.require(writesText(c.mode));
    if (std::fwrite(text.data(), 1, text.size(), c.file) != text.size() || std::fwrite("\r\n", 1, 2, c.file) != 2)
        c.check();
}

std::string FileTable::get(int number, std::size_t count) {
    Channel& c = channel(number);
    c.require(c.mode == OpenMode::Input || c.mode == OpenMode::Binary);
    c.turnTo(false);
    std::string bytes(count, '\0');
    // Cut to the bytes really read: asking for 100 with 2 left gives a string of 2.
    bytes.resize(std::fread(bytes.data(), 1, count, c.file));
    c.check();
    return bytes;
}

void FileTable::put(int number, std::string_view bytes) {
    Channel& c = channel(number);
    c.require(c.mode == OpenMode::Binary);
    c.turnTo(true);
    if (std::fwrite(bytes.data(), 1, bytes.size(), c.file) != bytes.size()) {
        if (!std::ferror(c.file)) throw BasicError(dos::errPathFileAccess);
        c.check();
    }
}

std::int64_t FileTable::seek(int number) {
    Channel& c = channel(number);
    const off_t position = ::ftello(c.file);
    if (position < 0) dos::throwErrno(errno);
    return static_cast<std::int64_t>(position) + 1;
}

void FileTable::seek(int number, std::int64_t position) {
    Channel& c = channel(number);
    if (position < 1) throw BasicError(dos::errBadRecordNumber);
    // A position past the end is accepted; the file grows only when something is written there.
    if (::fseeko(c.file, static_cast<off_t>(position - 1), SEEK_SET) != 0) dos::throwErrno(errno);
}

FileTable& files() {
    static FileTable table;
    return table;
}

}  // namespace basic
