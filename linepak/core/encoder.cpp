#include "encoder.h"

#include "alphabet.h"
#include "files.h"
#include "full_line_simd.h"
#include "naming.h"
#include "path_parts.h"
#include "results.h"

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace linepak {

namespace {

// Reads the input in whole lines: every line holds 45 bytes but the last.
class LineSource {
public:
    // The block is followed by a few spare bytes: a full line may be read a little past its end.
    explicit LineSource(InputFile& file) : file_(file), buffer_(new unsigned char[kBlock + 16]()) {}

    // The next line's bytes (n from 0 to 45); n == 0 at the end of the input.
    const unsigned char* next(std::size_t& n) {
        if (end_ - pos_ < kBytesPerLine && !atEnd_) refill();
        n = end_ - pos_ < kBytesPerLine ? end_ - pos_ : kBytesPerLine;
        const unsigned char* line = buffer_.get() + pos_;
        pos_ += n;
        return line;
    }
    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kBlock = kBytesPerLine * 23302; // about 1 MiB of whole lines

    void refill() {
        std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        while (end_ < kBlock) {
            long got = file_.read(buffer_.get() + end_, kBlock - end_);
            if (got <= 0) {
                failed_ = got < 0;
                atEnd_ = true;
                break;
            }
            end_ += static_cast<std::size_t>(got);
        }
    }

    InputFile& file_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool atEnd_ = false, failed_ = false;
};

} // namespace

std::size_t encodeLine(const unsigned char* bytes, std::size_t n, const Alphabet& alphabet, char* out) {
    const auto& pairs = alphabet.pairs();
    out[0] = alphabet.at(static_cast<unsigned>(n));
    char* p = out + 1;
    std::size_t whole = n / 3;
    for (std::size_t g = 0; g < whole; ++g, bytes += 3, p += 4) {
        unsigned v = (unsigned{bytes[0]} << 16) | (unsigned{bytes[1]} << 8) | bytes[2];
        if constexpr (std::endian::native == std::endian::little) {
            // Both halves of the group in one store (each pair holds its characters in memory order).
            std::uint32_t four = std::uint32_t{pairs[v >> 12]} | (std::uint32_t{pairs[v & 0xFFF]} << 16);
            std::memcpy(p, &four, 4);
        } else {
            std::memcpy(p, &pairs[v >> 12], 2);
            std::memcpy(p + 2, &pairs[v & 0xFFF], 2);
        }
    }
    if (std::size_t rest = n % 3) {
        // The missing bytes of the last group are written as zero; the length character says how
        // many of its bytes are real.
        unsigned v = (unsigned{bytes[0]} << 16) | (rest > 1 ? unsigned{bytes[1]} << 8 : 0u);
        std::memcpy(p, &pairs[v >> 12], 2);
        std::memcpy(p + 2, &pairs[v & 0xFFF], 2);
        p += 4;
    }
    return static_cast<std::size_t>(p - out);
}

std::int16_t encode(CodecInstance& instance) {
    const std::string inFile = instance.inFile();
    if (inFile.empty()) return ResultNoInFile;
    InputFile input;
    if (!input.open(inFile)) return ResultOpenFailed;

    const std::uint8_t type = instance.type();
    const Alphabet& alphabet = Alphabet::forEncoding(type);
    std::int16_t linesPerFile = instance.linesPerFile();
    const std::int64_t linesNeeded = (input.size() + static_cast<std::int64_t>(kBytesPerLine) - 1) /
                                     static_cast<std::int64_t>(kBytesPerLine);
    std::int64_t part = linesPerFile >= 1 && linesNeeded > linesPerFile ? 1 : 0;
    const std::optional<FileId> inputId = input.id();
    // An output never replaces the input, under whatever name it is reached.
    auto isInput = [&](const std::string& path) {
        if (!inputId || fileIdOf(path) != inputId) return false;
        instance.raiseMessage(MsgSameFile, path, nullptr);
        return true;
    };

    std::string name = makeOutputName(instance.outFile(), inFile, part, type);
    std::string reply;
    if (std::int16_t status = instance.raiseMessage(MsgEncodeFile, name, &reply)) return status;
    name = reply;
    const std::string first = name;
    // Each part is named from the one before it. Where the name ends in digits the numbers run into
    // them (LOG24 gives LOG21 ... LOG29, then LOG10, ..., LOG21 again), so a later part would replace
    // an earlier one or could not be found from the part before it. Such a split is refused before
    // anything is written. From the second part on, each must be the part the decoder looks for
    // next; the first may be any name a handler gave.
    auto refusedPartName = [&](const std::string& previous, const std::string& next, std::int64_t number) {
        if (next != first && (number < 3 || nextPartName(previous) == next)) return false;
        instance.raiseMessage(MsgPartNameRefused, next, nullptr);
        return true;
    };
    if (part == 1) {
        const std::int64_t parts = (linesNeeded + linesPerFile - 1) / linesPerFile;
        std::string previous = first;
        for (std::int64_t number = 2; number <= parts; ++number) {
            std::string next = makeOutputName(previous, inFile, number, type);
            if (refusedPartName(previous, next, number)) return ResultOpenFailed;
            previous = std::move(next);
        }
    }

    OutputFile out;
    if (isInput(name) || !out.create(name)) return ResultOpenFailed;
    PathParts inParts = PathParts::split(inFile);
    std::string begin = "begin 644 " + inParts.name + inParts.extension + "\r\n";
    out.write(begin.data(), begin.size());

    LineSource source(input);
    std::size_t n = 0;
    const unsigned char* bytes = source.next(n);
    std::int64_t count = 0;
    do {
        if (++count > linesPerFile && linesPerFile >= 1) {
            out.write("\r\n", 2);
            if (!out.commit()) return ResultOpenFailed;
            std::string next = makeOutputName(name, inFile, ++part, type);
            // Checked again: a handler may have changed LinesPerFile, and an input of unknown size
            // is split as it is read.
            if (refusedPartName(name, next, part)) return ResultOpenFailed;
            name = std::move(next);
            if (isInput(name) || !out.create(name)) return ResultOpenFailed;
            if (std::int16_t status = instance.raiseMessage(MsgEncodeFile, name, nullptr)) return status;
            linesPerFile = instance.linesPerFile();
            count = 1;
        }
        char* line = out.reserve(68);
        std::size_t length;
        if (n == kBytesPerLine && encodeFullLineSimd(bytes, alphabet, line + 1)) {
            line[0] = alphabet.at(kBytesPerLine);
            length = 61;
        } else {
            length = encodeLine(bytes, n, alphabet, line);
        }
        line[length] = '\r';
        line[length + 1] = '\n';
        out.commit(length + 2);
        bytes = source.next(n);
    } while (n > 0);
    // A read error is not the end of the file: the encoding would be short.
    if (source.failed()) return ResultOpenFailed;

    const char zero[3] = {alphabet.at(0), '\r', '\n'};
    out.write(zero, 3);
    out.write("end\r\n", 5);
    if (!out.commit()) return ResultOpenFailed;
    return ResultDone;
}

} // namespace linepak
