#include "basic/data_file_writer.h"

#include <climits>
#include <unistd.h>

#include <optional>
#include <random>
#include <string_view>

#include "basic/stale_temporaries.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "replace_file.h"

namespace basic {
namespace {

// The writer of a temporary name of ours: "." NAME ".kvml-" PID "-" N ".tmp", N of 1 to 6 digits.
// The mark keeps a user's own hidden file of a like shape (these files are also written in the
// user's directories) from ever being taken for one of ours.
std::optional<pid_t> temporaryWriter(std::string_view name) {
    constexpr std::string_view kMark = ".kvml-";
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(".tmp")) return std::nullopt;
    const std::string_view body = name.substr(1, name.size() - 5);  // NAME.kvml-PID-N
    const std::size_t dash = body.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view number = body.substr(dash + 1);
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::size_t mark = body.rfind(kMark, dash);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::size_t digits = mark + kMark.size();
    if (digits > dash) return std::nullopt;
    return processIdOf(body.substr(digits, dash - digits));
}

// The longest name a directory entry can have on the file systems we write to.
constexpr std::size_t kLongestName = NAME_MAX;

}  // namespace

void writeDataFile(std::string_view path, const std::vector<std::string>& values) {
    const dos::HostName at = dos::locate(path);
    if (!at.parentExists) throw dos::BasicError(dos::errPathNotFound);
    if (at.dos.isRoot() || std::filesystem::is_directory(at.host)) throw dos::BasicError(dos::errPathFileAccess);

    std::string text;
    for (const auto& value : values) text.append(value).append("\r\n");

    const std::filesystem::path target = detail::linkTarget(at.host);
    // What writers killed half-way left here.
    removeStaleTemporaries(target.parent_path(), temporaryWriter);
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        const std::string rest = ".kvml-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000) + ".tmp";
        // As much of the name as lets the temporary name fit wherever the name itself fits.
        const std::string name = target.filename().string().substr(0, kLongestName - 1 - rest.size());
        const auto temp = target.parent_path() / ("." + name + rest);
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
