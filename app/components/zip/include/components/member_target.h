// A directory that archive members are unpacked into, for readers of other archive formats: the
// same rules as the zip extraction. A member never lands outside the directory (no absolute
// names, no "..", no passing through a symbolic link), existing names are matched without regard
// to case, and each file is written through a temporary file and renamed into place.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace kvml {

class MemberTarget {
public:
    // Opens the host directory `directory`; valid() is false when it cannot be opened.
    explicit MemberTarget(const std::filesystem::path& directory);
    ~MemberTarget();
    MemberTarget(const MemberTarget&) = delete;
    MemberTarget& operator=(const MemberTarget&) = delete;

    bool valid() const;

    // Writes the member stored as `storedName` ("/" or "\" between its parts): `fill` writes its
    // contents into the descriptor it gets and returns zipOk or a failure (zip_result.h).
    // Returns zipMemberSkipped for a name that would reach outside, zipWriteFailed when the file
    // or a directory on its way cannot be made, or fill's result. Nothing is left on a failure.
    int writeFile(std::string_view storedName, const std::function<int(int fd)>& fill,
                  std::optional<std::time_t> modified = std::nullopt, std::optional<mode_t> mode = std::nullopt);

    // Makes the directory stored as `storedName` and those on its way; the same results.
    int makeDirectory(std::string_view storedName);

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace kvml
