/*
 * Interprets command strings such as "play song from 0 to 5000" and carries them out on the open
 * media devices. SendString splits off the verb and the device's name; Open and OpenDevice create
 * a device and enter it in devices_, while Dispatch parses the remaining arguments and calls the
 * Device. The map is keyed by the lower-case alias, or by the file name when no alias was given,
 * so names match in any case. A device has to be opened before another verb can name it. Failures
 * travel back as error codes, which Command turns into text.
 */
#include "mci/session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "device.h"
#include "dos/current_dir.h"
#include "mci/errors.h"
#include "mci/video_target.h"

namespace mci {

namespace {

// Both are counts of nanoseconds. The integer keeps millisecond conversions exact; the double is
// for frame arithmetic, where the rate may be fractional.
constexpr std::int64_t kMillisecond = 1'000'000;
constexpr double kSecond = 1e9;

// Works byte by byte, so the result is as long as the input and an offset found in it also fits
// the original text. The unsigned char parameter matters: tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips blanks only, not tabs. The result is a view into the caller's text and must not outlive
// it; text of nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Whether a word was quoted is not kept, so a quoted "from" still reads as the keyword.
struct Token {
    std::string text;  // as written, without its quotes
    std::string lower; // in lower case, for keywords
};

// Splits arguments at blanks; a double quote begins an argument that runs to the next one.
unsigned Tokenize(std::string_view text, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (text[i] == '"') {
            // An empty pair of quotes makes an empty token, which ParseInteger later refuses as a
            // number.
            const auto close = text.find('"', i + 1);
            if (close == std::string_view::npos) return kNoClosingQuote;
            word = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
            // The closing quote must be followed by a blank or the end: "a"b is an error, not two
            // arguments.
            if (i < text.size() && text[i] != ' ') return kExtraCharacters;
        } else {
            // A quote inside an unquoted word is an ordinary character. The min turns npos, for
            // the last word, into the end of the text.
            const auto end = std::min(text.find(' ', i), text.size());
            word = std::string(text.substr(i, end - i));
            i = end;
        }
        out.push_back({word, Lower(word)});
    }
    return kNoError;
}

unsigned ParseInteger(const std::string& text, std::int64_t& value) {
    // Signs are refused up front because from_chars would accept a minus; callers can therefore
    // rely on a value of zero or more.
    if (text.empty() || text[0] == '-' || text[0] == '+') return kBadInteger;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12a" stops early and fails, and so does a number too large
    // for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return kBadInteger;
    return kNoError;
}

// Where a file named in an open command lies on the host: a host path as it stands, anything
// else as a DOS path (a bare name lies in the current directory).
std::optional<std::filesystem::path> HostFile(const std::string& element) {
    if (element.starts_with('/')) return std::filesystem::path(element);
    // A name that cannot be located raises an exception, which becomes an empty result here. Open
    // then tries its next cut, and OpenDevice reports kFileNotFound.
    try {
        return dos::locate(element).host;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Where the keywords of an open command may begin: before each of `keywords` (each written with
// its blanks around it) in `text`, in order, and the end of the text.
std::vector<std::size_t> KeywordCuts(std::string_view text, std::initializer_list<const char*> keywords) {
    // The added blank lets a keyword at the very end match, as in "a.wav shareable", since the
    // patterns end in a blank.
    const std::string lower = Lower(text) + " ";
    std::vector<std::size_t> cuts;
    // The search resumes one character on, not after the match, because neighbouring keywords
    // share a blank: in "a type type b" the cuts are 1 and 6.
    for (const char* keyword : keywords)
        for (std::size_t at = lower.find(keyword); at != std::string::npos; at = lower.find(keyword, at + 1))
            if (at < text.size()) cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The end is added after sorting, so the list is never empty and callers may use its front.
    cuts.push_back(text.size());
    return cuts;
}

// An unset slot means the keyword has not been seen yet, which is how a second one is recognised
// as a duplicate.
struct OpenKeywords {
    std::optional<std::string> type;
    std::optional<std::string> alias;
};

// The keywords after an open command's file: "type T", "alias A" and "shareable", each once. A
// type is one word; an alias may hold blanks and runs to the next "type" or "shareable" keyword
// (or, when what follows that does not read, to a later one, or to the end).
unsigned ReadOpenKeywords(std::string_view after, OpenKeywords& out) {
    // Each call consumes one keyword with its value and hands the rest to itself, with what was
    // found so far in `out`; an empty rest ends the recursion.
    after = Trim(after);
    if (after.empty()) return kNoError;
    const auto end = std::min(after.find(' '), after.size());
    const std::string keyword = Lower(after.substr(0, end));
    after = Trim(after.substr(end));
    // The word is read past and recorded nowhere, so it does not change how the device is opened.
    if (keyword == "shareable") return ReadOpenKeywords(after, out);
    if (keyword != "type" && keyword != "alias") return kUnrecognizedKeyword;
    if (after.empty()) return kMissingParameter;
    std::optional<std::string>& slot = keyword == "type" ? out.type : out.alias;
    if (slot) return kDuplicateFlags;
    // Quotes settle where the value ends, so an alias given this way needs none of the trial cuts
    // below.
    if (after.front() == '"') {
        const auto close = after.find('"', 1);
        if (close == std::string_view::npos) return kNoClosingQuote;
        slot = std::string(after.substr(1, close - 1));
        after = after.substr(close + 1);
        if (!after.empty() && after.front() != ' ') return kExtraCharacters;
        return ReadOpenKeywords(after, out);
    }
    if (keyword == "type") {
        const auto valueEnd = std::min(after.find(' '), after.size());
        slot = std::string(after.substr(0, valueEnd));
        return ReadOpenKeywords(after.substr(valueEnd), out);
    }
    unsigned first = kNoError;
    // Tries the shortest alias first. For "my type song type waveaudio" the cuts are 2, 12 and 27:
    // at 2 the rest names a type twice and fails, at 12 the alias is "my type song" and the type
    // "waveaudio".
    const std::vector<std::size_t> cuts = KeywordCuts(after, {" type ", " shareable "});
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        // Works on a copy, so that a failed attempt leaves no type behind in `out` to make the
        // next one look like a duplicate.
        OpenKeywords attempt = out;
        attempt.alias = std::string(Trim(after.substr(0, cuts[i])));
        const unsigned failed = ReadOpenKeywords(after.substr(cuts[i]), attempt);
        if (failed == kNoError) {
            out = attempt;
            return kNoError;
        }
        if (i == 0) first = failed;
    }
    return first;
}

} // namespace

Options OptionsFromEnvironment() {
    Options options;
    // getenv returns null for an unset variable, and a string cannot be built from null; the field
    // then keeps the default that Options gives it.
    if (const char* sink = std::getenv("KVML_MCI_AUDIO_SINK")) options.audioSink = sink;
    if (const char* font = std::getenv("KVML_MCI_SOUNDFONT")) options.soundFont = font;
    return options;
}

Session::Session(Options options) : options_(std::move(options)) {}
// Defined here because destroying the map's unique_ptr<Device> values needs the complete Device
// type, which device.h provides.
Session::~Session() = default;

// Trims and lowers the name the way command names are, to match the keys of devices_.
bool Session::IsOpen(std::string_view alias) const { return devices_.contains(Lower(Trim(alias))); }

// Gives the reply on success and the error's text on failure, in the same string. Callers that
// must tell the two apart need SendString.
std::string Session::Command(std::string_view command) {
    std::string reply;
    const unsigned error = SendString(command, reply);
    return error == kNoError ? reply : ErrorText(error);
}

// Picks the longest key that `rest` begins with, so with "song" and "song two" both open, "song
// two from 1" means the second. Sets `used` to the name's length, and leaves it alone when nothing
// matches.
std::map<std::string, std::unique_ptr<Device>>::iterator Session::FindLongestAlias(std::string_view rest, std::size_t& used) {
    const std::string lower = Lower(rest);
    auto best = devices_.end();
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        const std::string& alias = it->first;
        // The name must end at a blank or at the end of the text, or "song" would also match
        // "songs".
        if (lower.starts_with(alias) && (lower.size() == alias.size() || lower[alias.size()] == ' ') &&
            (best == devices_.end() || alias.size() > best->first.size()))
            best = it;
    }
    if (best != devices_.end()) used = best->first.size();
    return best;
}

unsigned Session::SendString(std::string_view command, std::string& reply) {
    // Cleared first, so a command that fails early does not leave the previous answer in the
    // caller's string.
    reply.clear();
    command = Trim(command);
    if (command.empty()) return kMissingCommandString;
    const auto verbEnd = std::min(command.find(' '), command.size());
    const std::string verb = Lower(command.substr(0, verbEnd));
    const std::string_view rest = Trim(command.substr(verbEnd));

    static const std::vector<std::string> kVerbs = {"open", "close", "play", "pause", "resume", "stop", "seek", "step", "set", "status", "where", "window"};
    // The verb is checked before the device, so an unknown verb is reported as such even when no
    // device is named.
    if (std::find(kVerbs.begin(), kVerbs.end(), verb) == kVerbs.end()) return kUnrecognizedCommand;
    if (verb == "open") return Open(rest);
    if (rest.empty()) return kMissingDeviceName;

    // The device: a quoted name, else the longest open alias the text begins with (aliases may
    // hold blanks, as file names do), else the first word.
    std::string name;
    std::string_view args;
    auto device = devices_.end();
    if (rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) return kNoClosingQuote;
        name = std::string(rest.substr(1, close - 1));
        args = rest.substr(close + 1);
        if (!args.empty() && args.front() != ' ') return kExtraCharacters;
        // A quoted name must equal a key in full, apart from case; there is no prefix search here.
        device = devices_.find(Lower(name));
    } else {
        std::size_t used = 0;
        device = FindLongestAlias(rest, used);
        // With no open alias in front, the first word stands for the name, which lets "all" be
        // recognised below with its arguments split off.
        if (device == devices_.end()) used = std::min(rest.find(' '), rest.size());
        name = std::string(rest.substr(0, used));
        args = rest.substr(used);
    }
    args = Trim(args);

