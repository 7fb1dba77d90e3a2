/*
 * Plays one wave, MIDI or movie file through a GStreamer pipeline and keeps the mode, position and
 * length a caller asks for. Open chooses between a wave reader feeding appsrc, a MIDI synthesizer
 * chain and playbin. Playbin is prepared at once; the other two get their pipeline from Prepare at
 * the first Play or Step, and a seek or rate set before that waits in pendingNs_ and rate_. Once
 * the pipeline is ready, Poll reads its bus when a method is called, so mode_ and atEnd_ change
 * then and not by themselves. Streaming threads share WaveFeed and VideoOut with the device under
 * their mutexes.
 */
#include "device.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "mci/errors.h"
#include "mci/midi_file.h"

namespace mci {

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
// How long a pause, stop or seek waits for the pipeline to hold still at its new place.
constexpr GstClockTime kSettleTimeout = 3 * GST_SECOND;

// The static runs the initialisation once and keeps its outcome, so a failure is remembered too.
// gst_init_check reports a failure where gst_init would end the program.
bool InitGStreamer() {
    static bool ok = [] {
        GError* error = nullptr;
        const bool done = gst_init_check(nullptr, nullptr, &error);
        if (error != nullptr) g_error_free(error);
        return done;
    }();
    return ok;
}

// The lookup returns a reference of its own, which must be given back. Open uses this to refuse a
// file with a fitting code before a pipeline exists.
bool HaveElement(const char* factory) {
    GstElementFactory* found = gst_element_factory_find(factory);
    if (found == nullptr) return false;
    gst_object_unref(found);
    return true;
}

// The General MIDI sound font: the one asked for, else the system's default, else any in the
// system's sound font directory.
std::string FindSoundFont(const std::string& wanted) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A font asked for by name that is not a file gives "" and does not fall back to the system's
    // fonts; Open then refuses the MIDI file.
    if (!wanted.empty()) return fs::is_regular_file(wanted, error) ? wanted : std::string();
    const fs::path dir = "/usr/share/sounds/sf2";
    for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"}) {
        if (fs::is_regular_file(dir / name, error)) return (dir / name).string();
    }
    // The error_code forms keep a missing directory from throwing: the loop just does not run and
    // the result is "".
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".sf2" && it->is_regular_file(error)) return it->path().string();
    }
    return {};
}

// Returns null when the factory is missing. Until the sink is put into a pipeline the caller has
// to release it.
GstElement* MakeAudioSink(const Options& options) {
    const std::string name = options.audioSink.empty() ? "autoaudiosink" : options.audioSink;
    GstElement* sink = gst_element_factory_make(name.c_str(), nullptr);
    // A sink that plays into nothing still keeps to the clock, so that time passes as it would.
    if (sink != nullptr && g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "sync") != nullptr) g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

unsigned ErrorOf(GstMessage* message, bool missingPlugin) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    unsigned code = kInvalidFile;
    if (error != nullptr) {
        // A resource error from a sink means the output failed, not the file, so it becomes
        // kHardware. The message's source need not be an element, hence the type check before its
        // flags are read.
        const bool fromSink = GST_IS_ELEMENT(GST_MESSAGE_SRC(message)) && GST_OBJECT_FLAG_IS_SET(GST_MESSAGE_SRC(message), GST_ELEMENT_FLAG_SINK);
        // Once a decoder is known to be missing, the error that follows is its consequence, so the
        // file is reported as unplayable whatever the error's domain.
        if (missingPlugin) {
            code = kInvalidFile;
        } else if (error->domain == GST_RESOURCE_ERROR) {
            if (fromSink) code = kHardware;
            else if (error->code == GST_RESOURCE_ERROR_NOT_FOUND) code = kFileNotFound;
            else if (error->code == GST_RESOURCE_ERROR_OPEN_READ || error->code == GST_RESOURCE_ERROR_READ) code = kFileRead;
            else code = kHardware;
        }
        g_error_free(error);
    }
    return code;
}

} // namespace

