#include "other_bodies.h"

#include "results.h"
#include "yenc.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace linepak {

namespace {

// yEnc files whose parts are being gathered at once; each holds an open temporary file.
constexpr std::size_t kMaxOpenSets = 64;

std::string absolute(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    std::vector<char> cwd(4096);
    while (!::getcwd(cwd.data(), cwd.size())) {
        if (cwd.size() > (1u << 20)) return name;
        cwd.resize(cwd.size() * 2);
    }
    std::string dir = cwd.data();
    return dir + (dir.ends_with('/') ? "" : "/") + name;
}

// The rest of a cut line, read whole up to `limit`; false (the line dropped) past that.
bool wholeLine(const TextPiece& piece, TextReader& reader, std::string& line, std::size_t limit) {
    line.assign(piece.text);
    return !piece.cut || reader.appendRestOfLine(line, limit);
}

} // namespace

std::optional<std::string> safeBodyName(std::string_view text) {
    std::string name;
    for (char c : text)
        if (c != '\r' && c != '\n') name += c;
    if (auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.erase(0, 2);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

// One yEnc file: its output, the parts it has had, and the part being read.
struct OtherBodies::Set {
    std::string name;
    std::int64_t size = 0, total = 0;
    OutputFile out;
    struct Received {
        std::int64_t end; // exclusive
        std::uint32_t crc;
        bool good;
    };
    std::map<std::int64_t, Received> parts; // by the offset of their first byte
    std::optional<std::uint32_t> crc;       // the whole file's, as its end lines give it
    bool crcConflict = false;
    bool covered = false; // every byte has come, in sound parts or not

    // The part being read.
    std::int64_t number = 0;
    std::int64_t begin = -1, length = 0, decoded = 0, kept = 0;
    std::uint32_t partCrc = 0;
    bool escaped = false, skip = false, lost = false;
    // Decoded bytes not yet checked and written: the CRC is taken over large blocks, many times
    // faster than line by line.
    std::vector<unsigned char> staged;
    std::size_t used = 0;
    void flush() {
        if (used == 0) return;
        partCrc = yenc::crc32(partCrc, staged.data(), used);
        if (!lost && !skip && begin >= 0) {
            // Never past the part's end: a part that runs over is not sound, and writes nothing beyond.
            const std::int64_t room = length - kept;
            const std::size_t keep = static_cast<std::int64_t>(used) > room ? static_cast<std::size_t>(room) : used;
            out.write(staged.data(), keep);
            kept += static_cast<std::int64_t>(keep);
        }
        used = 0;
    }
};

struct OtherBodies::Base64Body {
    OutputFile out;
    std::string name;
    base64::Decoder decoder;
};

OtherBodies::OtherBodies(CodecInstance& instance, DocumentOpener& opener,
                         std::function<bool(const std::string&)> namesAnInput)
    : instance_(instance), opener_(opener), namesAnInput_(std::move(namesAnInput)) {}

OtherBodies::~OtherBodies() = default;

bool OtherBodies::waiting() const {
    if (part_) return true;
    return std::any_of(sets_.begin(), sets_.end(), [](const auto& set) { return !set->covered; });
}

bool OtherBodies::take(const TextPiece& piece, TextReader& reader, std::int16_t& status) {
    const bool lineStart = lineStart_;
    lineStart_ = !piece.cut;
    if (part_) return takeYencLine(piece, lineStart, reader, status);
    if (base64_) {
        if (lineStart && piece.text.empty() && piece.lineEnd) {
            endBase64(status);
            return true;
        }
        if (lineStart && piece.text.starts_with("--")) {
            endBase64(status); // a boundary: the part is over
            return true;
        }
        if (base64::Decoder::classify(piece.text) == base64::Decoder::Chars::Data) {
            auto* bytes = reinterpret_cast<unsigned char*>(base64_->out.reserve(piece.text.size()));
            base64_->out.commit(base64_->decoder.feed(piece.text, bytes));
            return true;
        }
        // A line of other text ends the body, and is looked at as text.
        endBase64(status);
        if (status) return true;
    }
    if (!lineStart) return false;
    if (piece.text.starts_with("=ybegin")) {
        std::string line;
        const bool whole = wholeLine(piece, reader, line, yenc::kMaxKeywordLine);
        lineStart_ = true;
        if (whole) status = startPart(line);
        return true;
    }
    if (takeHeaderLine(piece, reader, status)) return true;
    // The decoding reads the rest of a begin line itself.
    lineStart_ = !piece.cut || piece.text.starts_with("begin");
    return false;
}

// ---- yEnc ----

bool OtherBodies::takeYencLine(const TextPiece& piece, bool lineStart, TextReader& reader, std::int16_t& status) {
    Set& set = *part_;
    // Keyword lines stand at the start of a line; "=y" is never an escape an encoder writes.
    if (!lineStart || set.escaped || !piece.text.starts_with("=y")) {
        yencData(piece.text);
        if (set.out.failed()) status = ResultOpenFailed;
        return true;
    }
    std::string line;
    const bool whole = wholeLine(piece, reader, line, yenc::kMaxKeywordLine);
    lineStart_ = true;
    if (!whole) return true; // a keyword line longer than any real one: dropped
    if (line.starts_with("=yend")) {
        endPart(line, status);
    } else if (line.starts_with("=ypart")) {
        if (auto range = yenc::parsePart(line); range && set.begin < 0 && set.decoded == 0) {
            if (range->end > set.size) set.lost = true; // a part outside its file
            else place(set, range->begin - 1, range->end - range->begin + 1);
        }
    } else if (line.starts_with("=ybegin")) {
        // The part before never ended: it is not taken.
        set.lost = true;
        part_ = nullptr;
        settle(set, status);
        if (!status) status = startPart(line);
    } else {
        yencData(line);
    }
    if (!status && part_ && part_->out.failed()) status = ResultOpenFailed;
    return true;
}

void OtherBodies::place(Set& set, std::int64_t offset, std::int64_t length) {
    set.flush();
    set.begin = offset;
    set.length = length;
    // A copy of a part already had sound is read and checked, but does not overwrite it.
    auto had = set.parts.find(offset);
    set.skip = had != set.parts.end() && had->second.good && had->second.end == offset + length;
    if (!set.skip) set.out.seekTo(offset);
}

void OtherBodies::yencData(std::string_view chars) {
    Set& set = *part_;
    if (set.begin < 0) {
        // Without its =ypart line only a single-part file, or the first of one part, has a place.
        if (set.number <= 1 && (set.number == 0 || set.total <= 1)) place(set, 0, set.size);
        else set.lost = true;
    }
    constexpr std::size_t kStaged = 1 << 18;
    if (set.staged.empty()) set.staged.resize(kStaged);
    if (kStaged - set.used < chars.size()) set.flush();
    if (chars.size() > kStaged) {
        // A line longer than the block: decoded in block-sized steps.
        for (std::size_t at = 0; at < chars.size(); at += kStaged / 2) yencData(chars.substr(at, kStaged / 2));
        return;
    }
    const std::size_t n = yenc::decodeData(chars, set.staged.data() + set.used, set.escaped);
    set.used += n;
    set.decoded += static_cast<std::int64_t>(n);
}

std::int16_t OtherBodies::startPart(std::string_view line) {
    std::optional<yenc::Begin> begin = yenc::parseBegin(line);
    if (!begin) return 0; // not a begin line: text
    std::optional<std::string> name = safeBodyName(begin->name);
    if (!name) return 0;
    auto found = std::find_if(sets_.begin(), sets_.end(),
                              [&](const auto& set) { return set->name == *name && set->size == begin->size; });
    Set* set = found == sets_.end() ? nullptr : found->get();
    if (!set) {
        if (namesAnInput_(*name)) {
            instance_.raiseMessage(MsgSameFile, *name, nullptr);
            return ResultOpenFailed;
        }
        if (sets_.size() >= kMaxOpenSets) return ResultOpenFailed;
        sets_.push_back(std::make_unique<Set>());
        set = sets_.back().get();
        set->name = *name;
        set->size = begin->size;
        set->total = begin->total;
        if (!set->out.create(*name)) {
            sets_.pop_back();
            return ResultOpenFailed;
        }
        part_ = set;
        if (std::int16_t status = instance_.raiseMessage(MsgDecodeFile, *name, nullptr)) return status;
    }
    part_ = set;
    set->number = begin->part;
    if (begin->total > 0 && set->total == 0) set->total = begin->total;
    set->begin = -1;
    set->length = set->decoded = set->kept = 0;
    set->partCrc = 0;
    set->used = 0;
    set->escaped = set->skip = set->lost = false;
    return 0;
}

void OtherBodies::endPart(std::string_view line, std::int16_t& status) {
    Set& set = *part_;
    // A part without data lines (an empty file) had no line to place it.
    if (set.begin < 0 && !set.lost && (set.number == 0 || (set.number == 1 && set.total <= 1))) place(set, 0, set.size);
    set.flush();
    part_ = nullptr;
    std::optional<yenc::End> end = yenc::parseEnd(line);
    const bool single = set.number == 0;
    bool good = end && !set.lost && set.begin >= 0 && end->size == set.decoded && set.decoded == set.length;
    if (good && end->partCrc && *end->partCrc != set.partCrc) good = false;
    // A single-part file's crc32 is its part's; a part's crc32 is the whole file's.
    if (good && single && end->crc && *end->crc != set.partCrc) good = false;
    if (end && !single && end->crc) {
        if (set.crc && *set.crc != *end->crc) set.crcConflict = true;
        set.crc = end->crc;
    }
    if (set.begin >= 0 && !set.skip) {
        auto had = set.parts.find(set.begin);
        if (had == set.parts.end() || !had->second.good || had->second.end != set.begin + set.length)
            set.parts[set.begin] = {set.begin + set.length, set.partCrc, good};
    } else if (set.lost && set.parts.empty() && single) {
        // A single-part file whose data had no place: it is over, and damaged.
        set.parts[0] = {0, 0, false};
    }
    settle(set, status);
}

void OtherBodies::settle(Set& set, std::int16_t& status) {
    std::int64_t at = 0;
    std::uint32_t crc = 0;
    bool sound = true;
    for (const auto& [offset, part] : set.parts) {
        if (offset != at) return; // a gap or an overlap: more parts to come
        crc = yenc::crc32Combine(crc, part.crc, part.end - offset);
        sound = sound && part.good;
        at = part.end;
    }
    if (set.parts.empty() || at != set.size) {
        if (!(set.parts.size() == 1 && set.parts.begin()->second.end == 0 && !set.parts.begin()->second.good)) return;
        sound = false;
    }
    set.covered = true;
    // A part that failed its check may still come again, sound, later in the text.
    if (!sound) return;
    if (set.crcConflict || (set.crc && *set.crc != crc && set.number != 0)) sound = false;
    finishOutput(set.out, set.name, sound, status);
    dropSet(set);
}

void OtherBodies::dropSet(Set& set) {
    if (part_ == &set) part_ = nullptr;
    sets_.erase(std::find_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s.get() == &set; }));
}

