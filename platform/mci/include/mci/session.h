// Our interpreter of media command strings: "open F type waveaudio|sequencer|avivideo alias A",
// "play A [from N] [to N]", "pause A", "resume A", "stop A", "seek A to N|start|end",
// "step A [by N] [reverse]", "set A time format ms|frames", "set A speed N", "status A
// length|position|mode|time format|ready|speed|media present", "where A source",
// "window A handle H|default", "close A|all". A command either succeeds, with a reply ("" for
// most commands), or fails with an error number whose text is ErrorText (errors.h).
//
// Devices play over GStreamer: wave files in the formats of wave_file.h through our own reader,
// MIDI files through the fluidsynth synthesizer with a General MIDI sound font, everything else
// through playbin. Commands return at once, as the old interface's did; "status ... mode" reports
// "stopped" once a stream has played to its end. Positions count from 0. Single-threaded: one
// thread sends every command of a session.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mci {

struct Options {
    // The audio output element's factory name; "" for the desktop's default (autoaudiosink).
    // "fakesink" plays in real time into nothing, as tests and scripted runs want.
    std::string audioSink;
    // The General MIDI sound font; "" for the first found in the system's sound font directory.
    std::string soundFont;
    // The longest an open (or the first play of a file opened without a pipeline) waits for the
    // backend to be ready before giving up with an error.
    std::chrono::milliseconds readyTimeout{10000};
};

// The options from the environment: KVML_MCI_AUDIO_SINK and KVML_MCI_SOUNDFONT.
Options OptionsFromEnvironment();

class Device;

class Session {
public:
    explicit Session(Options options = OptionsFromEnvironment());
    ~Session(); // closes every open device
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sends one command; the reply goes to `reply` ("" on failure). Returns 0 or the error number.
    unsigned SendString(std::string_view command, std::string& reply);
    // The reply, or the error's text when the command failed.
    std::string Command(std::string_view command);

    bool IsOpen(std::string_view alias) const;

private:
    unsigned Open(std::string_view rest);
    // Opens the file `element` with the keywords that follow it ("type waveaudio alias song").
    unsigned OpenDevice(const std::string& element, std::string_view after);
    unsigned Dispatch(std::string_view verb, const std::string& alias, Device& device, std::string_view args, std::string& reply);
    std::map<std::string, std::unique_ptr<Device>>::iterator FindLongestAlias(std::string_view rest, std::size_t& used);

    Options options_;
    std::map<std::string, std::unique_ptr<Device>> devices_; // by alias in lower case
};

// The process's session, for the application: made on first use with the environment's options.
Session& DefaultSession();

} // namespace mci