// Our wave reader as appsrc's source. appsrc asks for data and seeks on its own streaming
// thread, hence the lock.
struct WaveFeed {
    std::mutex mutex;
    WaveFileReader reader;
    // The frame the next read starts at, counted in sample frames and not bytes. NeedData advances
    // it and SeekData sets it, both under the mutex.
    std::int64_t next = 0;
    std::vector<std::uint8_t> chunk;

    explicit WaveFeed(WaveFileReader r) : reader(std::move(r)) {}

    static void NeedData(GstAppSrc* src, guint, gpointer data) {
        // The callback data is a heap-allocated shared_ptr, hence the two dereferences. It keeps
        // the feed alive for as long as appsrc holds the callbacks.
        auto& feed = **static_cast<std::shared_ptr<WaveFeed>*>(data);
        std::lock_guard lock(feed.mutex);
        const WaveFormat& f = feed.reader.format();
        // A twentieth of a second at a time.
        const std::int64_t frames = feed.reader.Read(feed.next, std::max<std::int64_t>(1, f.rate / 20), feed.chunk);
        if (frames <= 0) {
            gst_app_src_end_of_stream(src);
            return;
        }
        GstBuffer* buffer = gst_buffer_new_memdup(feed.chunk.data(), feed.chunk.size());
        const auto rate = static_cast<guint64>(f.rate);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(static_cast<guint64>(feed.next), GST_SECOND, rate);
        // The length is the difference of two scaled ends, so rounding does not add up and a
        // buffer ends exactly where the next begins. At 11025 Hz a chunk is 551 frames: the first
        // three buffers last 49,977,324 ns and the fourth 49,977,325.
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(static_cast<guint64>(feed.next + frames), GST_SECOND, rate) - GST_BUFFER_PTS(buffer);
        feed.next += frames;
        // The push takes over the buffer's reference, so it is not released here.
        gst_app_src_push_buffer(src, buffer);
    }

    // Turns the time asked for into a frame: 1.5 s at 44100 Hz is frame 66150. A time past the end
    // is held to the frame count.
    static gboolean SeekData(GstAppSrc*, guint64 offset, gpointer data) {
        auto& feed = **static_cast<std::shared_ptr<WaveFeed>*>(data);
        std::lock_guard lock(feed.mutex);
        // The offset is a time, as the source runs in time format.
        const auto rate = static_cast<guint64>(feed.reader.format().rate);
        feed.next = std::min<std::int64_t>(static_cast<std::int64_t>(gst_util_uint64_scale(offset, rate, GST_SECOND)), feed.reader.format().frames);
        return TRUE;
    }

    // The destroy notify that goes with the callbacks: it drops appsrc's own share of the feed.
    static void Release(gpointer data) { delete static_cast<std::shared_ptr<WaveFeed>*>(data); }
};

