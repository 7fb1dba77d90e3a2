#include "decoder.h"

#include "alphabet.h"
#include "files.h"
#include "full_line_simd.h"
#include "naming.h"
#include "other_bodies.h"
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
    // "begin", blanks, the octal mode, blanks, the name. Runs of spaces separate; tabs do not.
    std::size_t i = 5;
    auto blanks = [&] {
        std::size_t start = i;
        while (i < line.size() && line[i] == ' ') ++i;
        return i > start;
    };
    if (!blanks()) return std::nullopt;
    std::size_t modeStart = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '7') ++i;
    if (i == modeStart || !blanks()) return std::nullopt;
    std::size_t nameStart = i;
    while (i < line.size() && line[i] != ' ') ++i;
    std::string name;
    for (char c : line.substr(nameStart, i - nameStart))
        if (c != '\r' && c != '\n') name += c;
    // Only the last component of whatever path the line names, and never a drive.
    if (auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.erase(0, 2);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

namespace {

// The characters of a piece that count: a cut piece's last position counts as a space.
std::string_view lineChars(const TextPiece& piece) {
    return piece.cut ? piece.text.substr(0, piece.text.size() - 1) : piece.text;
}

// A data line of n bytes has its length character and four characters for every three bytes;
// one more character (a check character some encoders add) is allowed.
bool lengthFits(unsigned n, std::size_t size) {
    std::size_t expected = 1 + 4 * ((n + 2) / 3);
    return size == expected || size == expected + 1;
}

} // namespace

bool LineDecoder::holdUndecided(const TextPiece& piece, bool xxName) {
    std::string_view chars = lineChars(piece);
    const Alphabet& uu = Alphabet::uu();
    const Alphabet& xx = Alphabet::xx();
    // The two alphabets share "+", "-", the digits and the capitals. A character only one of them
    // has decides; a line with characters of both, or of neither, converts in neither and tells
    // nothing, and so does a line of spaces.
    bool uuOnly = false, xxOnly = false, any = false;
    for (char ch : chars) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ') continue;
        bool inUU = uu.contains(c), inXX = xx.contains(c);
        if (!inUU && !inXX) return false;
        uuOnly |= !inXX;
        xxOnly |= !inUU;
        any = true;
    }
    if (!any || (uuOnly && xxOnly)) return false;
    if (uuOnly != xxOnly) {
        type_ = xxOnly ? TypeXX : TypeUU;
        return false;
    }
    // Shared characters only: the codec whose length character gives the line's length. Their
    // values differ by 11 or more for every shared character, so at most one fits.
    auto first = static_cast<unsigned char>(chars[0]);
    bool fitsUU = lengthFits(uu.decode(first), chars.size());
    bool fitsXX = lengthFits(xx.decode(first), chars.size());
    if (fitsUU != fitsXX) {
        type_ = fitsXX ? TypeXX : TypeUU;
        return false;
    }
    if (held_.size() >= kMaxHeld) {
        settle(xxName);
        return false;
    }
    held_.emplace_back(chars);
    return true;
}

