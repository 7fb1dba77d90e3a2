// Fuzzes the decode operation on arbitrary text: the first byte picks the codec and how the
// program answers a missing part, the rest is the input file.
#include "decoder.h"
#include "fuzz_scratch.h"
#include "results.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzInstance : public linepak::CodecInstance {
public:
    FuzzInstance(std::uint8_t type, bool supplyPart) : type_(type), supplyPart_(supplyPart) {}
    std::string inFile() override { return "fuzzin.txt"; }
    std::string outFile() override { return {}; }
    std::uint8_t type() override { return type_; }
    std::int16_t open() override { return -1; }
    std::int16_t linesPerFile() override { return 950; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        if (number < 1 || number > 4) std::abort();
        if (reply) *reply = number == linepak::MsgPartMissing && supplyPart_ && ++supplied_ < 3 ? "fuzzin.txt" : text;
        return 0;
    }

private:
    std::uint8_t type_;
    bool supplyPart_;
    int supplied_ = 0;
};

class CountingOpener : public linepak::DocumentOpener {
public:
    void open(const std::string& path) override {
        if (path.empty() || path[0] != '/') std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linepak::fuzz::scratchDirectory();
    if (size == 0) return 0;
    linepak::fuzz::emptyScratch();
    linepak::fuzz::writeFile("fuzzin.txt", data + 1, size - 1);
    FuzzInstance instance(static_cast<std::uint8_t>(data[0] % 3), (data[0] & 0x80) != 0);
    CountingOpener opener;
    std::int16_t result = linepak::decode(instance, opener);
    if (result < linepak::ResultBadAction || result > linepak::ResultNoInFile) std::abort();
    return 0;
}
