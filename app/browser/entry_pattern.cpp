#include "browser/entry_pattern.h"

#include <algorithm>

#include "dos/wildcard.h"

namespace kvml::browser {
namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Follows the moves that match no name character from every state in `s` whose character allows
// one (`empty`); they all go one pattern character on, so a few passes settle.
std::uint64_t closure(std::uint64_t s, std::uint64_t empty) {
    while (true) {
        const std::uint64_t t = s | ((s & empty) << 1);
        if (t == s) return s;
        s = t;
    }
}

}  // namespace

EntryPattern::EntryPattern(std::string_view patterns) : patterns_(patterns), allAscii_(isAscii(patterns)) {
    std::string_view rest = patterns;
    while (true) {
        const auto end = rest.find(';');
        std::string_view one = rest.substr(0, end);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (!one.empty()) {
            Compiled c;
            c.text = std::string(one);
            c.automaton = one.size() < 64;
            c.length = static_cast<int>(one.size());
            for (int i = 0; c.automaton && i < c.length; ++i) {
                const std::uint64_t bit = std::uint64_t{1} << i;
                const unsigned char ch = lower(one[static_cast<std::size_t>(i)]);
                if (ch == '*') c.star |= bit;
                else if (ch == '?') c.question |= bit;
                else if (ch == '.') c.period |= bit;
                else if (ch < 128) c.literal[ch] |= bit;
            }
            compiled_.push_back(std::move(c));
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

bool EntryPattern::matches(std::string_view name) const {
    if (compiled_.empty()) return true;  // a list without any pattern matches every name
    if (!allAscii_ || !isAscii(name)) return dos::matchesPatternList(patterns_, name);
    const bool nameHasPeriod = name.find('.') != std::string_view::npos;
    return std::any_of(compiled_.begin(), compiled_.end(), [&](const Compiled& p) {
        return p.automaton ? run(p, name, nameHasPeriod) : dos::matchesPattern(p.text, name);
    });
}

// The rules of dos::matchesPattern as moves between states: "*" matches nothing or stays on a
// character; "?" takes one character other than a period, or nothing before a period or the end;
// "." takes a period, or nothing at the end when more pattern follows or the name has no period;
// any other character takes itself, without regard to case.
bool EntryPattern::run(const Compiled& p, std::string_view name, bool nameHasPeriod) {
    std::uint64_t s = 1;
    for (const char ch : name) {
        const unsigned char c = lower(ch);
        std::uint64_t empty = p.star;
        if (c == '.') empty |= p.question;
        s = closure(s, empty);
        std::uint64_t next = s & p.star;
        if (c == '.') next |= (s & p.period) << 1;
        else next |= (s & p.question) << 1;
        next |= (s & p.literal[c]) << 1;
        s = next;
        if (s == 0) return false;
    }
    std::uint64_t empty = p.star | p.question | p.period;
    if (nameHasPeriod) empty &= ~(std::uint64_t{1} << (p.length - 1) & p.period);
    s = closure(s, empty);
    return (s >> p.length) & 1;
}

}  // namespace kvml::browser
