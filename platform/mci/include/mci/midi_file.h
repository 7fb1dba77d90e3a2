// Our reader of standard MIDI files (and RIFF RMID files around one): how long the music plays,
// from the tracks' event times and the tempo map, without synthesizing a note.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace mci {

struct MidiSummary {
    int format = 0;           // 0, 1 or 2
    int tracks = 0;           // track chunks found
    std::int64_t ticks = 0;   // the last event's time in ticks, over all tracks
    std::int64_t durationNs = 0;
};

// Nothing when the data is not a MIDI file (no header chunk, or a division of 0). A track cut off
// or broken part-way counts up to its last whole event.
std::optional<MidiSummary> ReadMidiSummary(std::span<const std::uint8_t> file);
std::optional<MidiSummary> ReadMidiSummary(const std::filesystem::path& file);

} // namespace mci
