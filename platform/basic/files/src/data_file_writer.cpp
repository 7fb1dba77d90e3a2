#include "basic/data_file_writer.h"

#include <unistd.h>

#include <random>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "replace_file.h"

namespace basic {

void writeDataFile(std::string_view path, const std::vector<std::string>& values) {
    const dos::HostName at = dos::locate(path);
    if (!at.parentExists) throw dos::BasicError(dos::errPathNotFound);
    if (at.dos.isRoot() || std::filesystem::is_directory(at.host)) throw dos::BasicError(dos::errPathFileAccess);

    std::string text;
    for (const auto& value : values) text.append(value).append("\r\n");

    const std::filesystem::path target = detail::linkTarget(at.host);
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        const auto temp = target.parent_path() /
                          ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(random() % 1000000) + ".tmp");
        try {
            detail::replaceFile(temp, target, text, true);
            return;
        } catch (const dos::BasicError& e) {
            // A name already taken (58): draw another.
            if (e.number() != dos::errFileAlreadyExists || attempt >= 100) throw;
        }
    }
}

}  // namespace basic
