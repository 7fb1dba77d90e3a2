#include "reader/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "dos/dos_path.h"
#include "dos/error.h"
#include "dos/file_system.h"
#include "reader/page_index.h"
#include "reader/pagination.h"
#include "reader/text_decoding.h"

namespace kvml::reader {

namespace {

// The bytes counted before open() returns: a text of this size is counted at once.
constexpr std::int64_t kFirstCount = 8 << 20;

int openRead(const std::string& name) {
    const dos::HostName found = dos::locate(name);
    if (!found.exists) throw dos::BasicError(found.parentExists ? dos::errFileNotFound : dos::errPathNotFound);
    // Only a regular file is a text: opening a named pipe would wait for a writer and hold up the
    // window for ever, and a directory or a device has no pages. Opened without waiting, then
    // looked at.
    const int fd = ::open(found.host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) dos::throwErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw dos::BasicError(dos::errPathFileAccess);
    }
    return fd;
}

std::int64_t lengthOf(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) dos::throwErrno(errno);
    return end;
}

}  // namespace

TextReader::TextReader() = default;
TextReader::~TextReader() { closeFiles(); }

void TextReader::closeFiles() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void TextReader::close() {
    closeFiles();
    count_.reset();
    if (deleteOnClose) {
        basic::resumeNext([&] { dos::kill(openedPath_.empty() ? fileName_ : openedPath_); });
        deleteOnClose = false;
    }
}

bool TextReader::reopen() {
    closeFiles();
    return basic::resumeNext([&] { fd_ = openRead(fileName_); });
}

void TextReader::open(const std::string& name) {
    text_.clear();
    lines_ = 0;
    pageCount_ = 0;
    current_ = 1;
    estimated_ = false;
    waiting_.reset();
    count_.reset();
    closeFiles();
    fileName_ = name;
    openedPath_.clear();
    basic::resumeNext([&] { openedPath_ = dos::fullPath(name).text(); });
    try {
        count_ = std::make_unique<BackgroundCount>(openRead(name), kFirstCount);
        pageCount_ = count_->count().breaks + 1;
        fd_ = openRead(name);
        position_ = 0;
        showPage();
    } catch (...) {
        text_.clear();
        closeFiles();
        count_.reset();
        throw;
    }
}

// Reads the page at the open file's position and takes it as the shown page.
void TextReader::showPage() {
    text_.clear();
    if (fd_ < 0) throw dos::BasicError(dos::errBadFileNameOrNumber);
    shownFrom_ = position_;
    LineInput in(fd_, position_);
    Page page = readPage(in);
    position_ = page.next;
    atEnd_ = page.end == PageEnd::None;
    lines_ = page.lines;
    text_ = decodeText(page.display);
    if (page.end == PageEnd::Cap) {
        pageCount_ = lengthOf(fd_) / kPageCap + 1;
        estimated_ = true;
        takeCount();
    }
}

bool TextReader::firstPage(From from) {
    waiting_.reset();
    current_ = 1;
    if (!reopen() && from == From::Button) return false;
    position_ = 0;
    showPage();
    return true;
}

bool TextReader::previousPage(From from) {
    if (current_ <= 1) return false;
    if (current_ == 2) return firstPage(from);
    return goToPage(current_ - 1);
}

// The count as it stands now; the page count follows it unless an oversize page has replaced it
// by the estimate. Once the whole text is counted, the estimate gives way to the pages counted, so
// that the page count is the number of pages that can be shown.
PageCount TextReader::takeCount() {
    if (!count_) return PageCount{};
    const PageCount counted = count_->count();
    if (!estimated_)
        pageCount_ = counted.breaks + 1;
    else if (counted.done)
        pageCount_ = counted.pages;
    return counted;
}

bool TextReader::nextPage() {
    if (fd_ < 0) return false;
    const PageCount counted = takeCount();
    if (counted.done ? (current_ >= pageCount_ || current_ >= counted.pages) : atEnd_) return false;
    waiting_.reset();
    ++current_;
    showPage();
    return true;
}

bool TextReader::lastPage() {
    if (count_ && !takeCount().done) {
        waiting_ = 0;
        return false;
    }
    return goToPage(pageCount_);
}

bool TextReader::goToPage(std::int64_t n) {
    if (n < 1 || !count_) return false;
    const PageCount counted = takeCount();
    if (n > counted.pages && !counted.done) {
        waiting_ = n;
        return false;
    }
    waiting_.reset();
    return showPageNumber(std::min(n, counted.pages));
}

// Seeks to the nearest kept start before page n and reads on over the pages between.
bool TextReader::showPageNumber(std::int64_t n) {
    if (!reopen()) return false;
    auto [page, start] = count_->nearestStart(n);
    LineInput in(fd_, start);
    while (page < n && skipPage(in)) ++page;
    current_ = page;
    position_ = in.position();
    showPage();
    return true;
}

bool TextReader::counting() const { return count_ && !count_->count().done; }

bool TextReader::poll() {
    if (!count_) return false;
    const std::int64_t before = pageCount_;
    const PageCount counted = takeCount();
    bool changed = pageCount_ != before;
    if (waiting_ && (counted.done || (*waiting_ > 0 && counted.pages >= *waiting_))) {
        const std::int64_t target = *waiting_ == 0 ? pageCount_ : *waiting_;
        waiting_.reset();
        changed = goToPage(target) || changed;
    }
    return changed;
}

void TextReader::waitForCount() {
    if (count_) count_->wait();
    poll();
}

QString quickViewText(const std::string& name) {
    const int fd = openRead(name);
    std::string bytes(1000, '\0');
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            ::close(fd);
            dos::throwErrno(err);
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(have);
    // A cut through the middle of a UTF-8 character leaves it out rather than taking the whole
    // text for code page 437.
    std::string_view shown = bytes;
    if (have == 1000 && !isValidUtf8(shown))
        for (std::size_t cut = 1; cut <= 3 && cut <= shown.size(); ++cut)
            if ((static_cast<unsigned char>(shown[shown.size() - cut]) & 0xC0) == 0xC0 &&
                isValidUtf8(shown.substr(0, shown.size() - cut))) {
                shown = shown.substr(0, shown.size() - cut);
                break;
            }
    QString text = decodeText(shown);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace kvml::reader
