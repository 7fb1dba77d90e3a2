#include "mci/midi_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace mci {

namespace {

// The longest length a summary counts, in nanoseconds: about 292 years, what an int64 holds.
constexpr long double kLongestNs = 9.2e18L;

std::uint32_t be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) | (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

struct TempoChange {
    std::int64_t tick;
    std::int64_t usPerQuarter;
};

class Cursor {
public:
    Cursor(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
    bool done() const { return p_ >= end_; }
    bool Byte(std::uint8_t& b) {
        if (p_ >= end_) return false;
        b = *p_++;
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool Vlq(std::int64_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!Byte(b)) return false;
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool Skip(std::int64_t n) {
        if (n < 0 || n > end_ - p_) return false;
        p_ += n;
        return true;
    }
    const std::uint8_t* at() const { return p_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Walks one track; returns the time of its last whole event and adds its tempo changes.
std::int64_t WalkTrack(Cursor c, std::vector<TempoChange>& tempi) {
    std::int64_t tick = 0, last = 0;
    std::uint8_t running = 0;
    while (!c.done()) {
        std::int64_t delta;
        if (!c.Vlq(delta)) break;
        std::uint8_t status;
        if (!c.Byte(status)) break;
        const std::int64_t at = tick + delta;
        if (status == 0xFF) {
            std::uint8_t type;
            std::int64_t len;
            if (!c.Byte(type) || !c.Vlq(len)) break;
            const std::uint8_t* data = c.at();
            if (!c.Skip(len)) break;
            if (type == 0x51 && len == 3) tempi.push_back({at, (static_cast<std::int64_t>(data[0]) << 16) | (data[1] << 8) | data[2]});
            tick = last = at;
            if (type == 0x2F) break; // end of track
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            std::int64_t len;
            if (!c.Vlq(len) || !c.Skip(len)) break;
            tick = last = at;
            continue;
        }
        int dataBytes;
        if (status & 0x80) {
            running = status;
            dataBytes = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
            if (status >= 0xF0) break; // system common messages do not belong in a file
        } else {
            // Running status: this byte is the first data byte of the running message.
            if (running == 0) break;
            dataBytes = ((running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0) ? 0 : 1;
        }
        if (!c.Skip(dataBytes)) break;
        tick = last = at;
    }
    return last;
}

} // namespace

std::optional<MidiSummary> ReadMidiSummary(std::span<const std::uint8_t> file) {
    const std::uint8_t* p = file.data();
    std::size_t n = file.size();
    // A RIFF RMID file carries the MIDI file in its "data" chunk.
    if (n >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "RMID", 4) == 0) {
        std::size_t at = 12;
        bool found = false;
        while (at + 8 <= n) {
            const std::uint32_t size = static_cast<std::uint32_t>(p[at + 4] | (p[at + 5] << 8) | (p[at + 6] << 16)) | (static_cast<std::uint32_t>(p[at + 7]) << 24);
            if (std::memcmp(p + at, "data", 4) == 0) {
                p += at + 8;
                n = std::min<std::size_t>(size, n - at - 8);
                found = true;
                break;
            }
            at += 8 + static_cast<std::size_t>(size) + (size & 1);
        }
        if (!found) return std::nullopt;
    }
    if (n < 14 || std::memcmp(p, "MThd", 4) != 0) return std::nullopt;
    const std::uint32_t headerSize = be32(p + 4);
    if (headerSize < 6 || headerSize > n - 8) return std::nullopt;
    MidiSummary summary;
    summary.format = be16(p + 8);
    const int declaredTracks = be16(p + 10);
    const std::uint16_t division = be16(p + 12);
    if (division == 0) return std::nullopt;

    std::vector<TempoChange> tempi;
    std::size_t at = 8 + headerSize;
    while (at + 8 <= n && summary.tracks < declaredTracks) {
        const std::uint32_t size = be32(p + at + 4);
        const std::size_t body = at + 8;
        const std::size_t len = std::min<std::size_t>(size, n - body);
        if (std::memcmp(p + at, "MTrk", 4) == 0) {
            ++summary.tracks;
            summary.ticks = std::max(summary.ticks, WalkTrack(Cursor(p + body, len), tempi));
        }
        if (size > n - body) break;
        at = body + size;
    }

    if (division & 0x8000) {
        // SMPTE time: frames per second (negative in the high byte) times ticks per frame.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return std::nullopt;
        const std::int64_t perSecond = static_cast<std::int64_t>(fps) * perFrame;
        const long double smpteNs = static_cast<long double>(summary.ticks) * 1'000'000'000 / perSecond;
        // A length past what nanoseconds can count (centuries) is no file we play.
        if (!(smpteNs < kLongestNs)) return std::nullopt;
        summary.durationNs = summary.ticks / perSecond * 1'000'000'000 + summary.ticks % perSecond * 1'000'000'000 / perSecond;
        return summary;
    }
    // Ticks per quarter note, at 500,000 us a quarter until the tempo map says otherwise. A tempo
    // change in any track applies to all of them.
    std::stable_sort(tempi.begin(), tempi.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::int64_t tick = 0, tempo = 500'000;
    long double ns = 0;
    for (const TempoChange& t : tempi) {
        if (t.tick >= summary.ticks) break;
        ns += static_cast<long double>(t.tick - tick) * tempo * 1000 / division;
        tick = t.tick;
        tempo = t.usPerQuarter;
    }
    ns += static_cast<long double>(summary.ticks - tick) * tempo * 1000 / division;
    if (!(ns < kLongestNs)) return std::nullopt;
    summary.durationNs = static_cast<std::int64_t>(ns);
    return summary;
}

std::optional<MidiSummary> ReadMidiSummary(const std::filesystem::path& path) {
    // MIDI files are small; anything past this is not one we play.
    constexpr std::uintmax_t kLargest = 64u << 20;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargest) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadMidiSummary(data);
}

} // namespace mci
