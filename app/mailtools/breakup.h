// Breakup: any file cut into numbered piece files of about a chosen size, each starting with two
// header lines that name the source and the piece's number, so that the piece merge can rebuild it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mailtools {

inline constexpr std::string_view kPieceMarker = "<>This file was partitioned using RUVERIzurev";

// The piece file names: the source name without its last three characters, then "#0" and the
// number for pieces 1 to 9, "#" and the number from 10 on (REPORT.ZIP -> REPORT.#01, REPORT.#100).
std::string pieceName(const std::string& source, std::int64_t number);

// Header lines 1 and 2 of a piece (with their CR LF) and the filler byte that follows them.
std::string pieceHeader(const std::string& source, std::int64_t number);

// The data bytes each piece receives, in order, for a file of `size` bytes and the target size
// `target`: a piece takes blocks of 500 bytes while more than 500 remain, then single bytes, until
// it holds at least target - 58 - L (L the length of the name).
std::vector<std::int64_t> pieceSizes(std::int64_t size, std::int64_t target, std::size_t nameLength);

struct BreakupResult {
    bool tooSmall = false;            // the file is smaller than the target: nothing to do
    std::int64_t pieces = 0;          // piece files written
    std::vector<std::string> errors;  // the system's texts of the errors met, each once
};

// Breaks up `directory`/`name` into pieces in `directory`. A file smaller than `target` is left
// alone (no pieces, no error). The last piece ends with one surplus byte.
BreakupResult breakup(const std::filesystem::path& directory, const std::string& name, std::int64_t target);

}  // namespace mailtools
