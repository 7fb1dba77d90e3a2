// Replacing a file's whole content without ever leaving it half written.
#pragma once

#include <filesystem>
#include <string_view>

namespace basic::detail {

// Writes `bytes` to `temp`, flushes them to the disk and renames `temp` over `target`. The
// target keeps its permissions and owner (a new one gets the usual ones); a symbolic link keeps
// pointing where it did and its file is replaced. With exclusiveTemp the temporary name must
// not exist yet (false lets a known name be reused). On failure the temporary file is removed and
// the error raised as a dos::BasicError; the target is left as it was.
void replaceFile(const std::filesystem::path& temp, const std::filesystem::path& target, std::string_view bytes,
                 bool exclusiveTemp);

// The target itself when it is no symbolic link, otherwise the file the link points to.
std::filesystem::path linkTarget(const std::filesystem::path& target);

}  // namespace basic::detail
