// Fuzzes an encode followed by a decode: random data under random options (UU or XX, lines per
// part, the input's name, the output's name, the codec the decoder is told) must come back byte
// for byte, from the first part alone, with one next-part message for each further part.
#include "decoder.h"
#include "encoder.h"
#include "fuzz_scratch.h"
#include "results.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Settings : public linepak::CodecInstance {
public:
    std::string in, out;
    std::uint8_t codec = 0;
    std::int16_t lines = 0;
    std::vector<std::pair<std::int16_t, std::string>> messages;

    std::string inFile() override { return in; }
    std::string outFile() override { return out; }
    std::uint8_t type() override { return codec; }
    std::int16_t open() override { return 0; }
    std::int16_t linesPerFile() override { return lines; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        messages.emplace_back(number, text);
        if (reply) *reply = text;
        return 0;
    }
};

class NoOpener : public linepak::DocumentOpener {
public:
    void open(const std::string&) override { std::abort(); }
};

// Names whose lengths exercise the part numbering. A number replaces the end of the name, so a name
// whose stem ends in digits of its own ("LOG24") cannot always be numbered back: such a split must
// be refused before anything is written.
const char* const kNames[] = {"d",        "data.bin", "REPORT.DOC", "x9.bin", "9",        "N.z",
                              "LONGNAME", ".hidden",  "a.b.c",      "AB",     "LOG24.TXT"};
const char* const kOutputs[] = {"", "enc/", "enc/custom.txt", "enc/Q1.UUE"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linepak::fuzz;
    const std::string& root = scratchDirectory();
    if (size < 3) return 0;
    if (::chdir(root.c_str()) != 0) std::abort();
    emptyScratch();
    if (::mkdir("enc", 0700) != 0 || ::mkdir("dec", 0700) != 0) std::abort();

    const std::uint8_t encodeType = data[0] & 1;
    // The decoder is told the codec, or left to detect it.
    const std::uint8_t decodeType = data[0] & 2 ? encodeType : linepak::TypeAutoDetect;
    const std::int16_t lines = static_cast<std::int16_t>(data[1] % 12) - 1; // -1 and 0 never split
    const std::string name = kNames[data[2] % std::size(kNames)];
    const std::string output = kOutputs[(data[2] / std::size(kNames)) % std::size(kOutputs)];
    const std::string payload(reinterpret_cast<const char*>(data + 3), size - 3);
    writeFile("enc/" + name, data + 3, size - 3);

    Settings enc;
    enc.in = "enc/" + name;
    enc.out = output;
    enc.codec = encodeType;
    enc.lines = lines;
    const std::int16_t encoded = linepak::encode(enc);
    if (encoded == linepak::ResultOpenFailed && enc.messages.back().first == linepak::MsgPartNameRefused) {
        // Refused: only the input is there.
        if (::unlink(("enc/" + name).c_str()) != 0 || ::rmdir("enc") != 0) std::abort();
        return 0;
    }
    if (encoded != linepak::ResultDone) std::abort();
    if (::unlink(("enc/" + name).c_str()) != 0) std::abort();
    const std::size_t dataLines = (payload.size() + 44) / 45;
    const std::size_t parts = lines >= 1 && dataLines > static_cast<std::size_t>(lines)
                                  ? (dataLines + static_cast<std::size_t>(lines) - 1) / static_cast<std::size_t>(lines)
                                  : 1;
    if (enc.messages.size() != parts) std::abort();

    if (::chdir("dec") != 0) std::abort();
    Settings dec;
    dec.in = "../" + enc.messages.front().second;
    dec.codec = decodeType;
    NoOpener opener;
    if (linepak::decode(dec, opener) != linepak::ResultDone) std::abort();
    if (readFile(name) != payload) std::abort();
    if (dec.messages.size() != parts) std::abort(); // the begin line, then each further part
    for (std::size_t k = 1; k < parts; ++k)
        if (dec.messages[k] != std::make_pair(std::int16_t{linepak::MsgNextPart}, "../" + enc.messages[k].second))
            std::abort();
    return 0;
}
