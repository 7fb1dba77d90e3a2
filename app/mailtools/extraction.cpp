#include "mailtools/extraction.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "mailtools/mail_files.h"

namespace mailtools {

std::string extractedName(std::int64_t n) {
    std::string letters;
    // Counts in base 26 without a zero, last letter first, hence the minus 1: n = 28 gives 27 % 26
    // = 1, so B, then n = 27 / 26 = 1 gives A, so AB.
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + ".uue";
}

namespace {

// A line read earlier: its text (the first kLongestLine bytes) and where it lies in the log.
struct Earlier {
    std::string text;
    std::int64_t start = 0, length = 0;
    bool cut = false;

    void write(Output& out, const Reader& in) const {
        if (!cut) return out.line(text);
        out.copy(in.fd(), start, length);
        out.write("\r\n");
    }
};

}  // namespace

std::int64_t extractFromLog(const std::filesystem::path& log, const std::filesystem::path& directory,
                            std::vector<std::string>* errors) {
    Reader in;
    if (!in.open(log)) return 0;
    std::int64_t count = 0;
    std::unique_ptr<Output> file;  // the extracted file being written
    bool endMark = false;
    Earlier before1, before2;  // the line read just before the current one, and the one before that
    const auto note = [&](int error) {
        const std::string text = errorText(error);
        if (errors && std::find(errors->begin(), errors->end(), text) == errors->end()) errors->push_back(text);
    };
    const auto closeFile = [&] {
        if (file && !file->commit()) note(errno);
        file.reset();
    };
    while (const auto read = in.line()) {
        const std::string& line = *read;
        if (line.starts_with("beg")) {
            ++count;
            if (file) file->line("end");
            closeFile();
            file = std::make_unique<Output>();
            // A file of that DOS name in another case (a.uue) is the one appended to.
            if (!file->create(directory / existingSpelling(directory, extractedName(count)), true)) {
                note(errno);
                file.reset();
            }
            if (file) file->copyLine(in, line);
            endMark = false;
        } else if (line.starts_with("end") && file) {
            if (!before2.text.starts_with('M')) before2.write(*file, in);
            if (!before1.text.starts_with('M')) before1.write(*file, in);
            endMark = true;
            file->copyLine(in, line);
            // The three items after the end line (a checksum report such as "Sum ..." counts
            // once); the log may end among them.
            std::optional<std::string> items[3];
            for (auto& item : items) item = in.field();
            if (items[0] && items[1] && items[0]->starts_with("Sum") && items[1]->starts_with("Sum")) {
                file->line(*items[1]);
            } else {
                for (const auto& item : items)
                    if (item) file->line(*item);
            }
        } else if (line.starts_with('M') && !line.starts_with("Mo") && !line.starts_with("Me") && !endMark && file) {
            file->copyLine(in, line);
        }
        before2 = std::move(before1);
        before1 = {line, in.lineStart(), in.lineLength(), in.lineCut()};
    }
    closeFile();
    return count;
}

namespace {

// Whether the open file holds "begin" anywhere: one pass in large blocks, so that a large file
// without any (a picture, an archive) is passed over at once.
bool holdsBegin(const Reader& in) {
    constexpr std::string_view word = "begin";
    std::string block(1 << 20, '\0');
    std::size_t kept = 0;  // the last bytes of the block before, which a word may start in
    for (std::int64_t offset = 0;;) {
        const ssize_t got = ::pread(in.fd(), block.data() + kept, block.size() - kept, offset);
        if (got <= 0) return got < 0;  // a read error: the field reader says what there is
        offset += got;
        const std::string_view seen(block.data(), kept + static_cast<std::size_t>(got));
        if (seen.find(word) != std::string_view::npos) return true;
        kept = std::min(seen.size(), word.size() - 1);
        std::memmove(block.data(), seen.data() + seen.size() - kept, kept);
    }
}

}  // namespace

std::string firstBeginItem(const std::filesystem::path& file) {
    Reader in;
    if (!in.open(file) || !holdsBegin(in)) return "";
    // An item too long for a begin line is none.
    while (const auto item = in.field())
        if (item->size() <= kLongestLine && item->starts_with("begin")) return *item;
    return "";
}

}  // namespace mailtools
