#include "basic/field_reader.h"

#include "dos/error.h"

namespace basic {
namespace {

constexpr int end = -1;

// Consumes a line end at the front of `in`: LF, CR LF, or a CR that closes the text.
bool takeLineEnd(ByteSource& in) {
    if (in.peek() == '\n') {
        in.get();
        return true;
    }
    if (in.peek() != '\r') return false;
    in.get();
    if (in.peek() == '\n' || in.peek() == end) {
        if (in.peek() == '\n') in.get();
        return true;
    }
    return false;  // a lone CR inside a line: already taken, and counted as data by the caller
}

class TextSource final : public ByteSource {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    int peek() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : end; }
    int get() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : end; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string readField(ByteSource& in, std::size_t longest) {
    if (in.peek() == end) throw dos::BasicError(dos::errInputPastEnd);
    while (in.peek() == ' ') in.get();

    std::string field;
    const bool quoted = in.peek() == '"';
    if (quoted) {
        in.get();
        while (in.peek() != end && in.peek() != '"') {
            const char c = static_cast<char>(in.get());
            if (field.size() < longest) field += c;
        }
        in.get();  // the closing quote
    }
    while (in.peek() != end) {
        if (in.peek() == ',') {
            in.get();
            break;
        }
        if (in.peek() == '\r' || in.peek() == '\n') {
            if (takeLineEnd(in)) break;
            if (!quoted && field.size() < longest) field += '\r';
            continue;
        }
        const char c = static_cast<char>(in.get());
        if (!quoted && field.size() < longest) field += c;
    }
    return field;
}

std::string firstField(std::string_view line) {
    if (line.empty()) return {};
    TextSource in(line);
    return readField(in);
}

}  // namespace basic
