#include "naming.h"

#include "path_parts.h"

#include <cctype>

namespace linepak {

std::string numberedName(const std::string& name, std::int64_t number) {
    // A number replaces as many characters as it has digits: 1 to 9 one, 10 to 99 two, 100 to 999
    // three, 1000 to 9999 four, and so on, so each part's number stands where the previous one did.
    std::string digits = std::to_string(number);
    std::size_t cut = digits.size();
    std::string stem = name.substr(0, name.size() > cut ? name.size() - cut : 0);
    return stem + digits;
}

std::string makeOutputName(const std::string& current, const std::string& input, std::int64_t part,
                           std::uint8_t type) {
    PathParts out = PathParts::split(current);
    PathParts in = PathParts::split(input);
    if (out.drive.empty()) out.drive = in.drive;
    if (out.directory.empty()) out.directory = in.directory;
    if (out.name.empty()) out.name = in.name;
    if (out.extension.empty()) out.extension = type == 1 ? ".XXE" : ".UUE";
    if (part > 0) out.name = numberedName(out.name, part);
    return out.join();
}

std::string nextPartName(const std::string& path) {
    PathParts p = PathParts::split(path);
    // Every trailing digit counts (up to 18), so names past part 999 read back as they were written.
    std::int64_t number = 0, scale = 1;
    for (std::size_t i = 0; i < kMaxPartDigits && i < p.name.size(); ++i) {
        char c = p.name[p.name.size() - 1 - i];
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        number += (c - '0') * scale;
        scale *= 10;
    }
    p.name = numberedName(p.name, number + 1);
    return p.join();
}

namespace {

// `text` with the number its trailing digits make (up to kMaxPartDigits) one higher, at least as
// wide as those digits; nothing when it does not end in a digit.
std::optional<std::string> countedOn(const std::string& text) {
    std::size_t digits = 0;
    while (digits < kMaxPartDigits && digits < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - digits])))
        ++digits;
    if (digits == 0) return std::nullopt;
    std::string number = std::to_string(std::stoll(text.substr(text.size() - digits)) + 1);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return text.substr(0, text.size() - digits) + number;
}

} // namespace

std::string foreignNextPartName(const std::string& path) {
    PathParts p = PathParts::split(path);
    if (auto name = countedOn(p.name)) {
        p.name = *name;
        return p.join();
    }
    if (p.extension.size() > 1)
        if (auto extension = countedOn(p.extension); extension && p.extension.find_first_not_of("0123456789", 1) == std::string::npos) {
            p.extension = *extension;
            return p.join();
        }
    return nextPartName(path);
}

std::optional<std::string> findInputFile(const std::string& path, std::uint8_t type) {
    if (path.find('.') != std::string::npos) {
        if (fileExists(path)) return path;
        return std::nullopt;
    }
    if (type == 0 && fileExists(path + ".UUE")) return path + ".UUE";
    if (fileExists(path + ".XXE")) return path + ".XXE";
    return std::nullopt;
}

} // namespace linepak
