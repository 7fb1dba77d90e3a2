/*
 * Reads all matching names when a search is constructed and then hands them out one at a time. The
 * constructor separates the last name from its directory, and either scans that directory for a
 * pattern or looks up a single plain name. The two dir functions share one search, which a new
 * pattern replaces.
 */
#include "dos/dir_search.h"

#include <dirent.h>

#include <algorithm>

#include "dos/current_dir.h"
#include "dos/error.h"
#include "dos/name_fold.h"
#include "dos/wildcard.h"

namespace dos {
namespace {

// Each special attribute of the entry must have been requested: a hidden directory (18) asked for
// with vbDirectory (16) leaves 2 and is refused. The read-only bit is masked out and never hides a
// file.
bool wanted(int entryAttributes, int requested) {
    const int mustBeAsked = entryAttributes & (vbDirectory | vbHidden | vbSystem);
    return (mustBeAsked & ~requested) == 0;
}

std::vector<std::string> matchingNames(const HostName& dir, std::string_view pattern, int attributes) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.host.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !matchesPatternList(pattern, name)) continue;
        const auto entry = attributesOf(dir.host / name);
        if (entry && wanted(*entry, attributes)) names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = foldName(a);
        const auto fb = foldName(b);
        // Names that differ only in case are ordered by their bytes, which keeps the order fixed.
        return fa != fb ? fa < fb : a < b;
    });
    if ((attributes & vbDirectory) != 0 && !dir.dos.isRoot()) {
        // Inserted at the front after sorting, ".." before ".", so that "." ends up first.
        for (const char* dots : {"..", "."})
            if (matchesPattern(pattern, dots)) names.insert(names.begin(), dots);
    }
    return names;
}

std::optional<DirSearch>& lastSearch() {
    static std::optional<DirSearch> search;
    return search;
}

}  // namespace

DirSearch::DirSearch(std::string_view pattern, int attributes) {
    // Returns before the pattern is split, so even a malformed one raises nothing here.
    if ((attributes & vbVolume) != 0) return;
    TypedPath typed = splitPath(pattern.empty() ? std::string_view("*.*") : pattern);
    std::string last = "*.*";
    if (!typed.trailingSeparator && !typed.names.empty()) {
        last = typed.names.back();
        typed.names.pop_back();
    }
    const HostName dir = lookUp(fullPath(typed), drives());
    if (!dir.exists || (attributesOf(dir.host).value_or(0) & vbDirectory) == 0) return;
    if (hasWildcards(last) || last == "." || last == "..") {
        names_ = matchingNames(dir, last, attributes);
        return;
    }
    DosPath one = dir.dos;
    one.names.push_back(last);
    const HostName entry = lookUp(one, drives());
    const auto entryAttributes = attributesOf(entry.host);
    // Returns the name as spelt on the disk, not as typed.
    if (entry.exists && entryAttributes && wanted(*entryAttributes, attributes)) names_.push_back(entry.dos.names.back());
}

std::optional<std::string> DirSearch::next() {
    if (next_ >= names_.size()) return std::nullopt;
    return names_[next_++];
}

std::string dir(std::string_view pattern, int attributes) {
    // If the constructor throws, no search remains and the next dir() raises 5.
    lastSearch().emplace(pattern, attributes);
    return dir();
}

std::string dir() {
    auto& search = lastSearch();
    if (!search) throw BasicError(errIllegalFunctionCall);
    if (auto name = search->next()) return *name;
    // Ends the search, so "" is returned once and a further call raises 5.
    search.reset();
    return {};
}

}  // namespace dos
