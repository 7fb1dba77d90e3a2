// Real playback in real time through real pipelines into fake outputs, on media made here: the
// length, the position moving with the clock, pause holding it, resume, stop, close and the
// "stopped" at the end of the stream, for every kind of file the Parts open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <thread>

#include "mci/errors.h"
#include "mci/session.h"
#include "mci/video_target.h"
#include "gstreamer_end.h"
#include "media_files.h"

namespace mci {
namespace {

using namespace std::chrono_literals;
using testing::ScratchDir;
using Clock = std::chrono::steady_clock;

[[maybe_unused]] ::testing::Environment* const kGStreamerEnd = ::testing::AddGlobalTestEnvironment(new testing::GStreamerEnd);

Options FakeOutput() {
    Options options;
    options.audioSink = "fakesink";
    return options;
}

std::int64_t Number(const std::string& reply) {
    EXPECT_FALSE(reply.empty());
    EXPECT_EQ(reply.find_first_not_of("0123456789"), std::string::npos) << reply;
    return reply.empty() ? -1 : std::stoll(reply);
}

std::int64_t Elapsed(Clock::time_point since) { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count(); }

// Waits until the device's mode is `mode`, for at most `limit`.
bool WaitForMode(Session& session, const std::string& alias, const std::string& mode, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (session.Command("status " + alias + " mode") == mode) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

struct Medium {
    const char* name;
    // Makes the file in the directory and returns the open command's file and type.
    std::function<void(const ScratchDir&)> make;
    const char* file;
    const char* type;
    // The length in milliseconds; -1: as gst-discoverer-1.0 reports it.
    std::int64_t lengthMs;
};

void PrintTo(const Medium& medium, std::ostream* out) { *out << medium.name; }

class Playback : public ::testing::TestWithParam<Medium> {};

TEST_P(Playback, PlaysInRealTimeAndStopsAtTheEnd) {
    const Medium& medium = GetParam();
    ScratchDir dir;
    medium.make(dir);
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = dir / medium.file;
    const std::int64_t lengthMs = medium.lengthMs >= 0 ? medium.lengthMs : testing::DiscovererMs(file);
    ASSERT_GT(lengthMs, 0);

    Session session(FakeOutput());
    ASSERT_EQ(session.Command("open " + file + " type " + medium.type + " alias clip"), "");
    EXPECT_EQ(session.Command("status clip mode"), "stopped");
    EXPECT_EQ(session.Command("status clip position"), "0");

    // The main window's start: play from 0, milliseconds, the length.
    const auto started = Clock::now();
    ASSERT_EQ(session.Command("play clip from 0"), "");
    EXPECT_EQ(session.Command("set clip time format ms"), "");
    EXPECT_EQ(Number(session.Command("status clip length")), lengthMs);
    EXPECT_EQ(session.Command("status clip mode"), "playing");

    // The position follows the clock: never ahead of the time since play, and moving.
    std::this_thread::sleep_for(400ms);
    const std::int64_t early = Number(session.Command("status clip position"));
    EXPECT_GT(early, 0);
    EXPECT_LE(early, Elapsed(started) + 50);

    ASSERT_EQ(session.Command("pause clip"), "");
    EXPECT_EQ(session.Command("status clip mode"), "paused");
    const std::int64_t paused = Number(session.Command("status clip position"));
    EXPECT_GE(paused, early);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Number(session.Command("status clip position")), paused);
    EXPECT_EQ(session.Command("status clip mode"), "paused");

    // The main window resumes with a play without "from".
    ASSERT_EQ(session.Command("play clip"), "");
    EXPECT_EQ(session.Command("status clip mode"), "playing");
    const auto resumed = Clock::now();
    std::this_thread::sleep_for(250ms);
    const std::int64_t later = Number(session.Command("status clip position"));
    EXPECT_GT(later, paused);
    EXPECT_LE(later - paused, Elapsed(resumed) + 50);

    // To the end, in about the time that is left.
    ASSERT_TRUE(WaitForMode(session, "clip", "stopped", std::chrono::milliseconds(lengthMs + 8000)));
    EXPECT_GE(Elapsed(started), lengthMs + 300 - 100); // the 300 ms of the pause, less rounding
    EXPECT_EQ(Number(session.Command("status clip position")), lengthMs);
    // At the end a play without "from" has nothing to play; "from 0" plays again.
    EXPECT_EQ(session.Command("play clip"), "");
    EXPECT_EQ(session.Command("status clip mode"), "stopped");
    ASSERT_EQ(session.Command("play clip from 0"), "");
    EXPECT_EQ(session.Command("status clip mode"), "playing");
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(session.Command("stop clip"), "");
    EXPECT_EQ(session.Command("status clip mode"), "stopped");
    const std::int64_t stopped = Number(session.Command("status clip position"));
    EXPECT_LT(stopped, lengthMs);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(Number(session.Command("status clip position")), stopped);

    EXPECT_EQ(session.Command("close clip"), "");
    EXPECT_FALSE(session.IsOpen("clip"));
    EXPECT_EQ(session.Command("status clip mode"), ErrorText(kInvalidDeviceName));
}

void SoxMedium(const ScratchDir& dir, const char* file, std::vector<std::string> format, const char* seconds) {
    testing::Sox(dir / file, format, seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Media, Playback,
    ::testing::Values(
        Medium{"Wave16Stereo", [](const ScratchDir& d) { SoxMedium(d, "tone.wav", {"-r", "22050", "-c", "2", "-b", "16"}, "1.5"); }, "tone.wav", "waveaudio", 1500},
        // 12,001 bytes of 8-bit samples: an odd data chunk with its pad byte.
        Medium{"Wave8BitOddLength", [](const ScratchDir& d) { SoxMedium(d, "odd.wav", {"-r", "8000", "-c", "1", "-b", "8", "-e", "unsigned"}, "1.500125"); },
               "odd.wav", "waveaudio", 1500},
        Medium{"WaveImaAdpcm", [](const ScratchDir& d) { SoxMedium(d, "ima.wav", {"-r", "11025", "-c", "1", "-e", "ima-adpcm"}, "1.5"); }, "ima.wav",
               "waveaudio", 1500},
        Medium{"Aiff", [](const ScratchDir& d) { SoxMedium(d, "tone.aif", {"-r", "22050", "-c", "1", "-b", "16"}, "1.5"); }, "tone.aif", "waveaudio", -1},
        Medium{"Midi", [](const ScratchDir& d) { testing::Write(d.path() / "tune.mid", testing::MidiFile(3, 480)); }, "tune.mid", "sequencer", 1500},
        Medium{"Rmi", [](const ScratchDir& d) { testing::Write(d.path() / "tune.rmi", testing::RmidFile(testing::MidiFile(2, 720))); }, "tune.rmi",
               "sequencer", 1500},
        Medium{"Avi", [](const ScratchDir& d) { testing::Movie(d / "clip.avi", 30, 20, "jpegenc", "avimux"); }, "clip.avi", "avivideo", 1500},
        Medium{"Mov", [](const ScratchDir& d) { testing::Movie(d / "clip.mov", 30, 20, "jpegenc", "qtmux"); }, "clip.mov", "avivideo", 1500},
        Medium{"Mpg", [](const ScratchDir& d) { testing::Movie(d / "clip.mpg", 40, 25, "mpeg2enc format=0", "mplex format=0", 176, 144); },
               "clip.mpg", "avivideo", -1}),
    [](const ::testing::TestParamInfo<Medium>& medium) { return std::string(medium.param.name); });

TEST(PlaybackLength, MidiLengthAgreesWithGStreamer) {
    ScratchDir dir;
    // A tempo of 400,000 us a quarter and notes of 300 ticks: 250 ms each.
    testing::Write(dir.path() / "tune.mid", testing::MidiFile(7, 300, 400000));
    Session session(FakeOutput());
    ASSERT_EQ(session.Command("open " + (dir / "tune.mid") + " type sequencer alias tune"), "");
    EXPECT_EQ(session.Command("status tune length"), "1750");
    EXPECT_EQ(testing::DiscovererMs(dir / "tune.mid"), 1750);
}

TEST(PlaybackLength, AdpcmLengthIsTheRealOneNotAGuessFromTheByteRate) {
    ScratchDir dir;
    testing::Sox(dir / "ima.wav", {"-r", "11025", "-c", "2", "-e", "ima-adpcm"}, "1.5");
    Session session(FakeOutput());
    ASSERT_EQ(session.Command("open " + (dir / "ima.wav") + " type waveaudio alias ima"), "");
    EXPECT_EQ(session.Command("status ima length"), "1500");
}

// Bytes this process has read so far (through read calls of any kind).
std::int64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

TEST(PlaybackLength, LengthOfAnHourLongWaveReadsOnlyItsHeader) {
    ScratchDir dir;
    // An hour of CD audio: the header, then 635 MB of (sparse) silence.
    const std::uint32_t bytes = 3600u * 44100u * 4u;
    std::vector<std::uint8_t> header = testing::PcmWave(2, 44100, 16, 0);
    std::memcpy(header.data() + 40, &bytes, 4);
    testing::Write(dir.path() / "hour.wav", header);
    std::filesystem::resize_file(dir.path() / "hour.wav", header.size() + bytes);
    testing::Write(dir.path() / "warm.wav", testing::PcmWave(1, 8000, 8, 800));

    Session session(FakeOutput());
    // The backend's own start-up reads first.
    ASSERT_EQ(session.Command("open " + (dir / "warm.wav") + " type waveaudio alias warm"), "");
    const std::int64_t before = BytesRead();
    ASSERT_EQ(session.Command("open " + (dir / "hour.wav") + " type waveaudio alias hour"), "");
    EXPECT_EQ(session.Command("status hour length"), "3600000");
    ASSERT_GE(before, 0);
    EXPECT_LT(BytesRead() - before, 64 * 1024);
}

TEST(PlaybackRange, PlayToStopsThereAndSeekMovesTheStart) {
    ScratchDir dir;
    testing::Sox(dir / "tone.wav", {"-r", "8000", "-c", "1", "-b", "16"}, "1.5");
    Session session(FakeOutput());
    ASSERT_EQ(session.Command("open " + (dir / "tone.wav") + " type waveaudio alias tone"), "");
    ASSERT_EQ(session.Command("seek tone to 1200"), "");
    EXPECT_EQ(session.Command("status tone position"), "1200");
    ASSERT_EQ(session.Command("play tone"), "");
    ASSERT_TRUE(WaitForMode(session, "tone", "stopped", 5s));
    EXPECT_EQ(session.Command("status tone position"), "1500");

    const auto started = Clock::now();
    ASSERT_EQ(session.Command("play tone from 100 to 400"), "");
    ASSERT_TRUE(WaitForMode(session, "tone", "stopped", 5s));
    EXPECT_GE(Elapsed(started), 250);
    EXPECT_EQ(session.Command("status tone position"), "400");
    ASSERT_EQ(session.Command("seek tone to start"), "");
    EXPECT_EQ(session.Command("status tone position"), "0");
    ASSERT_EQ(session.Command("seek tone to end"), "");
    EXPECT_EQ(session.Command("status tone position"), "1500");
}

TEST(PlaybackNames, AliasesAndFileNamesWithBlanksAndSeveralDevices) {
    ScratchDir dir;
    testing::Sox(dir / "my song.wav", {"-r", "8000", "-c", "1", "-b", "8"}, "1");
    testing::Write(dir.path() / "tune.mid", testing::MidiFile(4, 480));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    Session session(FakeOutput());
    // A bare name lies in the current directory.
    ASSERT_EQ(session.Command("open my song.wav type waveaudio alias my song"), "");
    ASSERT_EQ(session.Command("open " + (dir / "tune.mid") + " type sequencer alias my"), "");
    EXPECT_EQ(session.Command("status my song length"), "1000");
    EXPECT_EQ(session.Command("status my length"), "2000");
    EXPECT_EQ(session.Command("status MY SONG time format"), "milliseconds");
    ASSERT_EQ(session.Command("play my song from 0"), "");
    EXPECT_EQ(session.Command("status my song mode"), "playing");
    EXPECT_EQ(session.Command("status my mode"), "stopped");
    EXPECT_EQ(session.Command("close all"), "");
    EXPECT_FALSE(session.IsOpen("my song"));
    EXPECT_FALSE(session.IsOpen("my"));
    // With no alias, the file's name is the device's name; with no type, its extension says it.
    ASSERT_EQ(session.Command("open tune.mid"), "");
    EXPECT_EQ(session.Command("status tune.mid length"), "2000");
}

TEST(PlaybackNames, NamesThatHoldTheOpenCommandsKeywords) {
    ScratchDir dir;
    const std::vector<std::string> names = {"blood type a", "the alias of", "type", "my shareable type song"};
    for (const std::string& name : names) testing::Write(dir.path() / (name + ".wav"), testing::PcmWave(1, 8000, 8, 8000));
    Session session(FakeOutput());
    // As the main window sends them: the file, the type, and the alias of the name without its extension.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(session.Command("open " + (dir / (name + ".wav")) + " type waveaudio alias " + name), "");
        EXPECT_EQ(session.Command("status " + name + " length"), "1000");
        ASSERT_EQ(session.Command("play " + name + " from 0"), "");
        EXPECT_EQ(session.Command("status " + name + " mode"), "playing");
        EXPECT_EQ(session.Command("close " + name), "");
    }
    // A name that is no file keeps the first reading, and its error.
    std::string reply;
    EXPECT_EQ(session.SendString("open " + (dir / "blood type b.wav") + " type waveaudio alias blood type b", reply), kDuplicateFlags);
}

// A video target that counts the pictures it is given.
struct CountingTarget : VideoTarget {
    std::atomic<int> frames{0};
    std::atomic<int> width{0}, height{0};
    void Present(const VideoFrame& f) override {
        width = f.width;
        height = f.height;
        EXPECT_EQ(f.pixels->size(), static_cast<std::size_t>(f.width * f.height * 4));
        ++frames;
    }
};

TEST(PlaybackMovie, FramesSpeedAndPicturesOfAMovie) {
    ScratchDir dir;
    testing::Movie(dir / "clip.avi", 30, 20, "jpegenc", "avimux");
    Session session(FakeOutput());
    ASSERT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias clip"), "");
    // A movie counts in frames until told otherwise.
    EXPECT_EQ(session.Command("status clip time format"), "frames");
    EXPECT_EQ(session.Command("status clip length"), "30");
    EXPECT_EQ(session.Command("where clip source"), "0 0 160 120");

    ASSERT_EQ(session.Command("step clip by 5"), "");
    EXPECT_EQ(session.Command("status clip position"), "5");
    EXPECT_EQ(session.Command("status clip mode"), "paused");
    ASSERT_EQ(session.Command("step clip reverse"), "");
    EXPECT_EQ(session.Command("status clip position"), "4");
    ASSERT_EQ(session.Command("step clip reverse by 10"), "");
    EXPECT_EQ(session.Command("status clip position"), "0");
    ASSERT_EQ(session.Command("seek clip to 29"), "");
    EXPECT_EQ(session.Command("status clip position"), "29");

    auto target = std::make_shared<CountingTarget>();
    const std::int64_t handle = RegisterVideoTarget(target);
    EXPECT_EQ(session.Command("window clip handle " + std::to_string(handle + 1000)), ErrorText(kNoWindow));
    ASSERT_EQ(session.Command("window clip handle " + std::to_string(handle)), "");
    // The picture standing in the paused movie is shown at once.
    EXPECT_GE(target->frames.load(), 1);

    // Twice the speed: the 1.5 s clip plays in about 0.75 s.
    ASSERT_EQ(session.Command("set clip speed 2000"), "");
    EXPECT_EQ(session.Command("status clip speed"), "2000");
    EXPECT_EQ(session.Command("set clip speed 0"), ErrorText(kOutOfRange));
    const int before = target->frames;
    const auto started = Clock::now();
    ASSERT_EQ(session.Command("play clip from 0"), "");
    ASSERT_TRUE(WaitForMode(session, "clip", "stopped", 8s));
    const std::int64_t took = Elapsed(started);
    EXPECT_GE(took, 600);
    EXPECT_LT(took, 1400);
    EXPECT_EQ(session.Command("status clip position"), "30");
    EXPECT_GE(target->frames - before, 10);
    EXPECT_EQ(target->width, 160);
    EXPECT_EQ(target->height, 120);

    EXPECT_EQ(session.Command("window clip handle default"), "");
    UnregisterVideoTarget(handle);
    EXPECT_EQ(session.Command("window clip handle " + std::to_string(handle)), ErrorText(kNoWindow));
}

} // namespace
} // namespace mci
