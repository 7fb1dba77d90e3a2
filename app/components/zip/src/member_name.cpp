/*
 * Decides from the stored name alone, without looking at the disk, which members a pattern takes
 * and into which path parts a name splits. Matching compares whole names after making the
 * separators alike, while splitting refuses a name that would lead outside instead of repairing
 * it.
 */
#include "member_name.h"

#include <algorithm>

#include "dos/wildcard.h"

namespace kvml::zipdetail {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The name with "\" turned into "/" and a trailing separator removed.
std::string normalized(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    if (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool memberMatches(std::string_view pattern, std::string_view storedName) {
    if (pattern.empty()) return true;
    return dos::matchesPattern(normalized(pattern), normalized(storedName));
}

bool namesDirectory(std::string_view storedName) { return !storedName.empty() && isSeparator(storedName.back()); }

std::optional<std::vector<std::string>> safeMemberPath(std::string_view storedName) {
    if (storedName.empty()) return std::vector<std::string>{};
    if (isSeparator(storedName.front())) return std::nullopt;
    if (storedName.size() >= 2 && isDriveLetter(storedName[0]) && storedName[1] == ':') return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= allows a last round for a trailing separator: "a//b/" gives "a", "", "b" and "", and
    // the empty parts are dropped.
    while (start <= storedName.size()) {
        std::size_t end = start;
        while (end < storedName.size() && !isSeparator(storedName[end])) ++end;
        const std::string_view part = storedName.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

}  // namespace kvml::zipdetail
