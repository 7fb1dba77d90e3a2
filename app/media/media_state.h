// The main window's media state: the one sound or movie device it tracks, started from a file,
// paused and resumed by a click on the status line, stopped by a double-click, and closed by the
// once-a-second timer when play has ended. Every command goes through one command function (the
// media control interface's: the reply, or the error text of a failed command).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kvml::media {

using CommandFunction = std::function<std::string(std::string_view command)>;

// The length beside the file list: "3:05" for 185 s; under a minute ":" and the seconds plus one
// (":25" for 24 s). `addSecond` false: the archive page's form, the seconds as they are.
std::string lengthText(std::int64_t seconds, bool addSecond = true);
// The status line while playing: " Playing song 3:05", " Playing song :07".
std::string playingText(const std::string& alias, std::int64_t seconds);
std::string pausedText(const std::string& alias);
// A reply read as a number, as Basic's Val reads it: leading digits, 0 for none.
std::int64_t replyNumber(std::string_view reply);

// The alias of a file: its name without the last four characters ("song" for song.wav).
std::string aliasOf(const std::string& file);

class MediaState {
public:
    // What a tick of the timer shows.
    struct Tick {
        enum class Kind { None, Paused, Playing, Ended } kind = Kind::None;
        std::string text;  // the status line's text while paused or playing
    };

    explicit MediaState(CommandFunction command) : command_(std::move(command)) {}
    // Closes the tracked device and deletes its temporary file (the program ends during play).
    ~MediaState();
    MediaState(const MediaState&) = delete;
    MediaState& operator=(const MediaState&) = delete;

    std::string command(std::string_view text) const { return command_(text); }

    // Opens `file` under `alias` as `type` (waveaudio, sequencer, avivideo) and starts it; the
    // new device is tracked. `temporary`: the DOS path of an unpacked file, deleted when play
    // ends. A device tracked before plays on untracked, unless it plays an unpacked file: that
    // one is closed and its file deleted now, since nothing would delete it later. Returns the
    // length in seconds. A device that holds the alias already is closed first.
    std::int64_t openAndStart(const std::string& file, const std::string& type, const std::string& alias,
                              const std::string& temporary = {});

    bool loaded() const { return !alias_.empty(); }
    const std::string& alias() const { return alias_; }
    const std::string& temporaryFile() const { return temporary_; }

    // The status line's click: pauses while playing, resumes while paused.
    void click();
    // The status line's double-click: closes the device and deletes its temporary file.
    void stop();
    // The timer's step while a device is loaded.
    Tick tick();

private:
    void closeTracked();

    CommandFunction command_;
    std::string alias_;
    std::string temporary_;
};

}  // namespace kvml::media
