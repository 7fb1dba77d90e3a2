#include "decoder.h"

#include "alphabet.h"
#include "files.h"
#include "naming.h"
#include "path_parts.h"
#include "results.h"

#include <unistd.h>

#include <cctype>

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
        const Alphabet& uu = Alphabet::uu();
        const Alphabet& xx = Alphabet::xx();
        unsigned char last = 0;
        for (char ch : chars) {
            auto c = static_cast<unsigned char>(ch);
            if (c == ' ') continue;
            if (!uu.contains(c) && !xx.contains(c)) return kNonData;
            last = c;
        }
        // The two alphabets share "+", "-", the digits and the capitals: only a last character
        // that UU lacks (a lowercase letter) makes the line XX.
        if (last) type_ = uu.contains(last) ? TypeUU : TypeXX;
    }
    const Alphabet& alphabet = type_ == TypeXX ? Alphabet::xx() : Alphabet::uu();

    unsigned char values[TextReader::kPieceChars + 84] = {};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::uint8_t v = alphabet.decode(static_cast<unsigned char>(chars[i]));
        if (v == Alphabet::kInvalid) return kNonData;
        values[i] = v;
    }
    int n = chars.empty() ? 0 : values[0];
    if (n == 0) return 0;
    // Groups of four values make three bytes; positions past the line's characters are 0.
    const unsigned char* c = values + 1;
    for (int written = 0; written < n; c += 4) {
        unsigned char group[3] = {
            static_cast<unsigned char>((c[0] << 2) | (c[1] >> 4)),
            static_cast<unsigned char>(((c[1] & 15) << 4) | (c[2] >> 2)),
            static_cast<unsigned char>(((c[2] & 3) << 6) | c[3]),
        };
        for (int k = 0; k < 3 && written < n; ++k) out[written++] = group[k];
    }
    return n;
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
    unsigned char bytes[LineDecoder::kMaxBytes];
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
        int n = lines.decode(piece, bytes);
        if (n <= 0) {
            endAllowed = true;
            continue;
        }
        out.write(bytes, static_cast<std::size_t>(n));
    }
}

} // namespace linepak
