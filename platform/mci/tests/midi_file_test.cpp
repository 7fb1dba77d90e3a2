// Our MIDI length: tempo map, running status, several tracks, SMPTE time, RMID files, and files
// cut off part-way.
#include "mci/midi_file.h"

#include <gtest/gtest.h>

#include "media_files.h"

namespace mci {
namespace {

using testing::MidiFile;

std::vector<std::uint8_t> Track(std::vector<std::uint8_t> events) {
    std::vector<std::uint8_t> t = {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(events.size())};
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

std::vector<std::uint8_t> Header(int format, int tracks, std::uint16_t division) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(format), 0, static_cast<std::uint8_t>(tracks),
            static_cast<std::uint8_t>(division >> 8), static_cast<std::uint8_t>(division)};
}

struct LengthCase {
    const char* what;
    std::vector<std::uint8_t> file;
    std::int64_t ms; // -1: not a MIDI file
};

TEST(MidiSummary, LengthFromTheTempoMap) {
    // Format 1: the tempo track doubles the tempo after one quarter; the note track runs 4
    // quarters (0x0F00 ticks at 960 a quarter) in running status.
    std::vector<std::uint8_t> format1 = Header(1, 2, 960);
    const auto tempo = Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,      // 500,000 us a quarter
                              0x87, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, // after 960 ticks: 250,000
                              0x00, 0xFF, 0x2F, 0x00});
    const auto notes = Track({0x00, 0x90, 60, 100, 0x9E, 0x00, 60, 0, // note off by velocity 0 in running status
                              0x00, 0xFF, 0x2F, 0x00});
    format1.insert(format1.end(), tempo.begin(), tempo.end());
    format1.insert(format1.end(), notes.begin(), notes.end());

    std::vector<std::uint8_t> smpte = Header(0, 1, static_cast<std::uint16_t>((0xE7 << 8) | 40)); // 25 fps, 40 ticks a frame
    const auto smpteTrack = Track({0x00, 0x90, 60, 100, 0x87, 0x68, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}); // 1000 ticks
    smpte.insert(smpte.end(), smpteTrack.begin(), smpteTrack.end());

    std::vector<std::uint8_t> rmid = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', 0, 0, 0, 0};
    const std::vector<std::uint8_t> inner = MidiFile(3, 480);
    rmid[16] = static_cast<std::uint8_t>(inner.size());
    rmid[17] = static_cast<std::uint8_t>(inner.size() >> 8);
    rmid.insert(rmid.end(), inner.begin(), inner.end());

    std::vector<std::uint8_t> cut = MidiFile(10, 480);
    cut.resize(cut.size() - 12); // the last note's off event and the end of track are gone

    // The slowest tempo, one tick a quarter, and three of the longest delta times: centuries, more
    // than nanoseconds can count.
    std::vector<std::uint8_t> endless = Header(0, 1, 1);
    const auto endlessTrack = Track({0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100,
                                     0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0,
                                     0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100,
                                     0x00, 0xFF, 0x2F, 0x00});
    endless.insert(endless.end(), endlessTrack.begin(), endlessTrack.end());

    const std::vector<LengthCase> cases = {
        {"three half-second notes", MidiFile(3, 480), 1500},
        {"slower tempo", MidiFile(2, 480, 1'000'000), 2000},
        {"tempo change in the first track applies to the second", format1, 500 + 3 * 250},
        {"SMPTE division", smpte, 1000},
        {"RMID file", rmid, 1500},
        {"cut off part-way", cut, 4500},
        {"no header", {'M', 'T', 'r', 'k'}, -1},
        {"division 0", Header(0, 1, 0), -1},
        {"a length past what nanoseconds count", endless, -1},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto summary = ReadMidiSummary(c.file);
        if (c.ms < 0) {
            EXPECT_FALSE(summary);
            continue;
        }
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->durationNs / 1'000'000, c.ms);
    }
}

} // namespace
} // namespace mci
