#include "decoder.h"

#include "alphabet.h"
#include "files.h"
#include "full_line_simd.h"
#include "naming.h"
#include "path_parts.h"
#include "results.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <vector>

namespace linepak {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string absolutePath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    std::vector<char> cwd(4096);
    while (!::getcwd(cwd.data(), cwd.size())) {
        if (cwd.size() > (1u << 20)) return name;
        cwd.resize(cwd.size() * 2);
    }
    std::string dir = cwd.data();
    return dir + (dir.ends_with('/') ? "" : "/") + name;
}

} // namespace

std::optional<std::string> beginLineName(std::string_view line) {
    if (!startsWith(line, "begin")) return std::nullopt;
    // Words are separated by runs of spaces (not tabs): "begin", the mode, then the name.
    std::string_view words[3];
    std::size_t count = 0, i = 0;
    while (count < 3 && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words[count++] = line.substr(start, i - start);
    }
    if (count < 3) return std::nullopt;
    std::string name;
    for (char c : words[2])
        if (c != '\r' && c != '\n') name += c;
    // Only the last component of whatever path the line names, and never a drive.
    if (auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.erase(0, 2);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

int LineDecoder::decode(const TextPiece& piece, unsigned char* out) {
    if (piece.text.empty() && piece.lineEnd) return kNonData;
    // The piece's last position, its line end or the last character of a cut piece, counts as a
    // space, so it never stops a line from converting and decodes as 0.
    std::string_view chars = piece.cut ? piece.text.substr(0, piece.text.size() - 1) : piece.text;

    if (type_ == TypeAutoDetect) {
        // The two alphabets share "+", "-", the digits and the capitals. A line with a character
        // only XX has (a lowercase letter) is XX, one with a character only UU has is UU; a line
        // with both converts in neither and leaves the decision to a later line. A line of shared
        // characters only is taken as UU.
        const Alphabet& uu = Alphabet::uu();
        const Alphabet& xx = Alphabet::xx();
        bool uuOnly = false, xxOnly = false, any = false;
        for (char ch : chars) {
            auto c = static_cast<unsigned char>(ch);
            if (c == ' ') continue;
            bool inUU = uu.contains(c), inXX = xx.contains(c);
            if (!inUU && !inXX) return kNonData;
            uuOnly |= !inXX;
            xxOnly |= !inUU;
            any = true;
        }
        if (uuOnly && xxOnly) return kNonData;
        if (any) type_ = xxOnly ? TypeXX : TypeUU;
    }
    const Alphabet& alphabet = type_ == TypeXX ? Alphabet::xx() : Alphabet::uu();

    // A line of exactly the length character and the groups its bytes need (every full line)
    // decodes in place; any other is first padded with spaces, which decode as 0, so a short
    // line's missing positions read as 0.
    const unsigned char* c;
    unsigned groups;
    unsigned n = chars.empty() ? Alphabet::kInvalid : alphabet.decode(static_cast<unsigned char>(chars[0]));
    char padded[1 + 21 * 4];
    if (n == 45 && chars.size() == 61 && decodeFullLineSimd(chars.data() + 1, type_ == TypeXX, out)) return 45;
    if (n <= 63 && chars.size() == 1 + 4 * ((n + 2) / 3)) {
        groups = (n + 2) / 3;
        c = reinterpret_cast<const unsigned char*>(chars.data()) + 1;
    } else {
        if (n > 63) return kNonData;
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, chars.data(), chars.size()); // at most kPieceChars
        // Enough groups for the n bytes and for every character present (all must convert).
        // Whole groups are written, at most 21 (kMaxBytes); only the first n bytes count.
        groups = std::max((n + 2) / 3, static_cast<unsigned>(chars.size() + 2) / 4);
        c = reinterpret_cast<const unsigned char*>(padded) + 1;
    }
    const auto& t0 = alphabet.groupPart(0);
    const auto& t1 = alphabet.groupPart(1);
    const auto& t2 = alphabet.groupPart(2);
    const auto& t3 = alphabet.groupPart(3);
    std::uint32_t seen = 0;
    for (unsigned g = 0; g < groups; ++g, c += 4, out += 3) {
        std::uint32_t v = t0[c[0]] | t1[c[1]] | t2[c[2]] | t3[c[3]];
        seen |= v;
        out[0] = static_cast<unsigned char>(v >> 16);
        out[1] = static_cast<unsigned char>(v >> 8);
        out[2] = static_cast<unsigned char>(v);
    }
    if (seen >> 24) return kNonData;
    return static_cast<int>(n);
}

std::int16_t decode(CodecInstance& instance, DocumentOpener& opener) {
    const std::string inFile = instance.inFile();
    if (inFile.empty()) return ResultNoInFile;
    LineDecoder lines(instance.type());
    std::optional<std::string> found = findInputFile(inFile, instance.type());
    if (!found) return ResultNotFound;

    TextReader reader;
    if (!reader.open(*found)) return ResultOpenFailed;
    std::string current = *found;
    bool searching = true, endAllowed = false;
    int bodies = 0;
    OutputFile out;
    std::string outName;
    TextPiece piece;

    for (;;) {
        if (!reader.next(piece)) {
            // A read error is not the end of the text: what follows would be lost unnoticed.
            if (reader.failed()) return ResultOpenFailed;
            if (searching) return bodies > 0 ? ResultDone : ResultNoBegin;
            // Still inside a body: the data goes on in the next part.
            reader.close();
            std::string next = nextPartName(current);
            if (!fileExists(next)) {
                std::string reply;
                instance.raiseMessage(MsgPartMissing, current, &reply); // its status does not matter
                if (reply == current || !fileExists(reply)) return ResultNotFound;
                next = reply;
            }
            if (std::int16_t status = instance.raiseMessage(MsgNextPart, next, nullptr)) return status;
            if (!reader.open(next)) return ResultOpenFailed;
            current = next;
            continue;
        }

        if (searching) {
            if (!startsWith(piece.text, "begin")) continue;
            // A begin line is read whole so that a long name is not cut.
            std::string line(piece.text);
            if (piece.cut) reader.appendRestOfLine(line);
            std::optional<std::string> name = beginLineName(line);
            if (!name) continue;
            if (!out.create(*name)) return ResultOpenFailed;
            outName = *name;
            searching = false;
            endAllowed = false;
            ++bodies;
            if (std::int16_t status = instance.raiseMessage(MsgDecodeFile, outName, nullptr)) return status;
            continue;
        }

        if (endAllowed && startsWith(piece.text, "end")) {
            searching = true;
            endAllowed = false;
            if (!out.close()) return ResultOpenFailed;
            if (instance.open() == -1) opener.open(absolutePath(outName));
            continue;
        }
        // Decoded straight into the output buffer; only a data line's bytes are committed.
        auto* bytes = reinterpret_cast<unsigned char*>(out.reserve(LineDecoder::kMaxBytes));
        int n = lines.decode(piece, bytes);
        if (n <= 0) {
            endAllowed = true;
            continue;
        }
        out.commit(static_cast<std::size_t>(n));
    }
}

} // namespace linepak