    if (device == devices_.end()) {
        // Reached only when no device has that name, so a device opened under the alias "all"
        // takes the command for itself.
        if (Lower(name) != "all") return kInvalidDeviceName;
        if (verb == "close" || verb == "stop" || verb == "pause" || verb == "resume") {
            if (!args.empty()) return kUnrecognizedKeyword;
            if (verb == "close") {
                devices_.clear();
                return kNoError;
            }
            // Errors and replies are dropped, so one device that refuses does not keep the others
            // from being stopped, paused or resumed.
            for (auto& [alias, open] : devices_) {
                std::string ignored;
                Dispatch(verb, alias, *open, {}, ignored);
            }
            return kNoError;
        }
        return kCannotUseAll;
    }
    if (verb == "close") {
        if (!args.empty()) return kUnrecognizedKeyword;
        // Erasing the entry destroys the Device, which closes it.
        devices_.erase(device);
        return kNoError;
    }
    return Dispatch(verb, device->first, *device->second, args, reply);
}

unsigned Session::Open(std::string_view rest) {
    if (rest.empty()) return kMissingDeviceName;
    // The file: a quoted name, or everything up to the first "type", "alias" or "shareable"
    // keyword, so that a name with blanks in it opens as it is. A name may hold one of those words
    // between blanks too ("blood type a.wav"), or a double quote: the first cut before a keyword
    // that leaves a file's name and keywords that read is taken; when there is none, the first
    // cut (or the quoted name's error).
    std::string element;
    // An unusable quote is not reported at once, because it may belong to the file's name; the
    // error is kept until the cuts below have been tried.
    unsigned quoteError = kNoError;
    if (rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            quoteError = kNoClosingQuote;
        } else if (close + 1 < rest.size() && rest[close + 1] != ' ') {
            quoteError = kExtraCharacters;
        } else {
            element = std::string(rest.substr(1, close - 1));
            if (element.empty()) return kMissingDeviceName;
            return OpenDevice(element, rest.substr(close + 1));
        }
    }
    // Unquoted, or a quote that is part of the name ("say "hi".wav", ""quoted".wav").
    const std::vector<std::size_t> cuts = KeywordCuts(rest, {" type ", " alias ", " shareable "});
    // For "blood type a.wav" the first cut leaves the name "blood" with type "a.wav", which reads,
    // but unless a file "blood" exists the loop goes on to the end cut and opens the whole name.
    for (std::size_t cut : cuts) {
        const std::string name(Trim(rest.substr(0, cut)));
        OpenKeywords read;
        // The keywords are read here only to judge the cut; OpenDevice reads them again for their
        // values.
        if (name.empty() || ReadOpenKeywords(rest.substr(cut), read) != kNoError) continue;
        std::error_code error;
        const auto host = HostFile(name);
        if (host && std::filesystem::is_regular_file(*host, error)) return OpenDevice(name, rest.substr(cut));
    }
    if (quoteError != kNoError) return quoteError;
    // No cut led to an existing file. The first one is used anyway, so that OpenDevice reports the
    // proper error for it.
    element = std::string(Trim(rest.substr(0, cuts.front())));
    if (element.empty()) return kMissingDeviceName;
    return OpenDevice(element, rest.substr(cuts.front()));
}