namespace {

// The pictures of a movie, from its appsink to the window that shows them.
GstFlowReturn DeliverSample(GstAppSink* sink, gpointer data, bool preroll) {
    // A preroll picture is the one a paused pipeline stands on. Delivering it too is what shows a
    // picture after an open or a seek without playing.
    GstSample* sample = preroll ? gst_app_sink_pull_preroll(sink) : gst_app_sink_pull_sample(sink);
    // The pull gives null when the sink is at its end or being shut down, which is no stream
    // error.
    if (sample == nullptr) return GST_FLOW_OK;
    auto& out = **static_cast<std::shared_ptr<VideoOut>*>(data);
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    int width = 0, height = 0;
    if (caps != nullptr && gst_caps_get_size(caps) > 0) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
    }
    GstMapInfo map;
    if (buffer != nullptr && width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // Rows of a BGRx picture are padded to 4 bytes, which 4 bytes a pixel always is.
        if (map.size >= row * static_cast<std::size_t>(height)) {
            // The pixels are copied because the buffer is unmapped below, while out.last and the
            // window keep the frame longer. A 640 by 480 picture takes 1,228,800 bytes; later
            // holders share this one copy.
            auto pixels = std::make_shared<std::vector<std::uint8_t>>(map.data, map.data + row * static_cast<std::size_t>(height));
            const VideoFrame frame{width, height, std::move(pixels)};
            std::shared_ptr<VideoTarget> target;
            {
                std::lock_guard lock(out.mutex);
                out.width = width;
                out.height = height;
                out.last = frame;
                target = out.target.lock();
            }
            // Called after out.mutex is released, so a target that takes a lock of its own does
            // not do so inside this one. A window already gone has left a null target.
            if (target) target->Present(frame);
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

GstFlowReturn NewSample(GstAppSink* sink, gpointer data) { return DeliverSample(sink, data, false); }
GstFlowReturn NewPreroll(GstAppSink* sink, gpointer data) { return DeliverSample(sink, data, true); }
void ReleaseVideoOut(gpointer data) { delete static_cast<std::shared_ptr<VideoOut>*>(data); }

} // namespace

Device::Device(std::filesystem::path file, DeviceType type, Source source, const Options& options)
    : file_(std::move(file)), type_(type), source_(source), options_(options) {}

Device::~Device() {
    if (pipeline_ != nullptr) {
        // GStreamer wants an element back in the NULL state before its last reference goes; this
        // also ends the streaming threads.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
}

// The device is handed to the caller on success alone; on a failure out keeps what it held.
unsigned Device::Open(const std::filesystem::path& file, DeviceType type, const Options& options, std::unique_ptr<Device>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return kFileNotFound;
    if (!InitGStreamer()) return type == DeviceType::Sequencer ? kSequencerNoMidiPresent : kDeviceNotInstalled;

    std::unique_ptr<Device> device;
    if (type == DeviceType::WaveAudio) {
        const WaveHeader header = ReadWaveHeader(file);
        if (header.probe == WaveProbe::Damaged) return kInvalidFile;
        // A wave file that is neither damaged nor one our reader takes leaves device empty, and so
        // falls through to playbin below.
        if (header.probe == WaveProbe::Ours) {
            if (!HaveElement("appsrc") || !HaveElement("audioconvert") || !HaveElement("audioresample")) return kDeviceNotInstalled;
            device.reset(new Device(file, type, Source::OurWave, options));
            device->waveFormat_ = header.format;
            // The length comes from the header, so it can be answered before there is a pipeline.
            device->lengthNs_ = header.format.durationNs();
        }
    } else if (type == DeviceType::Sequencer) {
        const auto summary = ReadMidiSummary(file);
        if (!summary) return kInvalidFile;
        std::string soundFont = FindSoundFont(options.soundFont);
        if (soundFont.empty() || !HaveElement("midiparse") || !HaveElement("fluiddec") || !HaveElement("audioconvert")) return kSequencerNoMidiPresent;
        device.reset(new Device(file, type, Source::Midi, options));
        device->soundFont_ = std::move(soundFont);
        device->lengthNs_ = summary->durationNs;
    }
    if (!device) {
        // Everything else goes to GStreamer's own demuxers and decoders, which must preroll now:
        // the length comes from them, and a file they cannot play fails its open.
        if (!HaveElement("playbin")) return kDeviceNotInstalled;
        device.reset(new Device(file, type, Source::Playbin, options));
        if (const unsigned failed = device->Prepare()) return failed;
    }
    out = std::move(device);
    return kNoError;
}

// Makes the pipeline for source_ without starting it. On failure pipeline_ is null again, which
// Prepare takes as not built yet, so a later call tries afresh.
unsigned Device::Build() {
    const auto fail = [this](unsigned code) {
        if (pipeline_ != nullptr) gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        videoSink_ = nullptr;
        return code;
    };
    // Made first and owned by nobody yet: the early returns below must release it themselves,
    // until playbin or the chain takes it over.
    GstElement* sink = MakeAudioSink(options_);
    if (sink == nullptr) return fail(kHardware);

    if (source_ == Source::Playbin) {
        pipeline_ = gst_element_factory_make("playbin", nullptr);
        if (pipeline_ == nullptr) {
            gst_object_unref(sink);
            return fail(kDeviceNotInstalled);
        }
        gchar* uri = gst_filename_to_uri(file_.c_str(), nullptr);
        // The play flags: video 0x1, audio 0x2, software volume 0x10; no subtitles.
        const int flags = hasVideo() ? 0x13 : 0x12;
        g_object_set(pipeline_, "uri", uri, "flags", flags, "audio-sink", sink, nullptr);
        g_free(uri);
        if (hasVideo()) {
            GError* error = nullptr;
            // TRUE gives the bin a sink pad of its own, through which playbin links to it. BGRx is
            // the 4 bytes a pixel that DeliverSample counts on. With one buffer and drop set, a
            // slow reader loses older pictures instead of holding up the stream.
            GstElement* bin = gst_parse_bin_from_description(
                "videoconvert ! video/x-raw,format=BGRx ! appsink name=pictures sync=true max-buffers=1 drop=true", TRUE, &error);
            if (error != nullptr) g_error_free(error);
            if (bin == nullptr) return fail(kDeviceNotInstalled);
            videoSink_ = gst_bin_get_by_name(GST_BIN(bin), "pictures");
            GstAppSinkCallbacks callbacks{};
            callbacks.new_sample = NewSample;
            callbacks.new_preroll = NewPreroll;
            // The sink gets its own share of video_, so a picture under way still has somewhere to
            // go whatever becomes of the device's share; ReleaseVideoOut drops it.
            gst_app_sink_set_callbacks(GST_APP_SINK(videoSink_), &callbacks, new std::shared_ptr<VideoOut>(video_), ReleaseVideoOut);
            gst_object_unref(videoSink_); // the bin holds it
            g_object_set(pipeline_, "video-sink", bin, nullptr);
        }
        return kNoError;
    }

    pipeline_ = gst_pipeline_new(nullptr);
    // The order is the order of linking, and the property settings below rely on it: index 0 is
    // the source and, for MIDI, index 2 is the synthesizer.
    std::vector<GstElement*> chain;
    if (source_ == Source::Midi) {
        chain = {gst_element_factory_make("filesrc", nullptr), gst_element_factory_make("midiparse", nullptr),
                 gst_element_factory_make("fluiddec", nullptr)};
    } else {
        auto reader = WaveFileReader::Open(file_);
        if (!reader) {
            gst_object_unref(sink);
            return fail(kFileRead);
        }
        wave_ = std::make_shared<WaveFeed>(std::move(*reader));
        chain = {gst_element_factory_make("appsrc", nullptr)};
    }
    chain.push_back(gst_element_factory_make("audioconvert", nullptr));
    chain.push_back(gst_element_factory_make("audioresample", nullptr));
    chain.push_back(sink);
    // None of these elements is in the pipeline yet, so they are released one by one. After
    // gst_bin_add the pipeline owns them, and fail alone is enough.
    if (std::any_of(chain.begin(), chain.end(), [](GstElement* e) { return e == nullptr; })) {
        for (GstElement* e : chain)
            if (e != nullptr) gst_object_unref(e);
        return fail(source_ == Source::Midi ? kSequencerNoMidiPresent : kDeviceNotInstalled);
    }
    for (GstElement* e : chain) gst_bin_add(GST_BIN(pipeline_), e);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (!gst_element_link(chain[i], chain[i + 1])) return fail(kDriverInternal);
    }
    if (source_ == Source::Midi) {
        g_object_set(chain[0], "location", file_.c_str(), nullptr);
        g_object_set(chain[2], "soundfont", soundFont_.c_str(), nullptr);
    } else {
        const WaveFormat& f = *waveFormat_;
        GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, f.outputFormatName(), "layout", G_TYPE_STRING, "interleaved",
                                            "rate", G_TYPE_INT, static_cast<int>(f.rate), "channels", G_TYPE_INT, f.channels, nullptr);
        // GStreamer wants a channel mask on raw audio of more than two channels; 0 says that the
        // channels have no speaker positions.
        if (f.channels > 2) gst_caps_set_simple(caps, "channel-mask", GST_TYPE_BITMASK, guint64{0}, nullptr);
        GstAppSrc* src = GST_APP_SRC(chain[0]);
        // The time format makes appsrc stamp and seek by nanoseconds, which is what NeedData
        // writes and SeekData reads. The seekable type is what makes it call SeekData.
        g_object_set(src, "format", GST_FORMAT_TIME, "stream-type", GST_APP_STREAM_TYPE_SEEKABLE, "caps", caps, nullptr);
        gst_caps_unref(caps);
        gst_app_src_set_duration(src, static_cast<GstClockTime>(f.durationNs()));
        GstAppSrcCallbacks callbacks{};
        callbacks.need_data = WaveFeed::NeedData;
        callbacks.seek_data = WaveFeed::SeekData;
        gst_app_src_set_callbacks(src, &callbacks, new std::shared_ptr<WaveFeed>(wave_), WaveFeed::Release);
    }
    return kNoError;
}

// Builds the pipeline when there is none yet and waits until it stands ready, paused.
unsigned Device::Prepare() {
    // Cheap to repeat, so Play and Step call it each time without asking whether a pipeline
    // exists.
    if (pipeline_ != nullptr) return kNoError;
    if (const unsigned failed = Build()) return failed;
    const unsigned failed = WaitUntilReady();
    if (failed != kNoError) {
        // The wait may have ended with the pipeline halfway to paused, so it is taken down before
        // it is released.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        videoSink_ = nullptr;
        return failed;
    }
    if (source_ == Source::Playbin) {
        gint64 duration = 0;
        // If the stream cannot tell its duration yet, lengthNs_ stays empty and LengthNs asks
        // again later.
        if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration >= 0) lengthNs_ = duration;
        int streams = 0;
        g_object_get(pipeline_, hasVideo() ? "n-video" : "n-audio", &streams, nullptr);
        // A movie whose pictures no installed decoder reads (or a sound without one for its
        // samples) cannot be played on this device.
        if (streams == 0 && sawMissingPlugin_) {
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
            pipeline_ = nullptr;
            videoSink_ = nullptr;
            return kInvalidFile;
        }
        ReadPictureCaps();
        // Some streams (MPEG among them) begin a little after time 0; positions count from their
        // beginning.
        gint64 first = 0;
        // A stream that starts at 0.5 s gets an origin of 500,000,000 ns: PositionNs subtracts it
        // and DoSeek adds it, so callers see 0 at the first picture. A start of 2 s or more is not
        // taken as an origin.
        if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &first) && first > 0 && first < 2 * kSecond) originNs_ = first;
    }
    // Applies what was asked for before the pipeline existed: after a Seek to 3 s on a closed
    // pipeline, the first Play starts from here at 3 s. At normal speed from the beginning no seek
    // is needed.
    if (pendingNs_ != 0 || rate_ != 1.0) DoSeek(pendingNs_, std::nullopt);
    return kNoError;
}

