// Our reader of RIFF wave files: the header (format, where the samples lie, how many there are)
// and the samples themselves, decoded to interleaved PCM, from any frame on. The media layer plays
// the formats it knows through it (PCM of 8 to 32 bits, float, IMA ADPCM); their length comes from
// the header alone, never from a decode.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mci {

enum class WaveEncoding {
    Pcm,      // integer samples: 8 bits unsigned, 16, 24 or 32 bits signed, little-endian
    Float,    // IEEE float samples of 32 or 64 bits
    ImaAdpcm, // 4-bit IMA ADPCM in blocks, decoded to 16-bit samples
};

struct WaveFormat {
    WaveEncoding encoding = WaveEncoding::Pcm;
    int channels = 0;
    std::int64_t rate = 0;            // frames per second
    int bitsPerSample = 0;            // of the stored samples (4 for IMA ADPCM)
    int blockAlign = 0;               // bytes per frame, or per ADPCM block
    int framesPerBlock = 1;           // 1, or the frames an ADPCM block holds
    std::int64_t dataOffset = 0;      // where the sample data begins in the file
    std::int64_t dataBytes = 0;       // sample data present in the file (the declared size, cut at
                                      // the end of the file)
    std::int64_t frames = 0;          // frames that can be played

    // The decoded samples: bytes per sample and the sample format's name for a raw-audio caps
    // string ("U8", "S16LE", "S24LE", "S32LE", "F32LE", "F64LE").
    int outputBytesPerSample() const;
    const char* outputFormatName() const;
    // Length in nanoseconds.
    std::int64_t durationNs() const;
};

enum class WaveProbe {
    Ours,        // a wave file in a format we read
    OtherFormat, // a wave file in a format we do not read (left to the media backend)
    NotWave,     // no RIFF WAVE signature (another kind of file)
    Damaged,     // a RIFF WAVE file without a usable format or data chunk
};

struct WaveHeader {
    WaveProbe probe = WaveProbe::NotWave;
    WaveFormat format; // filled when probe is Ours
};

// Fills the buffer from the file at the offset and returns the bytes read (fewer at the end).
using ReadAt = std::function<std::size_t(std::int64_t offset, std::span<std::uint8_t> buffer)>;

// Reads the header of a file of `fileSize` bytes. Chunks are walked without reading their
// contents, so a long file costs only a few small reads.
WaveHeader ParseWaveHeader(const ReadAt& read, std::int64_t fileSize);
WaveHeader ParseWaveHeader(std::span<const std::uint8_t> file);
WaveHeader ReadWaveHeader(const std::filesystem::path& file);

// Decodes the frames [first, first + count) of `format` from data bytes read through the callback
// (offsets relative to the file) into `out`, as interleaved samples in the output format. Stops
// at the last playable frame; returns the frames decoded.
class WaveDecoder {
public:
    explicit WaveDecoder(const WaveFormat& format) : format_(format) {}
    std::int64_t Decode(const ReadAt& read, std::int64_t first, std::int64_t count, std::vector<std::uint8_t>& out);

    // Decodes one IMA ADPCM block (blockAlign bytes, or fewer for a short last block) into
    // framesPerBlock frames of 16-bit samples at most; returns the frames it holds.
    static int DecodeImaBlock(std::span<const std::uint8_t> block, int channels, int framesPerBlock, std::int16_t* out);

private:
    WaveFormat format_;
    std::vector<std::uint8_t> raw_;
    std::vector<std::int16_t> blockSamples_;
};

// Reads a wave file's frames from a file on disk.
class WaveFileReader {
public:
    // Nothing when the file cannot be opened or is not one of ours.
    static std::optional<WaveFileReader> Open(const std::filesystem::path& file);
    WaveFileReader(WaveFileReader&& other) noexcept;
    WaveFileReader& operator=(WaveFileReader&& other) noexcept;
    ~WaveFileReader();

    const WaveFormat& format() const { return format_; }
    std::int64_t Read(std::int64_t first, std::int64_t count, std::vector<std::uint8_t>& out);

private:
    WaveFileReader(std::FILE* file, const WaveFormat& format) : file_(file), format_(format), decoder_(format) {}
    std::FILE* file_ = nullptr;
    WaveFormat format_;
    WaveDecoder decoder_;
};

} // namespace mci