unsigned Session::OpenDevice(const std::string& element, std::string_view after) {
    OpenKeywords keywords;
    // Keywords, type, alias and file are checked in this order, which decides the error reported
    // when several are wrong.
    if (const unsigned failed = ReadOpenKeywords(after, keywords)) return failed;
    const std::optional<std::string>& typeName = keywords.type;
    const std::optional<std::string>& alias = keywords.alias;

    DeviceType type;
    std::string typeText;
    if (typeName) {
        typeText = Lower(*typeName);
    } else {
        // No type: the file's extension names it, as the system's table of extensions did.
        const auto dot = element.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : Lower(element.substr(dot + 1));
        if (extension == "wav") typeText = "waveaudio";
        else if (extension == "mid" || extension == "rmi") typeText = "sequencer";
        else if (extension == "avi") typeText = "avivideo";
        else return kExtensionNotFound;
    }
    if (typeText == "waveaudio") type = DeviceType::WaveAudio;
    else if (typeText == "sequencer") type = DeviceType::Sequencer;
    else if (typeText == "avivideo") type = DeviceType::AviVideo;
    else if (typeText == "cdaudio" || typeText == "dat" || typeText == "digitalvideo" || typeText == "mmmovie" || typeText == "overlay" ||
             typeText == "scanner" || typeText == "vcr" || typeText == "videodisc" || typeText == "other")
        return kDeviceNotInstalled;
    else return kInvalidDeviceName;

    // Without an alias the file name as written in the command, not its host path, becomes the
    // device's name for later commands.
    const std::string key = Lower(alias.value_or(element));
    if (key.empty()) return kMissingDeviceName;
    // Checked before the device is opened, so a duplicate costs no pipeline and leaves the device
    // already using the name untouched.
    if (devices_.contains(key)) return kDuplicateAlias;
    const auto host = HostFile(element);
    if (!host) return kFileNotFound;
    std::unique_ptr<Device> device;
    if (const unsigned failed = Device::Open(*host, type, options_, device)) return failed;
    // Movies start out counting in frames, the other types in milliseconds, until "set time
    // format" changes it.
    device->framesFormat = type == DeviceType::AviVideo;
    if (type == DeviceType::AviVideo && CurrentDefaultWindowMaker()) {
        // The window is made after the device has opened because its size comes from the picture;
        // an unknown size is passed as 0 by 0.
        const auto size = device->SourceSize().value_or(std::pair(0, 0));
        DefaultWindow window = CurrentDefaultWindowMaker()(alias.value_or(element), size.first, size.second);
        device->SetVideoTarget(FindVideoTarget(window.handle));
        // The device holds the target only weakly, so it must also keep the owner for its window
        // to last.
        device->KeepDefaultWindow(std::move(window.owner));
    }
    // Entered last, so an open that failed on the way leaves no name behind.
    devices_.emplace(key, std::move(device));
    return kNoError;
}