unsigned Device::WaitUntilReady() {
    GstBus* bus = gst_element_get_bus(pipeline_);
    const GstStateChangeReturn change = gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    unsigned result = kNoError;
    // Other results mean that the state is already reached, so there is nothing to wait for.
    if (change == GST_STATE_CHANGE_ASYNC || change == GST_STATE_CHANGE_FAILURE) {
        // The deadline is fixed once, so messages that do not end the wait cannot stretch it.
        const gint64 deadline = g_get_monotonic_time() + std::chrono::duration_cast<std::chrono::microseconds>(options_.readyTimeout).count();
        result = kDeviceNotReady;
        for (;;) {
            const gint64 left = deadline - g_get_monotonic_time();
            if (left <= 0) break;
            GstMessage* message = gst_bus_timed_pop_filtered(
                bus, static_cast<GstClockTime>(left) * GST_USECOND,
                static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ELEMENT | GST_MESSAGE_EOS));
            if (message == nullptr) break;
            const GstMessageType type = GST_MESSAGE_TYPE(message);
            if (type == GST_MESSAGE_ELEMENT && gst_is_missing_plugin_message(message)) sawMissingPlugin_ = true;
            if (type == GST_MESSAGE_ERROR) result = ErrorOf(message, sawMissingPlugin_);
            // Elements inside the pipeline may report async-done as well; the one from the
            // pipeline itself says that the whole of it is ready.
            const bool done = type == GST_MESSAGE_ERROR || (type == GST_MESSAGE_ASYNC_DONE && GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline_));
            if (type == GST_MESSAGE_ASYNC_DONE && done) result = kNoError;
            gst_message_unref(message);
            if (done) break;
        }
        // A pipeline that failed without a message (an element refusing its state) is a file
        // this device cannot play.
        if (result == kDeviceNotReady && change == GST_STATE_CHANGE_FAILURE) result = kInvalidFile;
    }
    gst_object_unref(bus);
    return result;
}

