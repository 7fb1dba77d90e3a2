/*
 * Reads RIFF/WAVE audio in two stages: a walk over the file's chunks fills in a format
 * description, and a decoder then turns any requested range of frames into raw samples. The walk
 * gets its bytes through a read-at callback, so the same code serves memory and files. The data
 * offset, block size and frame count it finds drive the decoder, which passes PCM and float bytes
 * through unchanged and expands IMA ADPCM to 16 bits. The file reader owns an open file and feeds
 * it to the decoder, and it exists only for headers that were accepted.
 */
#include "mci/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace mci {

namespace {

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before the shift, because a top byte of 0x80 or more shifted by
// 24 as an int would run into the sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatImaAdpcm = 0x11;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// This also sizes the state array in DecodeImaBlock; the check in TakeFormat is what keeps channel
// indexes inside it.
constexpr int kMaxChannels = 16;
// With this bound the remainder product in durationNs stays below 10^15, well inside 64 bits.
constexpr std::int64_t kMaxRate = 1'000'000;

constexpr std::array<int, 89> kImaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> kImaIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaChannel {
    int predictor = 0;
    int index = 0;

    // Builds the difference from fractions of the step with shifts, each rounded down on its own,
    // and bit 3 gives the sign. From predictor 0 and index 0 (step 7), nibble 7 gives 0 + 1 + 3 +
    // 7 = 11 and moves the index to 8; nibble 15 gives -11. The step is read before the index
    // moves, so a nibble affects the step size only from the next sample on.
    std::int16_t Next(int nibble) {
        const int step = kImaSteps[static_cast<std::size_t>(index)];
        int diff = step >> 3;
        if (nibble & 1) diff += step >> 2;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 4) diff += step;
        predictor += (nibble & 8) ? -diff : diff;
        // Saturates instead of wrapping, and the clamped value is what the next sample builds on.
        predictor = std::clamp(predictor, -32768, 32767);
        index = std::clamp(index + kImaIndexSteps[static_cast<std::size_t>(nibble)], 0, 88);
        return static_cast<std::int16_t>(predictor);
    }
};

// The format chunk's contents, checked; false when we do not read this format.
bool TakeFormat(const std::uint8_t* fmt, std::size_t size, WaveFormat& format) {
    if (size < 16) return false;
    std::uint16_t tag = le16(fmt);
    format.channels = le16(fmt + 2);
    format.rate = le32(fmt + 4);
    format.blockAlign = le16(fmt + 12);
    format.bitsPerSample = le16(fmt + 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID begins with the format tag it stands for.
        if (size < 40) return false;
        tag = le16(fmt + 24);
    }
    // Rejecting zero channels and rates here keeps later divisions by them defined. Together with
    // the block size checks below, it also means an accepted format never has a blockAlign of
    // zero.
    if (format.channels < 1 || format.channels > kMaxChannels || format.rate < 1 || format.rate > kMaxRate) return false;
    switch (tag) {
    case kFormatPcm:
        format.encoding = WaveEncoding::Pcm;
        if (format.bitsPerSample != 8 && format.bitsPerSample != 16 && format.bitsPerSample != 24 && format.bitsPerSample != 32) return false;
        break;
    case kFormatFloat:
        format.encoding = WaveEncoding::Float;
        if (format.bitsPerSample != 32 && format.bitsPerSample != 64) return false;
        break;
    case kFormatImaAdpcm: {
        format.encoding = WaveEncoding::ImaAdpcm;
        if (format.bitsPerSample != 4) return false;
        // Each channel's block holds a 4-byte header and then whole 4-byte groups of 8 samples.
        const int perChannelHeader = 4 * format.channels;
        if (format.blockAlign <= perChannelHeader || (format.blockAlign - perChannelHeader) % perChannelHeader != 0) return false;
        // Two samples per byte, plus the one in the header. Mono with 256-byte blocks gives 252 *
        // 2 / 1 + 1 = 505 frames; stereo with 512 gives 504 * 2 / 2 + 1 = 505.
        format.framesPerBlock = (format.blockAlign - perChannelHeader) * 2 / format.channels + 1;
        return true;
    }
    default:
        return false;
    }
    // Integer and float frames: whole samples of the stated width.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) return false;
    // Here blockAlign is exactly the size of one frame, so a frame number times blockAlign is a
    // byte offset, which Decode relies on.
    format.framesPerBlock = 1;
    return true;
}

} // namespace

