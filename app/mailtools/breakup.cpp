#include "mailtools/breakup.h"

#include <algorithm>
#include <cerrno>

#include "basic/strings.h"
#include "mailtools/mail_files.h"

namespace mailtools {

namespace {

constexpr std::int64_t kBlock = 500;
// The filler byte after the header lines and the surplus byte after the last piece's data: nothing
// reads either.
constexpr char kFiller = '\0';
constexpr char kSurplus = '\0';

void note(BreakupResult& result, int error) {
    const std::string text = errorText(error);
    if (std::find(result.errors.begin(), result.errors.end(), text) == result.errors.end())
        result.errors.push_back(text);
}

}  // namespace

std::string pieceName(const std::string& source, std::int64_t number) {
    const std::string stem = source.size() > 3 ? source.substr(0, source.size() - 3) : "";
    return stem + (number <= 9 ? "#0" : "#") + std::to_string(number);
}

std::string pieceHeader(const std::string& source, std::int64_t number) {
    std::string header(kPieceMarker);
    header += "\r\n<>" + basic::UCase(source) + " Part " + std::to_string(number) + "\r\n";
    header += kFiller;
    return header;
}

std::vector<std::int64_t> pieceSizes(std::int64_t size, std::int64_t target, std::size_t nameLength) {
    const std::int64_t enough = target - 58 - static_cast<std::int64_t>(nameLength);
    std::vector<std::int64_t> sizes;
    std::int64_t read = 0, count = 0;
    while (read < size) {
        const std::int64_t remaining = size - read;
        std::int64_t unit = remaining > kBlock ? kBlock : 1;
        // Whole runs of blocks at once: as many as keep more than 500 bytes unread and stay
        // below `enough` (the piece is full at the first block that reaches it).
        if (unit == kBlock && enough - count > kBlock) {
            const std::int64_t byRoom = (enough - count - 1) / kBlock;
            const std::int64_t byRest = (remaining - 1) / kBlock;
            const std::int64_t blocks = std::max<std::int64_t>(1, std::min(byRoom, byRest));
            unit = blocks * kBlock;
        }
        read += unit;
        count += unit;
        if (count >= enough) {
            sizes.push_back(count);
            count = 0;
        }
    }
    // The piece started last holds the rest; it exists even when it holds nothing.
    sizes.push_back(count);
    return sizes;
}

BreakupResult breakup(const std::filesystem::path& directory, const std::string& name, std::int64_t target) {
    BreakupResult result;
    Reader source;
    if (!source.open(directory / name)) {
        note(result, errno);
        return result;
    }
    if (source.size() < target) {
        result.tooSmall = true;
        return result;
    }
    const std::vector<std::int64_t> sizes = pieceSizes(source.size(), target, name.size());
    std::int64_t offset = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::int64_t number = static_cast<std::int64_t>(i) + 1;
        Output piece;
        if (!piece.create(directory / pieceName(name, number))) {
            note(result, errno);
        } else {
            piece.write(pieceHeader(name, number));
            piece.copy(source.fd(), offset, sizes[i]);
            if (i + 1 == sizes.size()) piece.write(std::string_view(&kSurplus, 1));
            if (piece.commit())
                ++result.pieces;
            else
                note(result, errno);
        }
        offset += sizes[i];
    }
    return result;
}

}  // namespace mailtools
