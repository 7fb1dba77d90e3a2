// The bodies a decoding under AutoDetect finds besides UU and XX: yEnc files (single or in parts,
// the parts in any order, each checked by its CRC-32 and the whole file by its own) and base64
// bodies of MIME messages. The decode operation hands it every line it reads while it searches for
// a begin line; the names these bodies give are made safe as a begin line's are.
#pragma once

#include "base64.h"
#include "codec_instance.h"
#include "files.h"
#include "text_reader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linepak {

// The name a yEnc or MIME body gives, reduced as a begin line's is: its last path component, no
// drive; nothing for an empty name, "." or "..", or one holding a NUL.
std::optional<std::string> safeBodyName(std::string_view name);

class OtherBodies {
public:
    // `namesAnInput` says whether a name reaches a file the operation reads.
    OtherBodies(CodecInstance& instance, DocumentOpener& opener, std::function<bool(const std::string&)> namesAnInput);
    ~OtherBodies();
    OtherBodies(const OtherBodies&) = delete;
    OtherBodies& operator=(const OtherBodies&) = delete;

    // A piece read while the UU decoding searches. True when it was taken: it belongs to a yEnc part,
    // a base64 body or the header fields of a MIME part; the rest of a long line may have been read
    // from `reader` with it. A failure that ends the operation leaves its result in `status`.
    bool take(const TextPiece& piece, TextReader& reader, std::int16_t& status);
    // Inside yEnc data, where a Ctrl-Z is a data character and not the end of the text.
    bool inData() const { return part_ != nullptr; }
    // A yEnc part is open, or a file's parts have not all come: the text goes on in the next part.
    bool waiting() const;
    // The end of one input file: a base64 body ends with it. `status` as for take().
    void endOfFile(std::int16_t& status);
    // Files written in full.
    int written() const { return written_; }
    // A body failed its check or was cut short; its output is kept under a name of its own.
    bool damaged() const { return damaged_; }
    // The operation failed: every output still open is kept as NAME.partial (MsgPartialKept).
    void keepPartial();

private:
    struct Set;
    struct Base64Body;
    bool takeYencLine(const TextPiece& piece, bool lineStart, TextReader& reader, std::int16_t& status);
    void place(Set& set, std::int64_t offset, std::int64_t length);
    void yencData(std::string_view chars);
    std::int16_t startPart(std::string_view line);
    void endPart(std::string_view line, std::int16_t& status);
    void settle(Set& set, std::int16_t& status);
    void dropSet(Set& set);
    bool takeHeaderLine(const TextPiece& piece, TextReader& reader, std::int16_t& status);
    std::int16_t startBase64(const std::string& name);
    void endBase64(std::int16_t& status);
    void finishOutput(OutputFile& out, const std::string& name, bool sound, std::int16_t& status);

    CodecInstance& instance_;
    DocumentOpener& opener_;
    std::function<bool(const std::string&)> namesAnInput_;
    std::vector<std::unique_ptr<Set>> sets_;
    Set* part_ = nullptr; // the set whose part is being read
    std::unique_ptr<Base64Body> base64_;
    bool lineStart_ = true;
    // The header fields of the MIME part being read.
    bool inHeaders_ = false;
    std::string field_;
    base64::PartHeaders headers_;
    int written_ = 0;
    bool damaged_ = false;
};

} // namespace linepak