int WaveFormat::outputBytesPerSample() const {
    switch (encoding) {
    case WaveEncoding::ImaAdpcm: return 2;
    default: return bitsPerSample / 8;
    }
}

// The name has to agree with outputBytesPerSample and with the bytes Decode writes. The last case
// stands for 32 bits, as TakeFormat lets through only 8, 16, 24 and 32 for PCM.
const char* WaveFormat::outputFormatName() const {
    if (encoding == WaveEncoding::ImaAdpcm) return "S16LE";
    if (encoding == WaveEncoding::Float) return bitsPerSample == 32 ? "F32LE" : "F64LE";
    switch (bitsPerSample) {
    case 8: return "U8";
    case 16: return "S16LE";
    case 24: return "S24LE";
    default: return "S32LE";
    }
}

// Whole seconds and the remainder are scaled separately. For 66150 frames at 44100 that is 1 *
// 10^9 plus 22050 * 10^9 / 44100, or 1.5 * 10^9.
std::int64_t WaveFormat::durationNs() const {
    if (rate <= 0) return 0;
    // frames * 1e9 / rate without overflow for any 64-bit frame count of a real file.
    return frames / rate * 1'000'000'000 + (frames % rate) * 1'000'000'000 / rate;
}

// The probe value tells the caller how far the walk got: it stays at its default without the
// RIFF/WAVE signature, and the format and frame count are filled in only together with Ours.
WaveHeader ParseWaveHeader(const ReadAt& read, std::int64_t fileSize) {
    WaveHeader header;
    std::array<std::uint8_t, 12> riff{};
    if (fileSize < 12 || read(0, riff) < riff.size()) return header;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return header;

    // From here on the file claims to be a wave, so every early way out reports damage unless the
    // format chunk was readable but of a kind not handled.
    header.probe = WaveProbe::Damaged;
    WaveFormat format;
    bool haveFormat = false, knownFormat = false, haveData = false;
    std::optional<std::int64_t> factFrames;
    std::int64_t at = 12;
    // A damaged file may claim any chunk sizes; each step moves forward, so the walk ends.
    while (at + 8 <= fileSize) {
        std::array<std::uint8_t, 8> chunk{};
        if (read(at, chunk) < chunk.size()) break;
        // Held in 64 bits, so adding a claimed size near 4 GiB to the position cannot wrap around
        // and send the walk backwards.
        const std::int64_t size = le32(chunk.data() + 4);
        const std::int64_t body = at + 8;
        // The first usable format chunk wins. One with fewer than 16 readable bytes leaves
        // haveFormat false, so a later one still gets its chance.
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && !haveFormat) {
            std::array<std::uint8_t, 40> fmt{};
            const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(size, static_cast<std::int64_t>(fmt.size())));
            const std::size_t got = read(body, std::span(fmt.data(), want));
            haveFormat = got >= 16;
            // Passes the bytes really read, not the claimed size, so TakeFormat never judges the
            // zero filling as file content.
            knownFormat = haveFormat && TakeFormat(fmt.data(), got, format);
            if (haveFormat && !knownFormat) {
                header.probe = WaveProbe::OtherFormat;
                return header;
            }
        } else if (std::memcmp(chunk.data(), "fact", 4) == 0 && size >= 4) {
            std::array<std::uint8_t, 4> fact{};
            if (read(body, fact) == fact.size()) factFrames = le32(fact.data());
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // The walk stops here, so format and fact chunks count only when they come before the
            // data.
            haveData = true;
            format.dataOffset = body;
            // A size past the end of the file (a cut-off recording, or a writer that never came
            // back to fill it in) means the data that is there.
            format.dataBytes = std::min(size, fileSize - body);
            break;
        }
        // A chunk at 12 with size 5 has its body at 20, and the next chunk starts at 20 + 5 + 1 =
        // 26.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFormat || !knownFormat || !haveData) return header;

    if (format.encoding == WaveEncoding::ImaAdpcm) {
        // Example for mono, 256-byte blocks of 505 frames and 600 data bytes: two full blocks give
        // 1010, and the remaining 88 bytes give 1 + 84 / 4 * 8 = 169, so 1179 frames. A fact count
        // above that is ignored, since there is no data behind it.
        const std::int64_t blocks = format.dataBytes / format.blockAlign;
        const std::int64_t rest = format.dataBytes % format.blockAlign;
        std::int64_t frames = blocks * format.framesPerBlock;
        // A short last block still holds its header sample and the whole groups after it.
        const int perChannelHeader = 4 * format.channels;
        if (rest >= perChannelHeader) frames += 1 + (rest - perChannelHeader) / perChannelHeader * 8;
        // The fact chunk says how many of the decoded frames are real (the last block is padded).
        if (factFrames && *factFrames <= frames) frames = *factFrames;
        format.frames = frames;
    } else {
        // An odd byte count (8-bit mono with its pad byte, or a cut-off file) leaves a partial
        // frame at the end, which is not played.
        format.frames = format.dataBytes / format.blockAlign;
    }
    header.probe = WaveProbe::Ours;
    header.format = format;
    return header;
}

