// The drive map: which host directory each drive letter stands for.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace dos {

class DriveMap {
public:
    // "C=/home/me;D=/media/usb;Z=/": one letter=directory entry per ";". Entries without a
    // letter, "=" or an absolute directory are skipped.
    static DriveMap parse(std::string_view spec);

    // C: = the home directory, Z: = "/".
    static DriveMap standard();

    // KVML_DRIVES when it is set and names at least one drive, the standard map otherwise.
    static DriveMap fromEnvironment();

    // The host directory of a drive letter (either case), or nothing for an unmapped letter.
    std::optional<std::filesystem::path> root(char letter) const;

    // The mapped letters, upper case, in order.
    std::vector<char> letters() const;

    bool empty() const { return roots_.empty(); }

private:
    std::map<char, std::filesystem::path> roots_;
};

}  // namespace dos
