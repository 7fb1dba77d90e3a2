// Result codes left in `Result` and the message numbers of the `Message` event.
#pragma once

#include <cstdint>

namespace linepak {

enum Result : std::int16_t {
    ResultBadAction = 20000, // Action was set to a value other than 0 or 1
    ResultOpenFailed = 20001, // a file failed to open (or, here, to be read or written)
    ResultNoBegin = 20002,    // decoding read all input and found no begin line
    ResultDone = 20003,       // encoding finished, or decoding wrote at least one file
    ResultNotFound = 20004,   // the input, or the next part of a split input, was not found
    ResultNoInFile = 20005,   // InFile is empty
};

enum MessageNumber : std::int16_t {
    MsgDecodeFile = 1, // decode, at each begin line: the file name
    MsgPartMissing = 2, // decode, next part missing: the part just read; reply: the next part's path
    MsgEncodeFile = 3, // encode, each output file: its path; reply (first file only): the name to use
    MsgNextPart = 4,   // decode, before opening the next part: its path
};

enum CodecType : std::uint8_t { TypeUU = 0, TypeXX = 1, TypeAutoDetect = 2 };

} // namespace linepak