WaveHeader ParseWaveHeader(std::span<const std::uint8_t> file) {
    return ParseWaveHeader(
        [file](std::int64_t offset, std::span<std::uint8_t> buffer) -> std::size_t {
            // The negative test comes first so that the unsigned comparison is meaningful, and
            // passing both means the subtraction below cannot underflow.
            if (offset < 0 || static_cast<std::uint64_t>(offset) >= file.size()) return 0;
            const std::size_t n = std::min(buffer.size(), file.size() - static_cast<std::size_t>(offset));
            std::memcpy(buffer.data(), file.data() + offset, n);
            return n;
        },
        static_cast<std::int64_t>(file.size()));
}

namespace {

// Seeks before every read, so callers need not care where the last one left the file. A failed
// seek looks like an empty read, and a short count is passed on for the caller to handle.
std::size_t ReadFileAt(std::FILE* file, std::int64_t offset, std::span<std::uint8_t> buffer) {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
    return std::fread(buffer.data(), 1, buffer.size(), file);
}

} // namespace

WaveHeader ReadWaveHeader(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    WaveHeader header;
    if (fseeko(file, 0, SEEK_END) == 0) {
        // If ftello fails its -1 is below the 12-byte minimum, and the parser returns the default
        // header without reading.
        const std::int64_t size = ftello(file);
        header = ParseWaveHeader([file](std::int64_t offset, std::span<std::uint8_t> buffer) { return ReadFileAt(file, offset, buffer); }, size);
    }
    std::fclose(file);
    return header;
}

// Decodes one block into interleaved samples and returns the frames written, or 0 if the channel
// headers are incomplete. The output must have room for framesPerBlock * channels samples, and
// channels must not exceed kMaxChannels.
int WaveDecoder::DecodeImaBlock(std::span<const std::uint8_t> block, int channels, int framesPerBlock, std::int16_t* out) {
    const std::size_t headerBytes = 4 * static_cast<std::size_t>(channels);
    if (channels < 1 || block.size() < headerBytes) return 0;
    std::array<ImaChannel, kMaxChannels> state{};
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* h = block.data() + 4 * c;
        state[static_cast<std::size_t>(c)].predictor = static_cast<std::int16_t>(le16(h));
        // The index is a raw file byte, so without the cap a damaged block could index past the
        // step table.
        state[static_cast<std::size_t>(c)].index = std::min<int>(h[2], 88);
        // The header's predictor is itself the first frame of the block, which is why the frame
        // count starts at 1.
        out[c] = static_cast<std::int16_t>(state[static_cast<std::size_t>(c)].predictor);
    }
    // After the headers come groups of 4 bytes (8 samples) per channel, channel after channel.
    const std::size_t groups = (block.size() - headerBytes) / headerBytes;
    int frames = 1;
    // The second condition keeps the writes within framesPerBlock even if the block holds more
    // groups.
    for (std::size_t g = 0; g < groups && frames + 8 <= framesPerBlock; ++g) {
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = block.data() + headerBytes + g * headerBytes + 4 * static_cast<std::size_t>(c);
            for (int i = 0; i < 8; ++i) {
                // The low half of each byte comes first: samples 0 and 1 are the low and high
                // halves of byte 0, and sample 7 is the high half of byte 3.
                const int nibble = (p[i / 2] >> ((i & 1) * 4)) & 0x0F;
                out[(frames + i) * channels + c] = state[static_cast<std::size_t>(c)].Next(nibble);
            }
        }
        frames += 8;
    }
    return frames;
}

