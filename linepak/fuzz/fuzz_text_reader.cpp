// Fuzzes the text reader: the pieces it gives, joined again, must be the text as a text-mode read
// sees it (CR LF as one line end, a CR that no LF follows as one too, nothing after a Ctrl-Z), and
// no piece may exceed 62 characters.
// CRs before a line end are dropped from a line that fits a piece and kept in a cut one, so both
// sides are compared without them.
#include "fuzz_scratch.h"
#include "text_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linepak::fuzz::scratchDirectory();
    linepak::fuzz::writeFile("text.txt", data, size);

    std::string expected;
    std::size_t end = 0;
    while (end < size && data[end] != 0x1A) ++end;
    for (std::size_t i = 0; i < end; ++i) {
        if (data[i] == '\r') {
            // CRs that no LF follows are line ends of their own.
            std::size_t j = i;
            while (j < end && data[j] == '\r') ++j;
            if (j == end || data[j] != '\n') {
                expected += '\n';
                continue;
            }
            if (data[i + 1] == '\n') continue;
        }
        expected += static_cast<char>(data[i]);
    }

    auto withoutCrBeforeLf = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\n')
                while (!out.empty() && out.back() == '\r') out.pop_back();
            out += c;
        }
        return out;
    };
    const std::string comparable = withoutCrBeforeLf(expected);

    linepak::TextReader reader;
    if (!reader.open("text.txt")) std::abort();
    std::string joined;
    linepak::TextPiece piece;
    while (reader.next(piece)) {
        std::size_t chars = piece.text.size() + (piece.lineEnd ? 1 : 0);
        if (chars == 0 || chars > linepak::TextReader::kPieceChars) std::abort();
        if (piece.lineEnd && piece.cut) std::abort();
        if (!piece.lineEnd && !piece.cut && withoutCrBeforeLf(joined).size() + piece.text.size() != comparable.size())
            std::abort();
        joined.append(piece.text);
        if (piece.lineEnd) joined += '\n';
    }
    if (reader.failed() || withoutCrBeforeLf(joined) != comparable) std::abort();
    return 0;
}
