// The field reader: how the application reads a value from its text data files.
#pragma once

#include <string>
#include <string_view>

namespace basic {

// Bytes to read from: peek() and get() give the next byte (0 to 255) or -1 at the end.
class ByteSource {
public:
    virtual int peek() = 0;
    virtual int get() = 0;

protected:
    ~ByteSource() = default;
};

// Reads one field: skips leading blanks; a field ends at a comma or at the end of the line
// (LF or CR LF), and the comma or line end is consumed; a field that begins with a double quote
// runs to the next double quote, and what follows it up to the next comma or line end is
// skipped. Raises 62 when the source is already at its end. Of a field longer than `longest`
// bytes only the first `longest` are kept; the rest is read past.
std::string readField(ByteSource& in, std::size_t longest = std::string::npos);

// The first field of one line of text, as readField would take it (an empty line gives "").
std::string firstField(std::string_view line);

}  // namespace basic
