// The wave header reader and the decoder behind it on any bytes: every frame the header promises
// decodes within the data, with the size the format says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "mci/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const mci::WaveHeader header = mci::ParseWaveHeader(file);
    if (header.probe != mci::WaveProbe::Ours) return 0;
    const mci::WaveFormat& f = header.format;
    if (f.dataOffset + f.dataBytes > static_cast<std::int64_t>(size) || f.frames < 0) std::abort();
    mci::WaveDecoder decoder(f);
    const mci::ReadAt read = [file](std::int64_t offset, std::span<std::uint8_t> buffer) -> std::size_t {
        if (offset < 0 || static_cast<std::size_t>(offset) >= file.size()) return 0;
        const std::size_t n = std::min(buffer.size(), file.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer.data(), file.data() + offset, n);
        return n;
    };
    std::vector<std::uint8_t> out;
    const std::size_t frameBytes = static_cast<std::size_t>(f.outputBytesPerSample() * f.channels);
    // The first frames, some from the middle, and the last.
    for (const std::int64_t first : {std::int64_t{0}, f.frames / 2, f.frames - 1}) {
        const std::int64_t got = decoder.Decode(read, first, 300, out);
        if (got < 0 || out.size() != static_cast<std::size_t>(got) * frameBytes) std::abort();
    }
    return 0;
}
