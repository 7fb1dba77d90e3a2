// Our wave reader: lengths from the header alone, the formats it reads and those it leaves to
// the backend, damaged and cut-off files, and IMA ADPCM decoded as sox decodes it.
#include "mci/wave_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "media_files.h"

namespace mci {
namespace {

using testing::PcmWave;
using testing::ScratchDir;

struct HeaderCase {
    const char* what;
    std::vector<std::uint8_t> file;
    WaveProbe probe;
    std::int64_t frames;
};

TEST(WaveHeader, ProbesAndCountsFramesFromTheHeader) {
    std::vector<std::uint8_t> mulaw = PcmWave(1, 8000, 8, 100);
    mulaw[20] = 7; // the format tag of mu-law
    std::vector<std::uint8_t> noData = PcmWave(1, 8000, 8, 0);
    std::memcpy(noData.data() + 36, "junk", 4);
    std::vector<std::uint8_t> badAlign = PcmWave(2, 8000, 16, 100);
    badAlign[32] = 3; // three bytes a frame for two 16-bit samples
    std::vector<std::uint8_t> listFirst = PcmWave(1, 8000, 16, 200);
    // A LIST chunk of odd size (with its pad byte) before the data.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    listFirst.insert(listFirst.begin() + 36, list.begin(), list.end());

    const std::vector<HeaderCase> cases = {
        {"16-bit stereo", PcmWave(2, 22050, 16, 4 * 22050), WaveProbe::Ours, 22050},
        {"8-bit mono, odd byte count with its pad byte", PcmWave(1, 8000, 8, 12001), WaveProbe::Ours, 12001},
        {"16-bit mono, odd byte count: the half frame is dropped", PcmWave(1, 8000, 16, 2001), WaveProbe::Ours, 1000},
        {"declared size past the end of the file", PcmWave(1, 8000, 8, 500, 100000), WaveProbe::Ours, 500},
        {"declared size of 0xFFFFFFFF (never filled in)", PcmWave(1, 8000, 8, 300, 0xFFFFFFFFLL), WaveProbe::Ours, 300},
        {"24-bit", PcmWave(1, 48000, 24, 3 * 4800), WaveProbe::Ours, 4800},
        {"a chunk before the data", listFirst, WaveProbe::Ours, 100},
        {"mu-law is left to the backend", mulaw, WaveProbe::OtherFormat, 0},
        {"no data chunk", noData, WaveProbe::Damaged, 0},
        {"block size that does not fit the samples", badAlign, WaveProbe::OtherFormat, 0},
        {"not RIFF", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'}, WaveProbe::NotWave, 0},
        {"empty", {}, WaveProbe::NotWave, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveHeader header = ParseWaveHeader(c.file);
        EXPECT_EQ(header.probe, c.probe);
        if (c.probe == WaveProbe::Ours) {
            EXPECT_EQ(header.format.frames, c.frames);
        }
    }
}

TEST(WaveHeader, LengthOfALongFileComesFromAFewSmallReads) {
    // A header that claims an hour of CD audio in a file of which only the header is read.
    std::vector<std::uint8_t> head = PcmWave(2, 44100, 16, 0);
    const std::uint32_t bytes = 3600u * 44100u * 4u;
    std::memcpy(head.data() + 40, &bytes, 4);
    std::int64_t readBytes = 0;
    const WaveHeader header = ParseWaveHeader(
        [&](std::int64_t offset, std::span<std::uint8_t> buffer) -> std::size_t {
            readBytes += static_cast<std::int64_t>(buffer.size());
            if (offset >= static_cast<std::int64_t>(head.size())) return 0;
            const std::size_t n = std::min(buffer.size(), head.size() - static_cast<std::size_t>(offset));
            std::memcpy(buffer.data(), head.data() + offset, n);
            return n;
        },
        44 + std::int64_t{bytes});
    ASSERT_EQ(header.probe, WaveProbe::Ours);
    EXPECT_EQ(header.format.durationNs(), 3600LL * 1'000'000'000);
    EXPECT_LT(readBytes, 100);
}

TEST(WaveDecoder, PcmFramesFromAnyFrameOn) {
    ScratchDir dir;
    testing::Write(dir.path() / "odd.wav", PcmWave(1, 8000, 8, 12001));
    auto reader = WaveFileReader::Open(dir.path() / "odd.wav");
    ASSERT_TRUE(reader);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(reader->Read(11990, 100, out), 11);
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(out[10], static_cast<std::uint8_t>(12000 * 7)); // the last real sample, not the pad byte
    EXPECT_EQ(reader->Read(12001, 10, out), 0);
}

std::vector<std::uint8_t> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WaveDecoder, ImaAdpcmDecodesAsSoxDoes) {
    ScratchDir dir;
    for (const char* channels : {"1", "2"}) {
        SCOPED_TRACE(std::string("channels ") + channels);
        const std::string ima = dir / "ima.wav", pcm = dir / "pcm.raw";
        testing::Sox(ima, {"-r", "11025", "-c", channels, "-e", "ima-adpcm"}, "1.3");
        ASSERT_TRUE(testing::Run({"sox", ima, "-t", "raw", "-e", "signed", "-b", "16", pcm}));
        const std::vector<std::uint8_t> expected = ReadAll(pcm);

        // The fact chunk's count: the 1.3 s that were recorded. sox decodes the last block to its
        // end, padding included, so its output is a little longer.
        const WaveHeader header = ReadWaveHeader(ima);
        ASSERT_EQ(header.probe, WaveProbe::Ours);
        EXPECT_EQ(header.format.encoding, WaveEncoding::ImaAdpcm);
        EXPECT_EQ(header.format.frames, 14332); // 1.3 * 11025, cut
        EXPECT_EQ(header.format.durationNs() / 1'000'000, 1299);
        const std::size_t frameBytes = 2 * std::stoul(channels);
        ASSERT_GE(expected.size(), 14332 * frameBytes);
        ASSERT_LT(expected.size(), (14332 + static_cast<std::size_t>(header.format.framesPerBlock)) * frameBytes);

        auto reader = WaveFileReader::Open(ima);
        ASSERT_TRUE(reader);
        std::vector<std::uint8_t> all, part;
        for (std::int64_t at = 0; reader->Read(at, 777, part) > 0; at += 777) all.insert(all.end(), part.begin(), part.end());
        ASSERT_EQ(all.size(), 14332 * frameBytes);
        EXPECT_TRUE(std::equal(all.begin(), all.end(), expected.begin()));
        // From the middle of a block on, as a seek asks.
        ASSERT_EQ(reader->Read(5000, 10, part), 10);
        EXPECT_TRUE(std::equal(part.begin(), part.end(), expected.begin() + static_cast<std::ptrdiff_t>(5000 * frameBytes)));
    }
}

} // namespace
} // namespace mci
