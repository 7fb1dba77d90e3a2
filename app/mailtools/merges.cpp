#include "mailtools/merges.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "mailtools/breakup.h"
#include "mailtools/mail_files.h"

namespace mailtools {

namespace fs = std::filesystem;

namespace {

// Header line 2 is read up to this many bytes; a longer one is no header of ours.
constexpr std::size_t kLongestHeader = 8192;

bool startsWith(std::string_view text, std::string_view start) { return text.starts_with(start); }

// A UU data line by its form: characters of the UU alphabet only, and as long as its length
// character says (a padding character or two past that allowed).
bool uuDataLine(std::string_view line) {
    if (line.empty()) return false;
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 96) return false;
    const std::size_t n = static_cast<std::size_t>((line[0] - 32) & 63);
    const std::size_t need = 1 + (n + 2) / 3 * 4;
    return line.size() >= need && line.size() <= need + 2;
}

// A base64 line as mpack writes it: 72 characters of the base64 alphabet. A header line of a later
// part can be 72 characters long too (a Subject: with a long name), and must not join the body.
bool base64Line(std::string_view line) {
    if (line.size() != 72) return false;
    for (const char c : line)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return false;
    return true;
}

std::string join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

namespace {

MergeOutput committed(Output& out) {
    if (out.isOpen() && out.commit()) return {true, ""};
    return {false, errorText(errno)};
}

}  // namespace

bool startsAsPieces(const fs::path& file) {
    Reader in;
    return in.open(file) && in.bytes(5) == "<>Thi";
}

namespace {

std::optional<PieceHeader> readPieceHeader(Reader& in) {
    // Read where the file starts, whatever has been read of it.
    std::string head(kPieceMarker.size() + 2 + kLongestHeader, '\0');
    const ssize_t got = ::pread(in.fd(), head.data(), head.size(), 0);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (!head.starts_with(std::string(kPieceMarker) + "\r\n")) return std::nullopt;
    const std::size_t from = kPieceMarker.size() + 2;
    const std::size_t lf = head.find('\n', from);
    if (lf == std::string::npos) return std::nullopt;
    std::string_view line(head.data() + from, lf - from);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t part = line.rfind(" Part ");
    if (!line.starts_with("<>") || part == std::string_view::npos || part < 2) return std::nullopt;
    const std::string_view digits = line.substr(part + 6);
    if (digits.empty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    PieceHeader header;
    header.source = std::string(line.substr(2, part - 2));
    header.number = std::stoll(std::string(digits));
    header.dataOffset = static_cast<std::int64_t>(lf) + 2;  // the line end, then the filler byte
    return header;
}

}  // namespace

std::optional<PieceHeader> readPieceHeader(const fs::path& file) {
    Reader in;
    if (!in.open(file)) return std::nullopt;
    return readPieceHeader(in);
}

std::vector<std::string> pieceProblems(const fs::path& directory, const Names& pieces) {
    std::vector<std::string> problems, notPieces;
    std::set<std::string> sources;
    std::vector<std::int64_t> numbers;
    for (const std::string& piece : pieces) {
        if (const auto header = readPieceHeader(directory / piece)) {
            sources.insert(header->source);
            numbers.push_back(header->number);
        } else {
            notPieces.push_back(piece);
        }
    }
    if (!notPieces.empty()) problems.push_back("not a piece: " + join(notPieces));
    if (sources.size() > 1) problems.push_back("from more than one file: " + join({sources.begin(), sources.end()}));
    std::map<std::int64_t, int> seen;
    for (const std::int64_t n : numbers) ++seen[n];
    std::vector<std::string> repeated, missing;
    for (const auto& [n, times] : seen)
        if (times > 1) repeated.push_back(std::to_string(n));
    if (!seen.empty()) {
        const std::int64_t highest = seen.rbegin()->first;
        for (std::int64_t n = 1; n < highest && missing.size() < 20; ++n)
            if (!seen.contains(n)) missing.push_back(std::to_string(n));
    }
    if (!missing.empty()) problems.push_back("missing: piece " + join(missing));
    if (!repeated.empty()) problems.push_back("listed more than once: piece " + join(repeated));
    if (!std::is_sorted(numbers.begin(), numbers.end())) problems.push_back("not listed in number order");
    return problems;
}

Names inNumberOrder(const fs::path& directory, const Names& pieces) {
    std::map<std::int64_t, std::string> numbered;
    Names rest;
    for (const std::string& piece : pieces) {
        if (const auto header = readPieceHeader(directory / piece))
            numbered.emplace(header->number, piece);  // the first listed of a number stays
        else
            rest.push_back(piece);
    }
    Names ordered;
    for (const auto& [n, piece] : numbered) ordered.push_back(piece);
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    return ordered;
}

std::optional<std::string> pieceSource(const fs::path& directory, const std::string& firstPiece) {
    const auto header = readPieceHeader(directory / firstPiece);
    if (!header) return std::nullopt;
    // Only a plain name in this directory: whatever a "\" or "/" leads up to is dropped.
    std::string name = header->source.substr(header->source.find_last_of("\\/") + 1);
    if (name.size() >= 2 && name[1] == ':') name = name.substr(2);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return existingSpelling(directory, name);
}

MergeOutput mergePieces(const fs::path& directory, const Names& pieces, const std::string& output) {
    Output out;
    if (!out.create(directory / output)) return {false, errorText(errno)};
    // The surplus byte goes with the last listed file that is a piece: a file that is none, listed
    // after it, is passed over and must not keep that byte in the output.
    std::size_t last = pieces.size();
    while (last > 0 && !readPieceHeader(directory / pieces[last - 1])) --last;
    for (std::size_t i = 0; i < last; ++i) {
        Reader piece;
        if (!piece.open(directory / pieces[i])) continue;
        const auto header = readPieceHeader(piece);
        if (!header) continue;
        out.copy(piece.fd(), header->dataOffset, piece.size() - header->dataOffset - (i + 1 == last ? 1 : 0));
    }
    return committed(out);
}

UueMerge mergeUueParts(const fs::path& directory, const Names& parts) {
    UueMerge result;
    Output out;
    // The parts are read even when there is no output, for the begin line the user is shown.
    // An output already there in another case (MERGED.UUE) is the same DOS name, and is replaced.
    const bool made = out.create(directory / existingSpelling(directory, "merged.uue"));
    const MergeOutput notMade = made ? MergeOutput{} : MergeOutput{false, errorText(errno)};
    bool ended = false;
    for (std::size_t i = 0; i < parts.size() && !ended; ++i) {
        Reader part;
        if (!part.open(directory / parts[i])) continue;
        const bool last = i + 1 == parts.size();
        bool inStep = false;
        while (const auto read = part.line()) {
            const std::string& line = *read;
            if (!result.beginLine) {
                // The begin line may follow other text on its line; only the line's first "b" counts.
                // A line too long for a begin line is none.
                if (part.lineCut()) continue;
                const std::size_t b = line.find('b');
                if (b != std::string::npos && startsWith(std::string_view(line).substr(b), "begin ")) {
                    result.beginLine = line.substr(b);
                    out.line(*result.beginLine);
                    inStep = true;
                }
                continue;
            }
            if (!inStep) {
                // A data line starts the part's body: a line-starting "M" not followed by a vowel
                // (so not "Message-ID:"), or a shorter line that is UU data by its form, or, in the
                // last part, the end line alone.
                const bool fullLine = line.starts_with('M') && (line.size() < 2 || std::string_view("eiauy").find(line[1]) == std::string_view::npos);
                inStep = fullLine || uuDataLine(line) || (last && line.starts_with("end"));
                if (!inStep) continue;
            }
            if (line.starts_with('M')) {
                if (line.size() < 2 || (line[1] != 'e' && line[1] != 'i')) out.line(line);
            } else if (last) {
                out.copyLine(part, line);
                if (line.starts_with("end")) ended = true;
            } else if (uuDataLine(line) || line.starts_with("end")) {
                out.line(line);
            }
            if (ended) break;
        }
    }
    result.output = out.isOpen() ? committed(out) : notMade;
    return result;
}

MergeOutput mergeText(const fs::path& directory, const Names& files) {
    Output out;
    if (!out.create(directory / existingSpelling(directory, "merged.txt"))) return {false, errorText(errno)};
    for (const std::string& name : files) {
        Reader in;
        if (!in.open(directory / name)) continue;
        while (const auto line = in.line()) out.copyLine(in, *line);
    }
    return committed(out);
}

namespace {

// The lines of `in` from `from` up to `to` (a line's start), each with CR LF; reading then goes on
// where it was (what lineCut() and the like say is then of the last line copied).
void copyLines(Reader& in, Output& out, std::int64_t from, std::int64_t to) {
    const std::int64_t resume = in.position();
    in.seek(from);
    while (in.position() < to) {
        const auto line = in.line();
        if (!line) break;
        out.copyLine(in, *line);
    }
    in.seek(resume);
}

}  // namespace

MergeOutput mergeMime(const fs::path& directory, const Names& parts) {
    Output out;
    if (!out.create(directory / existingSpelling(directory, "merged.mme"))) return {false, errorText(errno)};
    bool base64Seen = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Reader in;
        if (!in.open(directory / parts[i])) continue;
        const bool last = i + 1 == parts.size();
        bool base64InFile = false;
        // The first part's own headers run from the file's start up to the blank line; they are
        // read again from the file when they are kept, so that no header is held in memory.
        bool inEnvelope = i == 0;
        bool partial = false;
        while (const auto read = in.line()) {
            const std::string& line = *read;
            if (inEnvelope) {
                // The first part's own headers, up to the blank line. When they make it one part of
                // a message that was split (message/partial), they are dropped and the headers of
                // the message inside are the ones kept.
                if (!line.empty()) {
                    std::string lower = line;
                    std::transform(lower.begin(), lower.end(), lower.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                    if (lower.starts_with("content-type:") && lower.find("message/partial") != std::string::npos)
                        partial = true;
                    continue;
                }
                inEnvelope = false;
                if (partial) continue;
                copyLines(in, out, 0, in.lineStart());
                out.line(line);  // the blank line
                continue;
            }
            if (base64Line(line)) {
                out.line(line);
                base64Seen = base64InFile = true;
            } else if (!base64Seen || (last && base64InFile && line.size() < 72)) {
                out.copyLine(in, line);
            }
        }
        // A first part that is all headers.
        if (inEnvelope && !partial) copyLines(in, out, 0, in.size());
    }
    return committed(out);
}

}  // namespace mailtools
