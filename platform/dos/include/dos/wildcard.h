// DOS wildcard patterns as the file list and the file statements apply them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Whether `name` matches one pattern, without regard to case:
//   "*" any run of characters, periods included ("*zip" lists FOO.ZIP);
//   "?" one character other than a period, or none just before a period or the end ("*.ex?" lists FOO.EX);
//   "." a period, or the end of a name that has no extension ("*.*" and "FOO.*" list FOO);
//   a pattern ending in "." lists only names without a period ("*." lists README, not FOO.TXT).
bool matchesPattern(std::string_view pattern, std::string_view name);

// Whether `name` matches any pattern of a ";"-separated list ("*.txt;*.doc"). Blanks around a
// pattern are ignored; a list without any pattern matches every name.
bool matchesPatternList(std::string_view patterns, std::string_view name);

// A ";"-list of patterns taken apart once, for matching many names as matchesPatternList does.
class PatternList {
public:
    explicit PatternList(std::string_view patterns);
    bool matches(std::string_view name);

private:
    struct Pattern {
        std::u32string folded;
        std::u32string suffix;  // set when matching is a comparison of the name's end
    };
    std::vector<Pattern> patterns_;
    std::u32string folded_;
    std::vector<char> table_;
};

// Whether the text holds "*" or "?".
bool hasWildcards(std::string_view text);

}  // namespace dos
