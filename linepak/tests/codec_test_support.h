// Shared pieces of the codec tests: a scratch directory the test works in, file helpers, and a
// codec instance whose settings and Message handler a test sets directly.
#pragma once

#include "codec_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace linepak::test {

// Creates a fresh directory, makes it the working directory for the test, and removes it after.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "linepak-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "<missing " + path.string() + ">";
    std::string s;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::string randomBytes(std::size_t n, unsigned seed = 1) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// The names in `dir`, sorted.
inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary files an operation left in `dir` (none, after any operation that returned).
inline std::vector<std::string> temporaryFiles(const std::filesystem::path& dir = ".") {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with(".linepak-")) found.push_back(e.path().filename().string());
    return found;
}

struct RaisedMessage {
    std::int16_t number;
    std::string text;
    bool operator==(const RaisedMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RaisedMessage& m) {
    return os << "(" << m.number << ", \"" << m.text << "\")";
}

// Settings set by the test; every Message is recorded, and `handler` may change the reply text and
// return a status.
class ScriptedInstance : public CodecInstance {
public:
    std::string in, out;
    std::uint8_t codecType = 2;
    std::int16_t openValue = 0;
    std::int16_t lines = 950;
    std::vector<RaisedMessage> messages;
    std::function<std::int16_t(std::int16_t, std::string&)> handler;

    std::string inFile() override { return in; }
    std::string outFile() override { return out; }
    std::uint8_t type() override { return codecType; }
    std::int16_t open() override { return openValue; }
    std::int16_t linesPerFile() override { return lines; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        messages.push_back({number, text});
        std::string edited = text;
        std::int16_t status = handler ? handler(number, edited) : 0;
        if (reply) *reply = edited;
        return status;
    }
};

class RecordingOpener : public DocumentOpener {
public:
    std::vector<std::string> opened;
    void open(const std::string& path) override { opened.push_back(path); }
};

} // namespace linepak::test