unsigned Session::Dispatch(std::string_view verb, const std::string& alias, Device& device, std::string_view args, std::string& reply) {
    std::vector<Token> tokens;
    if (const unsigned failed = Tokenize(args, tokens)) return failed;
    // Read once for the whole command: "set time format" takes effect from the next command on.
    const bool frames = device.framesFormat;
    const auto toNs = [&](std::int64_t value) {
        // Rounds up so that the position is never before the frame's start: at 30 frames a second,
        // frame 1 is 33,333,333.3 ns and becomes 33,333,334.
        return frames ? static_cast<std::int64_t>(std::ceil(static_cast<double>(value) * kSecond / device.FrameRate())) : value * kMillisecond;
    };
    const auto fromNs = [&](std::int64_t ns) {
        // Frames round to the nearest, which undoes the rounding up in toNs: 33,333,334 ns at 30
        // frames a second gives 1 again. Milliseconds are cut off, so 1,999,999 ns is 1.
        return frames ? static_cast<std::int64_t>(std::floor(static_cast<double>(ns) * device.FrameRate() / kSecond + 0.5)) : ns / kMillisecond;
    };
    // Non-zero when arguments are left over, for verbs that take none. Like the `if (const
    // unsigned failed = ...)` tests, this relies on kNoError being zero.
    const auto none = [&] { return tokens.empty() ? kNoError : kUnrecognizedKeyword; };

    if (verb == "play") {
        std::optional<std::int64_t> from, to;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& key = tokens[i].lower;
            if (key != "from" && key != "to") return kUnrecognizedKeyword;
            if (i + 1 >= tokens.size()) return kMissingParameter;
            std::int64_t value;
            // The increment steps over the value, so that the loop goes on with the next keyword.
            if (const unsigned failed = ParseInteger(tokens[++i].text, value)) return failed;
            auto& slot = key == "from" ? from : to;
            if (slot) return kDuplicateFlags;
            slot = value;
        }
        const std::int64_t length = fromNs(device.LengthNs());
        // Compared in the device's own units, before conversion. A movie of 10 seconds at 25
        // frames a second has length 250: "from 250" passes and "from 251" does not. Equal "from"
        // and "to" are allowed.
        if ((from && *from > length) || (to && *to > length) || (from && to && *to < *from)) return kOutOfRange;
        return device.Play(from ? std::optional(toNs(*from)) : std::nullopt, to ? std::optional(toNs(*to)) : std::nullopt);
    }
    if (verb == "pause") return none() ? kUnrecognizedKeyword : device.Pause();
    if (verb == "resume") return none() ? kUnrecognizedKeyword : device.Resume();
    if (verb == "stop") return none() ? kUnrecognizedKeyword : device.Stop();
    if (verb == "seek") {
        if (tokens.empty()) return kMissingParameter;
        if (tokens[0].lower != "to") return kUnrecognizedKeyword;
        if (tokens.size() < 2) return kMissingParameter;
        if (tokens.size() > 2) return kUnrecognizedKeyword;
        if (tokens[1].lower == "start") return device.Seek(0);
        // Passes the length on in nanoseconds, so that the end is not rounded to a frame or
        // millisecond.
        if (tokens[1].lower == "end") return device.Seek(device.LengthNs());
        std::int64_t value;
        if (const unsigned failed = ParseInteger(tokens[1].text, value)) return failed;
        if (value > fromNs(device.LengthNs())) return kOutOfRange;
        return device.Seek(toNs(value));
    }
    if (verb == "step") {
        if (!device.hasVideo()) return kUnrecognizedCommand;
        std::int64_t by = 1;
        bool reverse = false, haveBy = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].lower == "reverse") {
                if (reverse) return kDuplicateFlags;
                reverse = true;
            } else if (tokens[i].lower == "by") {
                if (haveBy) return kDuplicateFlags;
                if (i + 1 >= tokens.size()) return kMissingParameter;
                if (const unsigned failed = ParseInteger(tokens[++i].text, by)) return failed;
                haveBy = true;
            } else {
                return kUnrecognizedKeyword;
            }
        }
        // ParseInteger refuses signs, so `by` is not negative and negating it cannot overflow.
        // Without "by" the step is one frame.
        return device.Step(reverse ? -by : by);
    }
    if (verb == "set") {
        if (tokens.empty()) return kMissingParameter;
        if (tokens[0].lower == "time") {
            if (tokens.size() < 2 || tokens[1].lower != "format") return tokens.size() < 2 ? kMissingParameter : kUnrecognizedKeyword;
            if (tokens.size() < 3) return kMissingParameter;
            if (tokens.size() > 3) return kUnrecognizedKeyword;
            const std::string& format = tokens[2].lower;
            if (format == "ms" || format == "milliseconds") device.framesFormat = false;
            else if (format == "frames" && device.hasVideo()) device.framesFormat = true;
            else return kBadTimeFormat;
            return kNoError;
        }
        if (tokens[0].lower == "speed" && device.hasVideo()) {
            if (tokens.size() < 2) return kMissingParameter;
            if (tokens.size() > 2) return kUnrecognizedKeyword;
            std::int64_t speed;
            if (const unsigned failed = ParseInteger(tokens[1].text, speed)) return failed;
            // 1000 is normal speed. The old driver's 0 ("as fast as it can") has no counterpart
            // in a clocked pipeline.
            if (speed < 1 || speed > 100'000) return kOutOfRange;
            // The accepted range gives rates from 0.001 to 100; 1500, for example, becomes 1.5.
            // "status speed" multiplies by 1000 again and rounds.
            return device.SetRate(static_cast<double>(speed) / 1000.0);
        }
        return kUnrecognizedKeyword;
    }
    if (verb == "status") {
        if (tokens.empty()) return kMissingParameter;
        std::string item;
        // Joins the words with single blanks, so extra blanks between "time" and "format" make no
        // difference.
        for (const Token& t : tokens) item += (item.empty() ? "" : " ") + t.lower;
        if (item == "length") reply = std::to_string(fromNs(device.LengthNs()));
        else if (item == "position") reply = std::to_string(fromNs(device.PositionNs()));
        else if (item == "mode") {
            switch (device.mode()) {
            case Mode::Playing: reply = "playing"; break;
            case Mode::Paused: reply = "paused"; break;
            case Mode::Stopped: reply = "stopped"; break;
            }
        } else if (item == "time format") reply = frames ? "frames" : "milliseconds";
        else if (item == "ready" || item == "media present") reply = "true";
        else if (item == "speed" && device.hasVideo()) reply = std::to_string(std::lround(device.rate() * 1000));
        else return kUnrecognizedKeyword;
        return kNoError;
    }
    if (verb == "where") {
        if (!device.hasVideo()) return kUnrecognizedCommand;
        if (tokens.size() != 1 || tokens[0].lower != "source") return tokens.empty() ? kMissingParameter : kUnrecognizedKeyword;
        const auto size = device.SourceSize();
        if (!size) return kNoWindow;
        // Left, top, width and height: a picture of 320 by 240 gives "0 0 320 240".
        reply = "0 0 " + std::to_string(size->first) + " " + std::to_string(size->second);
        return kNoError;
    }
    if (verb == "window") {
        if (!device.hasVideo()) return kUnrecognizedCommand;
        if (tokens.empty()) return kMissingParameter;
        if (tokens[0].lower != "handle") return kUnrecognizedKeyword;
        if (tokens.size() < 2) return kMissingParameter;
        if (tokens.size() > 2) return kUnrecognizedKeyword;
        if (tokens[1].lower == "default") {
            // Back to a window of the device's own, when the program provides one.
            if (const DefaultWindowMaker& maker = CurrentDefaultWindowMaker()) {
                const auto size = device.SourceSize().value_or(std::pair(0, 0));
                DefaultWindow window = maker(alias, size.first, size.second);
                // The picture moves to the new window before the next line replaces the old owner,
                // so the device is not left pointing at a window being released.
                device.SetVideoTarget(FindVideoTarget(window.handle));
                device.KeepDefaultWindow(std::move(window.owner));
            } else {
                device.SetVideoTarget({});
            }
            return kNoError;
        }
        std::int64_t handle;
        if (const unsigned failed = ParseInteger(tokens[1].text, handle)) return failed;
        auto target = FindVideoTarget(handle);
        // The handle is looked up before the device is touched, so a wrong one leaves the picture
        // where it was.
        if (target.expired()) return kNoWindow;
        device.SetVideoTarget(std::move(target));
        return kNoError;
    }
    return kUnrecognizedCommand;
}

Session& DefaultSession() {
    // Built at the first call, and only once even when several threads make that call together.
    // Every caller shares its devices and aliases.
    static Session session;
    return session;
}

} // namespace mci
