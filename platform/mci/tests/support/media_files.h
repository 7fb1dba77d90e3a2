// Media made at test time: sounds and movies by sox and gst-launch-1.0 (run without a shell), MIDI
// and hand-built wave files by the small writers here, in a scratch directory of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mci::testing {

// Runs a program with its arguments and waits for it; its output goes to /dev/null. True when
// it exits with 0.
inline bool Run(const std::vector<std::string>& argv, std::string* output = nullptr) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        dup2(pipe_fds[1], 1);
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
        close(pipe_fds[0]);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output != nullptr) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A scratch directory, removed at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "kvml-mci-XXXXXX").string();
        path_ = mkdtemp(templ.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A PCM wave file: `dataBytes` of sample data (a sawtooth) declared as `declared` bytes (the same
// unless given), padded to an even size as the format wants.
inline std::vector<std::uint8_t> PcmWave(int channels, std::uint32_t rate, int bits, std::uint32_t dataBytes, std::int64_t declared = -1) {
    std::vector<std::uint8_t> b;
    const auto put = [&](const char* tag) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
    };
    put("RIFF");
    Put32(b, 36 + dataBytes + (dataBytes & 1));
    put("WAVE");
    put("fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(channels));
    Put32(b, rate);
    Put32(b, rate * static_cast<std::uint32_t>(channels * bits / 8));
    Put16(b, static_cast<unsigned>(channels * bits / 8));
    Put16(b, static_cast<unsigned>(bits));
    put("data");
    Put32(b, declared < 0 ? dataBytes : static_cast<std::uint32_t>(declared));
    for (std::uint32_t i = 0; i < dataBytes; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    if (dataBytes & 1) b.push_back(0);
    return b;
}

inline void PutVlq(std::vector<std::uint8_t>& b, std::uint32_t v) {
    std::uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0 && n < 4);
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(bytes[i] | (i > 0 ? 0x80 : 0)));
}

// A format 0 MIDI file at 480 ticks a quarter: `notes` notes of `ticksEach` ticks, one after the
// other, at `usPerQuarter` (a tempo event at the start).
inline std::vector<std::uint8_t> MidiFile(int notes, std::uint32_t ticksEach, std::uint32_t usPerQuarter = 500000) {
    std::vector<std::uint8_t> track;
    PutVlq(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerQuarter >> 16), static_cast<std::uint8_t>(usPerQuarter >> 8),
                               static_cast<std::uint8_t>(usPerQuarter)});
    PutVlq(track, 0);
    track.insert(track.end(), {0xC0, 0x00}); // piano
    for (int i = 0; i < notes; ++i) {
        const auto key = static_cast<std::uint8_t>(60 + i % 12);
        PutVlq(track, 0);
        track.insert(track.end(), {0x90, key, 100});
        PutVlq(track, ticksEach);
        track.insert(track.end(), {0x80, key, 0});
    }
    PutVlq(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(track.size());
    b.insert(b.end(), {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 8),
                       static_cast<std::uint8_t>(size)});
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// A RIFF RMID file around a MIDI file.
inline std::vector<std::uint8_t> RmidFile(const std::vector<std::uint8_t>& midi) {
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    Put32(b, static_cast<std::uint32_t>(12 + midi.size()));
    for (char c : std::string("RMIDdata")) b.push_back(static_cast<std::uint8_t>(c));
    Put32(b, static_cast<std::uint32_t>(midi.size()));
    b.insert(b.end(), midi.begin(), midi.end());
    if (midi.size() & 1) b.push_back(0);
    return b;
}

// sox: a sine of `seconds` in the named file, with sox's options for its format.
inline void Sox(const std::string& file, const std::vector<std::string>& format, const std::string& seconds) {
    std::vector<std::string> argv = {"sox", "-n"};
    argv.insert(argv.end(), format.begin(), format.end());
    argv.insert(argv.end(), {file, "synth", seconds, "sine", "440"});
    ASSERT_TRUE(Run(argv)) << "sox could not make " << file;
}

// gst-launch-1.0: a movie of `frames` test pictures of 160 x 120 at `fps`, with `encoder` and
// `muxer` (for example "jpegenc", "avimux").
inline void Movie(const std::string& file, int frames, int fps, const std::string& encoder, const std::string& muxer, int width = 160, int height = 120) {
    std::vector<std::string> argv = {"gst-launch-1.0", "-q", "videotestsrc", "num-buffers=" + std::to_string(frames), "!",
                                     "video/x-raw,width=" + std::to_string(width) + ",height=" + std::to_string(height) + ",framerate=" + std::to_string(fps) + "/1",
                                     "!", "videoconvert", "!"};
    std::string word;
    for (char c : encoder + " ! " + muxer + " ") {
        if (c == ' ') {
            if (!word.empty()) argv.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    argv.insert(argv.end(), {"!", "filesink", "location=" + file});
    ASSERT_TRUE(Run(argv)) << "gst-launch-1.0 could not make " << file;
}

// The duration gst-discoverer-1.0 reports for a file, in milliseconds; -1 when it reports none.
inline std::int64_t DiscovererMs(const std::string& file) {
    std::string out;
    Run({"gst-discoverer-1.0", file}, &out);
    const auto at = out.find("Duration: ");
    if (at == std::string::npos) return -1;
    int h = 0, m = 0;
    double s = 0;
    if (std::sscanf(out.c_str() + at + 10, "%d:%d:%lf", &h, &m, &s) != 3) return -1;
    return static_cast<std::int64_t>((h * 3600 + m * 60 + s) * 1000 + 1e-6);
}

} // namespace mci::testing