// ---- base64 ----

bool OtherBodies::takeHeaderLine(const TextPiece& piece, TextReader& reader, std::int16_t& status) {
    std::string_view text = piece.text;
    auto field = [&] {
        if (!field_.empty()) headers_.addField(field_);
        field_.clear();
    };
    if (text.empty() && piece.lineEnd) {
        // The end of a part's header fields: its body follows.
        const bool had = inHeaders_;
        field();
        inHeaders_ = false;
        std::optional<std::string> name = headers_.fileName();
        const bool body = had && headers_.base64() && name;
        headers_.clear();
        if (body) status = startBase64(*name);
        return body;
    }
    const bool continued = inHeaders_ && (text.front() == ' ' || text.front() == '\t');
    if (!continued && !base64::isFieldLine(text)) {
        field();
        inHeaders_ = false;
        headers_.clear();
        return false;
    }
    std::string line;
    const bool whole = wholeLine(piece, reader, line, base64::kMaxField);
    lineStart_ = true;
    if (continued) {
        if (whole && field_.size() + line.size() <= base64::kMaxField) field_ += line;
        else field_.clear(); // a field longer than any real one: dropped
    } else {
        field();
        inHeaders_ = true;
        if (whole) field_ = line;
    }
    return true;
}

std::int16_t OtherBodies::startBase64(const std::string& given) {
    std::optional<std::string> name = safeBodyName(given);
    if (!name) return 0;
    if (namesAnInput_(*name)) {
        instance_.raiseMessage(MsgSameFile, *name, nullptr);
        return ResultOpenFailed;
    }
    auto body = std::make_unique<Base64Body>();
    body->name = *name;
    if (!body->out.create(*name)) return ResultOpenFailed;
    base64_ = std::move(body);
    return instance_.raiseMessage(MsgDecodeFile, *name, nullptr);
}

