// Fuzzes the decode operation on arbitrary text spread over several part files: the first byte
// picks the codec and how the program answers a missing part, the second how many parts the rest
// is cut into. The decoding works in a directory that holds links to a file and a directory
// outside it; afterwards nothing outside may have changed, every part must be as it was, and no
// temporary file may be left.
#include "decoder.h"
#include "fuzz_scratch.h"
#include "results.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FuzzInstance : public linepak::CodecInstance {
public:
    FuzzInstance(std::uint8_t type, bool supplyPart) : type_(type), supplyPart_(supplyPart) {}
    std::string inFile() override { return "fuzzin1.uue"; }
    std::string outFile() override { return {}; }
    std::uint8_t type() override { return type_; }
    std::int16_t open() override { return -1; }
    std::int16_t linesPerFile() override { return 950; }
    std::vector<std::string> written; // the names the decoding wrote, as its messages gave them
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        if (linepak::messageName(number).empty()) std::abort();
        if (number == linepak::MsgDecodeFile || number == linepak::MsgPartialKept) written.push_back(text);
        if (reply) *reply = number == linepak::MsgPartMissing && supplyPart_ && ++supplied_ < 3 ? "fuzzin1.uue" : text;
        return 0;
    }

private:
    std::uint8_t type_;
    bool supplyPart_;
    int supplied_ = 0;
};

class CheckingOpener : public linepak::DocumentOpener {
public:
    void open(const std::string& path) override {
        if (path.empty() || path[0] != '/') std::abort();
    }
};

const char kVictim[] = "victim";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linepak::fuzz;
    const std::string& root = scratchDirectory();
    if (size < 2) return 0;
    if (::chdir(root.c_str()) != 0) std::abort();
    emptyScratch();
    if (::mkdir("outside", 0700) != 0 || ::mkdir("work", 0700) != 0) std::abort();
    writeFile("outside/victim", reinterpret_cast<const std::uint8_t*>(kVictim), sizeof kVictim - 1);
    if (::chdir("work") != 0 || ::symlink("../outside/victim", "link") != 0 || ::symlink("../outside", "dirlink") != 0 ||
        ::symlink("../outside/absent", "dangling") != 0)
        std::abort();

    const std::size_t parts = 1 + data[1] % 4;
    const std::uint8_t* text = data + 2;
    const std::size_t length = size - 2;
    std::vector<std::string> names, contents;
    for (std::size_t k = 0; k < parts; ++k) {
        std::size_t from = length * k / parts, to = length * (k + 1) / parts;
        names.push_back("fuzzin" + std::to_string(k + 1) + ".uue");
        contents.emplace_back(reinterpret_cast<const char*>(text + from), to - from);
        writeFile(names.back(), text + from, to - from);
    }

    FuzzInstance instance(static_cast<std::uint8_t>(data[0] % 3), (data[0] & 0x80) != 0);
    CheckingOpener opener;
    std::int16_t result = linepak::decode(instance, opener);
    if (linepak::resultName(result).empty()) std::abort();

    // Nothing outside the working directory changed, every part is as it was, and no temporary
    // file is left behind.
    if (namesIn("../outside") != std::vector<std::string>{"victim"} || readFile("../outside/victim") != kVictim)
        std::abort();
    if (namesIn("..") != std::vector<std::string>{"outside", "work"}) std::abort();
    for (std::size_t k = 0; k < parts; ++k)
        if (readFile(names[k]) != contents[k]) std::abort();
    for (const std::string& name : namesIn("."))
        if (name.starts_with(".linepak-") && name.ends_with(".tmp") &&
            std::find(instance.written.begin(), instance.written.end(), name) == instance.written.end())
            std::abort();
    return 0;
}
