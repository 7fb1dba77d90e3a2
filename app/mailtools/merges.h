// The merges of the list drop window: breakup pieces back into their file, UUE text split over
// several files into merged.uue, text files into merged.txt and the parts of a MIME message into
// merged.mme. Each reads the listed files from one directory, in the order given, and writes its
// output there; run-time errors are passed over and the merge goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mailtools {

using Names = std::vector<std::string>;

// Whether a merge made its output; when it could not (a full disk, no room for the file), the
// run-time error's text, and the file that was there is kept.
struct MergeOutput {
    bool written = false;
    std::string error;
    explicit operator bool() const { return written; }
};

// Whether the file starts with "<>Thi", the start of the breakup marker line: the "Fix" merge then
// joins pieces, otherwise UUE parts.
bool startsAsPieces(const std::filesystem::path& file);

// What header line 2 of a piece says: the source name (between "<>" and the last " Part ") and the
// piece number, and where its data begin (after that line and the filler byte).
struct PieceHeader {
    std::string source;
    std::int64_t number = 0;
    std::int64_t dataOffset = 0;
};
std::optional<PieceHeader> readPieceHeader(const std::filesystem::path& file);

// What is wrong with a listed set of pieces: more than one source, a number missing or repeated,
// the numbers out of order, a file that is no piece. Empty for a set that joins up in order.
std::vector<std::string> pieceProblems(const std::filesystem::path& directory, const Names& pieces);
// The pieces in number order, each number once (the first listed), files that are no piece last.
Names inNumberOrder(const std::filesystem::path& directory, const Names& pieces);

// The name the first piece gives its source, reduced to a plain name in this directory; nothing
// when it gives none that can be written here.
std::optional<std::string> pieceSource(const std::filesystem::path& directory, const std::string& firstPiece);

// Joins the pieces' data into `output`: each piece without its header and filler, the last one
// without its final (surplus) byte.
MergeOutput mergePieces(const std::filesystem::path& directory, const Names& pieces, const std::string& output);

// The UUE parts joined into merged.uue; the begin line found, if any.
struct UueMerge {
    std::optional<std::string> beginLine;
    MergeOutput output;
};
UueMerge mergeUueParts(const std::filesystem::path& directory, const Names& parts);

// Every line of the files, with CR LF, into merged.txt.
MergeOutput mergeText(const std::filesystem::path& directory, const Names& files);

// The parts of a MIME message into merged.mme: the first part's headers, every base64 line and
// the end of the last part.
MergeOutput mergeMime(const std::filesystem::path& directory, const Names& parts);

}  // namespace mailtools
