// The hidden file list's pattern, prepared once for a whole directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::browser {

// Whether a file name matches a ";"-list of DOS wildcards, exactly as dos::matchesPatternList
// decides it (dos/wildcard.h). Each pattern is compiled once into a small automaton that runs
// over a name without allocating. Names or patterns with bytes that are not ASCII, and patterns
// of 64 characters or more, go to dos::matchesPatternList itself.
class EntryPattern {
public:
    explicit EntryPattern(std::string_view patterns);
    bool matches(std::string_view name) const;

private:
    // Bit i stands for "the first i pattern characters have matched so far".
    struct Compiled {
        std::string text;  // the pattern as given, for the long ones
        bool automaton = false;
        int length = 0;
        std::uint64_t star = 0, question = 0, period = 0;
        std::array<std::uint64_t, 128> literal{};  // by lower-case name character
    };
    static bool run(const Compiled& p, std::string_view name, bool nameHasPeriod);

    std::string patterns_;  // as given
    std::vector<Compiled> compiled_;
    bool allAscii_ = true;
};

}  // namespace kvml::browser
