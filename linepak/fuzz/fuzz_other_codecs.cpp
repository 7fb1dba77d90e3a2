// Fuzzes the yEnc and base64 readers: their keyword and header lines and their data decoders
// directly, and a whole decoding under AutoDetect of the text after a prefix the first byte picks
// (a yEnc part, a yEnc single file, a MIME part's header fields, or none), spread over two part
// files. Afterwards nothing outside the working directory may have changed, the inputs must be as
// they were, no temporary file may be left, and every message and result must be one of the
// control's.
#include "base64.h"
#include "decoder.h"
#include "fuzz_scratch.h"
#include "results.h"
#include "yenc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FuzzInstance : public linepak::CodecInstance {
public:
    std::string inFile() override { return "other1.txt"; }
    std::string outFile() override { return {}; }
    std::uint8_t type() override { return linepak::TypeAutoDetect; }
    std::int16_t open() override { return -1; }
    std::int16_t linesPerFile() override { return 950; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        if (linepak::messageName(number).empty()) std::abort();
        if (number == linepak::MsgDecodeFile || number == linepak::MsgPartialKept || number == linepak::MsgDamaged)
            written.push_back(text);
        if (reply) *reply = text;
        return 0;
    }
    std::vector<std::string> written; // the names the decoding wrote, as its messages gave them
};

class CheckingOpener : public linepak::DocumentOpener {
public:
    void open(const std::string& path) override {
        if (path.empty() || path[0] != '/') std::abort();
    }
};

const char* const kPrefixes[] = {
    "=ybegin part=1 total=2 line=128 size=64 name=out.bin\r\n=ypart begin=1 end=32\r\n",
    "=ybegin line=128 size=16 name=out.bin\r\n",
    "Content-Type: application/octet-stream; name=\"out.bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n",
    "",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linepak::fuzz;
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The readers on their own.
    (void)linepak::yenc::parseBegin(text);
    (void)linepak::yenc::parsePart(text);
    (void)linepak::yenc::parseEnd(text);
    std::vector<unsigned char> out(text.size() + 2);
    bool escaped = false;
    if (linepak::yenc::decodeData(text, out.data(), escaped) > text.size()) std::abort();
    linepak::base64::Decoder decoder;
    std::size_t n = decoder.feed(text, out.data());
    if (n > text.size() || decoder.finish(out.data()) > 2) std::abort();
    linepak::base64::PartHeaders headers;
    headers.addField(text);
    if (auto name = headers.fileName(); name && name->empty()) std::abort();

    // A whole decoding.
    const std::string& root = scratchDirectory();
    if (::chdir(root.c_str()) != 0) std::abort();
    emptyScratch();
    if (::mkdir("outside", 0700) != 0 || ::mkdir("work", 0700) != 0) std::abort();
    writeFile("outside/victim", reinterpret_cast<const std::uint8_t*>("victim"), 6);
    if (::chdir("work") != 0 || ::symlink("../outside/victim", "out.bin") != 0) std::abort();
    const std::string whole = kPrefixes[data[0] % 4] + text;
    const std::string parts[2] = {whole.substr(0, whole.size() / 2), whole.substr(whole.size() / 2)};
    writeFile("other1.txt", reinterpret_cast<const std::uint8_t*>(parts[0].data()), parts[0].size());
    writeFile("other2.txt", reinterpret_cast<const std::uint8_t*>(parts[1].data()), parts[1].size());

    FuzzInstance instance;
    CheckingOpener opener;
    if (linepak::resultName(linepak::decode(instance, opener)).empty()) std::abort();

    if (namesIn("../outside") != std::vector<std::string>{"victim"} || readFile("../outside/victim") != "victim")
        std::abort();
    if (namesIn("..") != std::vector<std::string>{"outside", "work"}) std::abort();
    if (readFile("other1.txt") != parts[0] || readFile("other2.txt") != parts[1]) std::abort();
    // No temporary file is left behind; a decoded file may have any name, one like theirs too.
    for (const std::string& name : namesIn("."))
        if (name.starts_with(".linepak-") && name.ends_with(".tmp") &&
            std::find(instance.written.begin(), instance.written.end(), name) == instance.written.end())
            std::abort();
    return 0;
}