int LineDecoder::decode(const TextPiece& piece, unsigned char* out) {
    if (piece.text.empty() && piece.lineEnd) return kNonData;
    // The piece's last position, its line end or the last character of a cut piece, counts as a
    // space, so it never stops a line from converting and decodes as 0.
    std::string_view chars = lineChars(piece);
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
    // Every file this operation has read: no output may replace one of them.
    std::vector<FileId> inputs;
    auto noteInput = [&] {
        if (auto id = reader.id()) inputs.push_back(*id);
    };
    noteInput();
    bool searching = true, endAllowed = false;
    int bodies = 0;
    OutputFile out;
    std::string outName;
    TextPiece piece;

    auto xxName = [&] {
        std::string ext = PathParts::split(current).extension;
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return ext == ".xxe";
    };
    auto decodeInto = [&](const TextPiece& p) {
        // Decoded straight into the output buffer; only a data line's bytes are committed.
        auto* bytes = reinterpret_cast<unsigned char*>(out.reserve(LineDecoder::kMaxBytes));
        int n = lines.decode(p, bytes);
        if (n <= 0)
            endAllowed = true;
        else
            out.commit(static_cast<std::size_t>(n));
    };
    // yEnc and base64 bodies, which only AutoDetect reads.
    std::optional<OtherBodies> others;
    auto writeHeld = [&] {
        for (const std::string& held : lines.takeHeld()) decodeInto(TextPiece{held, true, false});
    };
    // A failure inside a body keeps what was decoded under a name of its own and leaves the file
    // the begin line names as it was.
    auto failInBody = [&](std::int16_t code) -> std::int16_t {
        if (others) others->keepPartial();
        if (!searching && out.pending()) {
            lines.settle(xxName());
            writeHeld();
            if (auto kept = out.keepAs(outName + ".partial")) instance.raiseMessage(MsgPartialKept, *kept, nullptr);
        }
        return code;
    };
    // The files a body's output must not replace: every input read so far and the parts that would
    // follow the current one.
    auto namesAnInput = [&](const std::string& name) {
        std::optional<FileId> target = fileIdOf(name);
        if (!target) return false;
        if (isOneOf(target, inputs)) return true;
        std::string part = current;
        for (int i = 0; i < 100000; ++i) {
            part = nextPartName(part);
            std::optional<FileId> id = fileIdReached(part);
            if (!id) break;
            if (id == target) return true;
        }
        return false;
    };
    if (!lines.decided()) others.emplace(instance, opener, namesAnInput);

    for (;;) {
        if (!reader.next(piece)) {
            // A Ctrl-Z in yEnc data is one of its characters.
            if (others && others->inData() && reader.passCtrlZ()) continue;
            // A read error is not the end of the text: what follows would be lost unnoticed.
            if (reader.failed()) return failInBody(ResultOpenFailed);
            if (others) {
                std::int16_t status = 0;
                others->endOfFile(status);
                if (status) return failInBody(status);
            }
            if (searching && !(others && others->waiting())) {
                if (others && others->damaged()) return ResultOpenFailed;
                return bodies > 0 || (others && others->written() > 0) ? ResultDone : ResultNoBegin;
            }
            // Still inside a body: the data goes on in the next part.
            reader.close();
            std::string next = nextPartName(current);
            // Another encoder's parts may go on as NAME10 after NAME9, or as .002 after .001.
            if (!fileExists(next) && fileExists(foreignNextPartName(current))) next = foreignNextPartName(current);
            if (!fileExists(next)) {
                std::string reply;
                instance.raiseMessage(MsgPartMissing, current, &reply); // its status does not matter
                if (reply == current || !fileExists(reply)) return failInBody(ResultNotFound);
                next = reply;
            }
            if (std::int16_t status = instance.raiseMessage(MsgNextPart, next, nullptr)) return failInBody(status);
            if (!reader.open(next)) return failInBody(ResultOpenFailed);
            current = next;
            noteInput();
            continue;
        }

        if (searching) {
            if (others) {
                std::int16_t status = 0;
                const bool taken = others->take(piece, reader, status);
                if (status) return failInBody(status);
                if (taken) continue;
            }
            if (!startsWith(piece.text, "begin")) continue;
            // A begin line is read whole so that a long name is not cut; one longer than any real
            // name is text.
            std::string line(piece.text);
            if (piece.cut && !reader.appendRestOfLine(line, kMaxBeginLine)) continue;
            std::optional<std::string> name = beginLineName(line);
            if (!name) continue;
            if (namesAnInput(*name)) {
                instance.raiseMessage(MsgSameFile, *name, nullptr);
                return ResultOpenFailed;
            }
            if (!out.create(*name)) return ResultOpenFailed;
            outName = *name;
            searching = false;
            endAllowed = false;
            ++bodies;
            if (std::int16_t status = instance.raiseMessage(MsgDecodeFile, outName, nullptr)) return failInBody(status);
            continue;
        }

        if (endAllowed && startsWith(piece.text, "end")) {
            lines.settle(xxName());
            writeHeld();
            if (!out.close()) return failInBody(ResultOpenFailed);
            // A part supplied by the program may be the very file this body names.
            if (isOneOf(fileIdOf(outName), inputs)) {
                instance.raiseMessage(MsgSameFile, outName, nullptr);
                return failInBody(ResultOpenFailed);
            }
            if (!out.commit()) return failInBody(ResultOpenFailed);
            searching = true;
            endAllowed = false;
            if (instance.open() == kOpenTrue) opener.open(absolutePath(outName));
            continue;
        }
        // A separator line that another encoder writes between the parts of a set ("_=_ Part 002 of
        // 003") is neither data nor the end of the body.
        if (piece.text.size() >= 3 && piece.text[0] == '_' && piece.text[1] == '=' && piece.text[2] == '_') {
            std::string rest;
            if (piece.cut) reader.appendRestOfLine(rest, 0);
            continue;
        }
        if (!lines.decided()) {
            if (lines.holdUndecided(piece, xxName())) continue;
            if (lines.decided()) writeHeld();
        }
        decodeInto(piece);
        if (out.failed()) return failInBody(ResultOpenFailed);
    }
}

} // namespace linepak
