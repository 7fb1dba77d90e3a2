#include "mailtools/extraction.h"

#include <memory>
#include <optional>

#include "mailtools/mail_files.h"

namespace mailtools {

std::string extractedName(std::int64_t n) {
    std::string letters;
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + ".uue";
}

std::int64_t extractFromLog(const std::filesystem::path& log, const std::filesystem::path& directory) {
    Reader in;
    if (!in.open(log)) return 0;
    std::int64_t count = 0;
    std::unique_ptr<Output> file;  // the extracted file being written
    bool endMark = false;
    std::string before1, before2;  // the line read just before the current one, and the one before that
    const auto closeFile = [&] {
        if (file) file->commit();
        file.reset();
    };
    while (const auto read = in.line()) {
        const std::string& line = *read;
        if (line.starts_with("beg")) {
            ++count;
            if (file) file->line("end");
            closeFile();
            file = std::make_unique<Output>();
            if (!file->create(directory / extractedName(count), true)) file.reset();
            if (file) file->line(line);
            endMark = false;
        } else if (line.starts_with("end") && file) {
            if (!before2.starts_with('M')) file->line(before2);
            if (!before1.starts_with('M')) file->line(before1);
            endMark = true;
            file->line(line);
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
            file->line(line);
        }
        before2 = before1;
        before1 = line;
    }
    closeFile();
    return count;
}

std::string firstBeginItem(const std::filesystem::path& file) {
    Reader in;
    if (!in.open(file)) return "";
    while (const auto item = in.field())
        if (item->starts_with("begin")) return *item;
    return "";
}

}  // namespace mailtools
