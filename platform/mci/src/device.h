// One open media device over GStreamer: its pipeline, play state and time base. The interpreter
// (session.cpp) turns command strings into calls here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "mci/session.h"
#include "mci/video_target.h"
#include "mci/wave_file.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace mci {

enum class DeviceType { WaveAudio, Sequencer, AviVideo };
enum class Mode { Stopped, Playing, Paused };

// How the samples reach GStreamer.
enum class Source {
    OurWave,  // our wave reader into appsrc
    Midi,     // midiparse and fluiddec
    Playbin,  // GStreamer's own demuxers and decoders
};

// Shared with the video sink's streaming thread.
struct VideoOut {
    std::mutex mutex;
    std::weak_ptr<VideoTarget> target;
    int width = 0;
    int height = 0;
    VideoFrame last; // shown at once to a target that comes later
};

struct WaveFeed; // our reader as appsrc's source, shared with its streaming thread

class Device {
public:
    // Opens `file` as a device of `type`; on failure returns the error and leaves `out` empty.
    static unsigned Open(const std::filesystem::path& file, DeviceType type, const Options& options, std::unique_ptr<Device>& out);
    ~Device();

    DeviceType type() const { return type_; }
    // Positions and lengths of the command strings in frames (else milliseconds).
    bool framesFormat = false;
    bool hasVideo() const { return type_ == DeviceType::AviVideo; }

    unsigned Play(std::optional<std::int64_t> fromNs, std::optional<std::int64_t> toNs);
    unsigned Pause();
    unsigned Resume();
    unsigned Stop();
    unsigned Seek(std::int64_t ns);
    // Moves `frames` frames on (back when negative) and leaves the device paused there.
    unsigned Step(std::int64_t frames);
    unsigned SetRate(double rate);
    double rate() const { return rate_; }

    Mode mode();
    std::int64_t PositionNs();
    std::int64_t LengthNs();
    // Frames a second of the movie's pictures (25 when it does not say).
    double FrameRate();
    // The picture's own size; nothing before it is known.
    std::optional<std::pair<int, int>> SourceSize();
    void SetVideoTarget(std::weak_ptr<VideoTarget> target);
    // A window of the device's own (see DefaultWindow), kept until the device closes or is given
    // another window.
    void KeepDefaultWindow(std::shared_ptr<void> owner) { defaultWindow_ = std::move(owner); }

private:
    Device(std::filesystem::path file, DeviceType type, Source source, const Options& options);
    unsigned Build();
    unsigned Prepare();
    unsigned WaitUntilReady();
    void Poll();
    void Handle(GstMessage* message);
    void SettleState();
    bool DoSeek(std::int64_t startNs, std::optional<std::int64_t> stopNs);
    void ReadPictureCaps();

    std::filesystem::path file_;
    DeviceType type_;
    Source source_;
    Options options_;
    std::string soundFont_;
    GstElement* pipeline_ = nullptr;
    GstElement* videoSink_ = nullptr;
    std::shared_ptr<VideoOut> video_ = std::make_shared<VideoOut>();
    std::shared_ptr<WaveFeed> wave_;
    std::optional<WaveFormat> waveFormat_;

    Mode mode_ = Mode::Stopped;
    bool atEnd_ = false;
    bool sawMissingPlugin_ = false;
    std::int64_t endPositionNs_ = 0;
    std::int64_t pendingNs_ = 0;          // where a device without a pipeline stands
    std::optional<std::int64_t> seekedNs_; // where a seek put a device that has not played since
    std::optional<std::int64_t> lengthNs_; // known length
    std::optional<std::int64_t> stopNs_;   // the "to" of the play in progress
    std::int64_t originNs_ = 0;          // the stream time of the first picture or sample
    double rate_ = 1.0;
    double frameRate_ = 0;
    // Last, so that it goes after the pipeline has stopped.
    std::shared_ptr<void> defaultWindow_;
};

} // namespace mci
