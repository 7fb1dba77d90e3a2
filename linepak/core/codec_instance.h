// What an encode or decode operation needs of the control that runs it. The control binding reads
// these from its data block each time they are asked for; tests provide them directly.
#pragma once

#include <cstdint>
#include <string>

namespace linepak {

class CodecInstance {
public:
    virtual ~CodecInstance() = default;
    virtual std::string inFile() = 0;
    virtual std::string outFile() = 0;
    virtual std::uint8_t type() = 0;
    virtual std::int16_t open() = 0;
    virtual std::int16_t linesPerFile() = 0;
    // Raises `Message`. Returns the host's status (0 on success); when `reply` is given it receives
    // the text as the handler left it.
    virtual std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) = 0;
};

// Hands a finished output to the program the desktop associates with it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void open(const std::string& path) = 0;
};

} // namespace linepak