void OtherBodies::endBase64(std::int16_t& status) {
    std::unique_ptr<Base64Body> body = std::move(base64_);
    auto* bytes = reinterpret_cast<unsigned char*>(body->out.reserve(2));
    body->out.commit(body->decoder.finish(bytes));
    finishOutput(body->out, body->name, body->decoder.sound(), status);
}

// ---- outputs ----

void OtherBodies::finishOutput(OutputFile& out, const std::string& name, bool sound, std::int16_t& status) {
    if (!sound) {
        damaged_ = true;
        std::optional<std::string> kept = out.keepAs(name + ".damaged");
        instance_.raiseMessage(MsgDamaged, kept ? *kept : name, nullptr);
        return;
    }
    // A part supplied by the program may be the very file this body names.
    if (namesAnInput_(name)) {
        instance_.raiseMessage(MsgSameFile, name, nullptr);
        status = ResultOpenFailed;
        return;
    }
    if (!out.commit()) {
        status = ResultOpenFailed;
        return;
    }
    ++written_;
    if (instance_.open() == kOpenTrue) opener_.open(absolute(name));
}

void OtherBodies::endOfFile(std::int16_t& status) {
    lineStart_ = true;
    if (base64_) endBase64(status);
    inHeaders_ = false;
    field_.clear();
    headers_.clear();
    if (status || waiting()) return;
    // Nothing waits for more text: a file all of whose parts came, some of them damaged, is over.
    while (!sets_.empty() && !status) {
        Set& set = *sets_.front();
        finishOutput(set.out, set.name, false, status);
        dropSet(set);
    }
}

void OtherBodies::keepPartial() {
    auto keep = [&](OutputFile& out, const std::string& name) {
        if (!out.pending()) return;
        if (auto kept = out.keepAs(name + ".partial")) instance_.raiseMessage(MsgPartialKept, *kept, nullptr);
    };
    for (auto& set : sets_) {
        set->flush();
        keep(set->out, set->name);
    }
    if (base64_) keep(base64_->out, base64_->name);
    sets_.clear();
    base64_.reset();
    part_ = nullptr;
}

} // namespace linepak