// Returns the number of frames delivered, which may be fewer than asked for, and leaves exactly
// that many in the output. A range starting outside the audio gives 0 and an empty buffer.
std::int64_t WaveDecoder::Decode(const ReadAt& read, std::int64_t first, std::int64_t count, std::vector<std::uint8_t>& out) {
    out.clear();
    const WaveFormat& f = format_;
    if (first < 0 || count <= 0 || first >= f.frames) return 0;
    // Subtracting, rather than adding first and count, avoids overflow for a huge count.
    count = std::min(count, f.frames - first);
    const std::size_t outFrameBytes = static_cast<std::size_t>(f.outputBytesPerSample() * f.channels);

    if (f.encoding != WaveEncoding::ImaAdpcm) {
        out.resize(static_cast<std::size_t>(count) * outFrameBytes);
        const std::size_t got = read(f.dataOffset + first * f.blockAlign, out);
        // A short read may end inside a frame, so the tail is cut: 10 bytes of 4-byte frames
        // become 2 frames and 8 bytes.
        const std::int64_t frames = static_cast<std::int64_t>(got / outFrameBytes);
        out.resize(static_cast<std::size_t>(frames) * outFrameBytes);
        return frames;
    }

    // ADPCM: decode the blocks that hold the range and keep the wanted frames.
    blockSamples_.resize(static_cast<std::size_t>(f.framesPerBlock * f.channels));
    raw_.resize(static_cast<std::size_t>(f.blockAlign));
    out.reserve(static_cast<std::size_t>(count) * outFrameBytes);
    std::int64_t frame = first;
    const std::int64_t end = first + count;
    while (frame < end) {
        // With 505 frames per block, frame 600 lies in block 1 at position 95, so up to 410 frames
        // come from it before the loop goes on to block 2. Each block is decoded from its start,
        // because samples depend on those before them.
        const std::int64_t block = frame / f.framesPerBlock;
        const std::int64_t blockStart = f.dataOffset + block * f.blockAlign;
        // The last block may be cut short; bytes after the data chunk must not be decoded as
        // sound.
        const std::int64_t available = std::min<std::int64_t>(f.blockAlign, f.dataOffset + f.dataBytes - blockStart);
        if (available <= 0) break;
        const std::size_t got = read(blockStart, std::span(raw_.data(), static_cast<std::size_t>(available)));
        const int frames = DecodeImaBlock(std::span(raw_.data(), got), f.channels, f.framesPerBlock, blockSamples_.data());
        const std::int64_t inBlock = frame - block * f.framesPerBlock;
        // Covers a failed or short read too. Without this exit, frame would not advance and the
        // loop would not end.
        if (inBlock >= frames) break;
        const std::int64_t take = std::min<std::int64_t>(frames - inBlock, end - frame);
        const auto* from = reinterpret_cast<const std::uint8_t*>(blockSamples_.data() + inBlock * f.channels);
        // The samples are little-endian on the hosts we run on, as the output format says.
        out.insert(out.end(), from, from + take * static_cast<std::int64_t>(outFrameBytes));
        frame += take;
    }
    return frame - first;
}

std::optional<WaveFileReader> WaveFileReader::Open(const std::filesystem::path& path) {
    const WaveHeader header = ReadWaveHeader(path);
    if (header.probe != WaveProbe::Ours) return std::nullopt;
    // ReadWaveHeader has closed its own handle, so the file is opened again here, and the reader
    // takes ownership of this one.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    return WaveFileReader(file, header.format);
}

// Taking the handle and leaving null behind keeps the two destructors from closing the same file.
// The decoder is built anew from the format.
WaveFileReader::WaveFileReader(WaveFileReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), format_(other.format_), decoder_(other.format_) {}

WaveFileReader& WaveFileReader::operator=(WaveFileReader&& other) noexcept {
    // Without this test, assigning a reader to itself would close the file it is about to keep.
    if (this != &other) {
        if (file_ != nullptr) std::fclose(file_);
        file_ = std::exchange(other.file_, nullptr);
        format_ = other.format_;
        decoder_ = WaveDecoder(format_);
    }
    return *this;
}

WaveFileReader::~WaveFileReader() {
    if (file_ != nullptr) std::fclose(file_);
}

// Moves the file position and reuses the decoder's scratch buffers, so calls on one reader must
// not run at the same time.
std::int64_t WaveFileReader::Read(std::int64_t first, std::int64_t count, std::vector<std::uint8_t>& out) {
    std::FILE* file = file_;
    return decoder_.Decode([file](std::int64_t offset, std::span<std::uint8_t> buffer) { return ReadFileAt(file, offset, buffer); }, first, count, out);
}

} // namespace mci