void Device::Handle(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        // A play with a "to" ends there, any other at the length. The place is stored because
        // PositionNs reports it in preference to the pipeline's own count.
        endPositionNs_ = stopNs_ ? *stopNs_ : LengthNs();
        atEnd_ = true;
        mode_ = Mode::Stopped;
        break;
    case GST_MESSAGE_ERROR:
        // The stream broke off: the device stops where it was.
        mode_ = Mode::Stopped;
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        // Playbin's length came from the stream, so it is forgotten and asked for again. Wave and
        // MIDI lengths were read from the file and stand.
        if (source_ == Source::Playbin) lengthNs_.reset();
        break;
    case GST_MESSAGE_ELEMENT:
        if (gst_is_missing_plugin_message(message)) sawMissingPlugin_ = true;
        break;
    default:
        break;
    }
}

// Takes what is waiting on the bus without blocking. Methods that depend on mode_ or atEnd_ call
// it first, as an end of stream reached since the last call is not known before.
void Device::Poll() {
    if (pipeline_ == nullptr) return;
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (GstMessage* message = gst_bus_pop(bus)) {
        Handle(message);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

// Blocks the caller until the state change is complete, for at most 3 seconds; the outcome is not
// looked at, so the caller goes on after a timeout.
void Device::SettleState() { gst_element_get_state(pipeline_, nullptr, nullptr, kSettleTimeout); }

// Changes of place, stop and speed all come through here, because GStreamer sets the playback rate
// with a seek. Times are the caller's, counted from the stream's beginning; originNs_ is added for
// the pipeline and stopNs_ is kept without it.
bool Device::DoSeek(std::int64_t startNs, std::optional<std::int64_t> stopNs) {
    // Without a "to" the stream plays to its end: a stop of none clears the "to" of an earlier play.
    const bool done = gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME, static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       GST_SEEK_TYPE_SET, startNs + originNs_, GST_SEEK_TYPE_SET,
                                       stopNs ? *stopNs + originNs_ : static_cast<gint64>(GST_CLOCK_TIME_NONE));
    if (done) {
        atEnd_ = false;
        stopNs_ = stopNs;
        // A flushing seek drops what the bus said of the stream before it.
        Poll();
        // Poll may just have handled an end of stream that was posted before the seek, which sets
        // atEnd_ again, hence the second clearing.
        atEnd_ = false;
        // When not playing, the pipeline has to preroll at the new place before its position and
        // picture can be relied on. While playing there is no such wait.
        if (mode_ != Mode::Playing) SettleState();
    }
    return done;
}

void Device::ReadPictureCaps() {
    if (videoSink_ == nullptr) return;
    GstPad* pad = gst_element_get_static_pad(videoSink_, "sink");
    if (pad == nullptr) return;
    // The pad has no caps until the stream's format is settled; then the size and rate known so
    // far are left alone.
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        int width = 0, height = 0, num = 0, den = 1;
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
        // A rate of 30000/1001 is kept as about 29.97. A numerator of 0, which stands for a
        // variable rate, leaves frameRate_ as it was.
        if (gst_structure_get_fraction(s, "framerate", &num, &den) && num > 0 && den > 0) frameRate_ = static_cast<double>(num) / den;
        // DeliverSample writes the same two fields from a streaming thread.
        std::lock_guard lock(video_->mutex);
        if (width > 0 && height > 0) {
            video_->width = width;
            video_->height = height;
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
}

unsigned Device::Play(std::optional<std::int64_t> fromNs, std::optional<std::int64_t> toNs) {
    Poll();
    if (!fromNs && atEnd_) return kNoError; // at the end there is nothing left to play
    if (const unsigned failed = Prepare()) return failed;
    // A plain play goes on from where the device stands without a seek, unless an earlier "to" is
    // still set. After a play to 5 s paused at 2 s, a plain play seeks to 2 s with no stop, and so
    // runs on to the end.
    if (fromNs || toNs || stopNs_) {
        if (!DoSeek(fromNs.value_or(PositionNs()), toNs)) return kDriverInternal;
    }
    // Must follow the seek above, whose start may come from PositionNs, which can still be
    // answering from seekedNs_.
    seekedNs_.reset();
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    mode_ = Mode::Playing;
    return kNoError;
}

// Acts on a playing device alone: a stopped one stays stopped, and that is no error.
unsigned Device::Pause() {
    Poll();
    if (mode_ != Mode::Playing) return kNoError;
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    SettleState();
    mode_ = Mode::Paused;
    return kNoError;
}

// Unlike Play, this leaves stopNs_ alone, so the "to" of the interrupted play still holds.
unsigned Device::Resume() {
    Poll();
    if (mode_ != Mode::Paused) return kNoError;
    seekedNs_.reset();
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    mode_ = Mode::Playing;
    return kNoError;
}

unsigned Device::Stop() {
    Poll();
    if (pipeline_ == nullptr || mode_ == Mode::Stopped) return kNoError;
    // The pipeline is paused and not taken down, so the picture stays and a later Play goes on
    // from the same place.
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    SettleState();
    mode_ = Mode::Stopped;
    return kNoError;
}

unsigned Device::Seek(std::int64_t ns) {
    Poll();
    const std::int64_t length = LengthNs();
    // With a length of 10 s, a seek to 12 s goes to 10 s. An unknown length counts as 0, which
    // sends the seek to the beginning.
    ns = std::clamp<std::int64_t>(ns, 0, std::max<std::int64_t>(length, 0));
    if (pipeline_ == nullptr) {
        // Without a pipeline the place is just noted; Prepare goes there and PositionNs already
        // reports it.
        pendingNs_ = ns;
    } else {
        if (mode_ == Mode::Playing) gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        // Set before DoSeek, which waits for the new place to settle when the mode is not playing.
        mode_ = Mode::Stopped;
        if (!DoSeek(ns, std::nullopt)) return kDriverInternal;
        // A prerolled sink may already count the first buffer after the new place; the device
        // stands where it was sent until it plays.
        seekedNs_ = ns;
    }
    // Comes after DoSeek, which clears atEnd_. Standing at the end this way makes a Play without a
    // "from" do nothing, as after a stream that ran out.
    if (length > 0 && ns >= length) {
        atEnd_ = true;
        endPositionNs_ = length;
    } else {
        atEnd_ = false;
    }
    mode_ = Mode::Stopped;
    return kNoError;
}

unsigned Device::Step(std::int64_t frames) {
    Poll();
    // Needed before the frame arithmetic, as the frame rate is read from the running pipeline's
    // caps.
    if (const unsigned failed = Prepare()) return failed;
    const std::int64_t length = LengthNs();
    const double fps = FrameRate();
    // Whole frames from the frame the device stands on.
    const auto frame = static_cast<std::int64_t>(std::floor(static_cast<double>(PositionNs()) * fps / kSecond + 0.5));
    // Frames count from 0: 10 s at 25 frames a second are 250 frames, so the last is 249.
    const std::int64_t lastFrame = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(static_cast<double>(length) * fps / kSecond + 0.5)) - 1);
    // Stepping 5 from frame 247 of those 250 stops at 249; a negative count steps back, as far as
    // frame 0.
    const std::int64_t target = std::clamp<std::int64_t>(frame + frames, 0, lastFrame);
    if (mode_ == Mode::Playing) gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    mode_ = Mode::Paused;
    // Rounded up so that the time does not fall just before the frame wanted, where the one before
    // it still shows. Frame 1 at 30000/1001 begins at 33,366,666.67 ns, so the seek goes to
    // 33,366,667.
    if (!DoSeek(static_cast<std::int64_t>(std::ceil(static_cast<double>(target) * kSecond / fps)), std::nullopt)) return kDriverInternal;
    // Drops the place of an earlier Seek, which PositionNs would otherwise go on reporting after
    // the step.
    seekedNs_.reset();
    return kNoError;
}

