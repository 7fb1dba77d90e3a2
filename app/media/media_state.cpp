/*
 * Drives one playback device through text commands and turns its replies into status texts.
 * openAndStart records the alias and the temporary path; from then on click and tick ask the
 * device for its mode each time instead of keeping a copy, so the device's own answer decides what
 * happens. A non-empty alias_ is what marks a device as tracked. stop, the destructor and a tick
 * that finds it neither playing nor paused all end in closeTracked, which closes the device before
 * it deletes the unpacked file and clears both fields.
 */
#include "media/media_state.h"

#include <cstdint>
#include <cstdio>

#include "media/single_file_archive.h"

namespace kvml::media {

namespace {

std::string twoDigits(std::int64_t n) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
    return buffer;
}

std::string clock(std::int64_t seconds) {
    if (seconds >= 60) return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
    return ":" + twoDigits(seconds);
}

}  // namespace

std::string lengthText(std::int64_t seconds, bool addSecond) {
    if (seconds < 0) seconds = 0;
    if (seconds >= 60) return clock(seconds);
    return ":" + twoDigits(addSecond ? seconds + 1 : seconds);
}

std::string playingText(const std::string& alias, std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return " Playing " + alias + " " + clock(seconds);
}

std::string pausedText(const std::string& alias) { return "  " + alias + " is paused"; }

std::int64_t replyNumber(std::string_view reply) {
    std::size_t at = 0;
    while (at < reply.size() && reply[at] == ' ') ++at;
    std::int64_t value = 0;
    bool any = false;
    for (; at < reply.size() && reply[at] >= '0' && reply[at] <= '9'; ++at) {
        // Stops while value * 10 + 9 still fits in 64 bits; a longer run of digits yields the part
        // read so far.
        if (value > (INT64_MAX - 9) / 10) break;
        value = value * 10 + (reply[at] - '0');
        any = true;
    }
    return any ? value : 0;
}

// With four characters or fewer the alias is empty, and an empty alias leaves loaded() false.
std::string aliasOf(const std::string& file) { return file.size() <= 4 ? std::string() : file.substr(0, file.size() - 4); }

MediaState::~MediaState() { closeTracked(); }

std::int64_t MediaState::openAndStart(const std::string& file, const std::string& type, const std::string& alias,
                                      const std::string& temporary) {
    if (!temporary_.empty()) closeTracked();
    const std::string open = "open " + file + " type " + type + " alias " + alias;
    // An earlier device under the same alias (the same name with another extension, or the same
    // file again) would make the open fail and the start replay that device instead: it goes.
    if (!command(open).empty() && !alias.empty()) {
        const std::string mode = command("status " + alias + " mode");
        if (mode == "playing" || mode == "paused" || mode == "stopped") {
            command("close " + alias);
            command(open);
        }
    }
    alias_ = alias;
    temporary_ = temporary;
    command("play " + alias + " from 0");
    command("set " + alias + " time format ms");
    // Asked after the switch to milliseconds, so 185000 becomes 185 seconds; an error text has no
    // leading digits and gives 0.
    return replyNumber(command("status " + alias + " length")) / 1000;
}

void MediaState::click() {
    if (!loaded()) return;
    const std::string mode = command("status " + alias_ + " mode");
    if (mode == "paused")
        command("play " + alias_);
    else if (mode == "playing")
        command("pause " + alias_);
}

void MediaState::stop() { closeTracked(); }

MediaState::Tick MediaState::tick() {
    if (!loaded()) return {};
    const std::string mode = command("status " + alias_ + " mode");
    if (mode == "paused") return {Tick::Kind::Paused, pausedText(alias_)};
    if (mode == "playing")
        return {Tick::Kind::Playing, playingText(alias_, replyNumber(command("status " + alias_ + " position")) / 1000)};
    // Any other mode counts as the end, an error text included, so a device that never opened is
    // dropped here too.
    closeTracked();
    return {Tick::Kind::Ended, {}};
}

void MediaState::closeTracked() {
    if (!alias_.empty()) command("close " + alias_);
    deleteUnpacked(temporary_);
    temporary_.clear();
    alias_.clear();
}

}  // namespace kvml::media
