// The MIDI length reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mci/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto summary = mci::ReadMidiSummary(std::span<const std::uint8_t>(data, size));
    if (summary && (summary->ticks < 0 || summary->durationNs < 0)) std::abort();
    return 0;
}