unsigned Device::SetRate(double rate) {
    Poll();
    rate_ = rate;
    // Seeks to the present place to bring in the new rate, passing stopNs_ on so that a "to" stays
    // in force. Without a pipeline, or at the end, the rate waits for the next seek.
    if (pipeline_ != nullptr && !atEnd_ && !DoSeek(PositionNs(), stopNs_)) return kDriverInternal;
    return kNoError;
}

Mode Device::mode() {
    Poll();
    return mode_;
}

// Answers from the first source that applies: the stored end, the noted place when no pipeline
// exists, the target of the last Seek until the device plays, and then the pipeline itself.
std::int64_t Device::PositionNs() {
    Poll();
    if (atEnd_) return endPositionNs_;
    if (pipeline_ == nullptr) return pendingNs_;
    if (seekedNs_ && mode_ != Mode::Playing) return *seekedNs_;
    gint64 position = 0;
    // When the query fails, pendingNs_ still holds the last place known, and that is reported.
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) && position >= 0) pendingNs_ = std::max<std::int64_t>(0, position - originNs_);
    const std::int64_t length = LengthNs();
    return length > 0 ? std::min(pendingNs_, length) : pendingNs_;
}

// Returns 0 while the length is unknown, which callers have to tell apart from a real end; a known
// length is cached.
std::int64_t Device::LengthNs() {
    if (lengthNs_) return *lengthNs_;
    gint64 duration = 0;
    if (pipeline_ != nullptr && gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration >= 0) {
        lengthNs_ = duration;
        return duration;
    }
    return 0;
}

double Device::FrameRate() {
    if (frameRate_ <= 0) ReadPictureCaps();
    // The fallback keeps Step from dividing by zero when the stream names no rate.
    return frameRate_ > 0 ? frameRate_ : 25.0;
}

std::optional<std::pair<int, int>> Device::SourceSize() {
    // The size may come from the caps here or from a picture already delivered; nothing is
    // returned until one of them has set it.
    if (pipeline_ != nullptr) ReadPictureCaps();
    std::lock_guard lock(video_->mutex);
    if (video_->width <= 0 || video_->height <= 0) return std::nullopt;
    return std::pair(video_->width, video_->height);
}

void Device::SetVideoTarget(std::weak_ptr<VideoTarget> target) {
    // Another window replaces the device's own, which closes once nothing draws into it.
    std::shared_ptr<void> ownWindow = std::move(defaultWindow_);
    VideoFrame last;
    {
        std::lock_guard lock(video_->mutex);
        video_->target = target;
        last = video_->last;
    }
    // A paused movie sends no new picture, so the new window is given the last one at once. This
    // runs outside the lock, as in DeliverSample.
    if (const auto shown = target.lock(); shown && last.pixels) shown->Present(last);
}

} // namespace mci
