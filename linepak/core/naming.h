// How the codec names its files: the output names of an encoding and its numbered parts, the next
// part of a split input, and the input a decoding reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace linepak {

// The output name from the current output name (OutFile, or the previous part's name), the input
// path and a part number (0 for none). Empty drive, directory and name of the output are taken
// from the input; an empty extension becomes ".XXE" for type 1 and ".UUE" otherwise; a part number
// replaces the end of the name.
std::string makeOutputName(const std::string& current, const std::string& input, std::int64_t part,
                           std::uint8_t type);

// The path of the part after `path`: the number at the end of its name (all its trailing digits, up
// to kMaxPartDigits; none meaning 0) plus one, in place of that number.
constexpr std::size_t kMaxPartDigits = 18;
std::string nextPartName(const std::string& path);

// The part after `path` as other encoders number their parts: a name ending in digits goes on
// with one more, as wide as before or wider (HOLIDAY9 -> HOLIDAY10, PIC09 -> PIC10), and a name
// without digits in an extension of digits (FILE.ZIP.001 -> FILE.ZIP.002). Otherwise
// nextPartName(path).
std::string foreignNextPartName(const std::string& path);

// The file a decoding reads for InFile `path`: a path with a period anywhere is used as it is;
// otherwise ".UUE" (type 0 only) and then ".XXE" are tried. Nothing when none exists.
std::optional<std::string> findInputFile(const std::string& path, std::uint8_t type);

// Cuts as many characters off the end of `name` as `number` has digits (all of them, if the name is
// no longer) and appends the number.
std::string numberedName(const std::string& name, std::int64_t number);

} // namespace linepak
