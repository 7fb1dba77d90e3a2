/*
 * Matches file names against DOS wildcard patterns without regard to case. Pattern and name are
 * folded first, then matchesFolded fills a table of partial matches. PatternList compiles a list
 * separated by semicolons once and tests many names against it, with a shortcut for patterns such
 * as "*.exe"; matchesPatternList handles such a list in a single call and keeps nothing.
 */
#include "dos/wildcard.h"

#include <vector>

#include "dos/name_fold.h"

namespace dos {

namespace {

// Whether the folded pattern matches the folded name; `table` is working space.
bool matchesFolded(const std::u32string& p, const std::u32string& n, std::vector<char>& table) {
    const std::size_t m = p.size();
    const std::size_t len = n.size();
    // Needed for a period at the end of the pattern, which stands for "no extension".
    const bool nameHasPeriod = n.find(U'.') != std::u32string::npos;

    // at(i, j): whether p[i..] matches n[j..]; filled from the ends backwards.
    table.assign((m + 1) * (len + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> char& { return table[i * (len + 1) + j]; };
    // An empty rest of the pattern matches only an empty rest of the name.
    at(m, len) = 1;
    for (std::size_t i = m; i-- > 0;) {
        // j runs downwards because "*" reads at(i, j + 1) from the row being filled; the other
        // cases need only the row below or that row's next column.
        for (std::size_t j = len + 1; j-- > 0;) {
            const bool more = j < len;
            bool match = false;
            switch (p[i]) {
            case U'*': match = at(i + 1, j) || (more && at(i, j + 1)); break;
            case U'?':
                // Takes one character other than a period, or nothing at a period or at the end:
                // "ab?.txt" matches both "abc.txt" and "ab.txt".
                match = (more && n[j] != U'.' && at(i + 1, j + 1)) || ((!more || n[j] == U'.') && at(i + 1, j));
                break;
            case U'.':
                // Past the end of the name a period may match nothing, so "*.*" accepts "readme".
                // As the pattern's last character it does so only when the name has no period:
                // "*." accepts "readme" but not "a.txt".
                match = (more && n[j] == U'.' && at(i + 1, j + 1)) ||
                        (!more && at(i + 1, j) && (i + 1 < m || !nameHasPeriod));
                break;
            default: match = more && n[j] == p[i] && at(i + 1, j + 1); break;
            }
            at(i, j) = match ? 1 : 0;
        }
    }
    return at(0, 0) != 0;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    std::vector<char> table;
    return matchesFolded(foldName(pattern), foldName(name), table);
}

PatternList::PatternList(std::string_view patterns) {
    while (true) {
        const auto end = patterns.find(';');
        std::string_view one = patterns.substr(0, end);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        // Empty parts are dropped, so " *.txt ;; " compiles to one pattern.
        if (!one.empty()) {
            Pattern compiled{foldName(one), {}};
            // "*" and a literal that does not end in a period ("*.exe"): the name ends with that
            // literal. A period in it can then only match a period, as the table would find.
            const std::u32string& p = compiled.folded;
            // A lone "*" is kept out because its suffix would be empty, which matches() takes as
            // "no suffix".
            if (p.size() > 1 && p[0] == U'*' && p.back() != U'.' &&
                p.find_first_of(U"*?", 1) == std::u32string::npos)
                compiled.suffix = p.substr(1);
            patterns_.push_back(std::move(compiled));
        }
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
}

// Reuses folded_ and table_ as buffers between calls, so one PatternList must not serve two
// threads at once.
bool PatternList::matches(std::string_view name) {
    if (patterns_.empty()) return true;
    // ASCII names, the usual case, are folded in place; others through the Unicode tables.
    folded_.clear();
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Folds the whole name anew and overwrites the ASCII characters gathered so far.
            folded_ = foldName(name);
            break;
        }
        folded_.push_back(static_cast<char32_t>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
    }
    for (const Pattern& pattern : patterns_) {
        if (!pattern.suffix.empty() ? folded_.ends_with(pattern.suffix) : matchesFolded(pattern.folded, folded_, table_))
            return true;
    }
    return false;
}

bool matchesPatternList(std::string_view patterns, std::string_view name) {
    bool anyPattern = false;
    while (true) {
        const auto end = patterns.find(';');
        std::string_view one = patterns.substr(0, end);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (!one.empty()) {
            anyPattern = true;
            if (matchesPattern(one, name)) return true;
        }
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
    // A list without patterns, such as "" or " ; ", accepts every name, as PatternList does.
    return !anyPattern;
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace dos
