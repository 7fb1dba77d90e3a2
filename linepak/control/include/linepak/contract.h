// The public contract of the LinePak control: its property names and indexes, the values of Type
// and Action, the codes left in Result and the message numbers of its Message event. Header-only,
// with no dependency on the host interface, so a host program, the codec and the tests share one
// copy of these numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace linepak {

// Property indexes (the host's five standard properties come first: name, index, left, top, tag).
enum PropertyIndex : std::uint16_t {
    PropInFile = 5,
    PropOutFile = 6,
    PropType = 7,
    PropOpen = 8,
    PropAction = 9,
    PropLinesPerFile = 10,
    PropResult = 11,
};

inline constexpr std::string_view kPropInFile = "InFile";
inline constexpr std::string_view kPropOutFile = "OutFile";
inline constexpr std::string_view kPropType = "Type";
inline constexpr std::string_view kPropOpen = "Open";
inline constexpr std::string_view kPropAction = "Action";
inline constexpr std::string_view kPropLinesPerFile = "LinesPerFile";
inline constexpr std::string_view kPropResult = "Result";

// The name of the property at `index`; empty for the standard properties and anything else.
constexpr std::string_view propertyName(unsigned index) {
    constexpr std::string_view names[] = {kPropInFile, kPropOutFile,       kPropType,  kPropOpen,
                                          kPropAction, kPropLinesPerFile, kPropResult};
    return index >= PropInFile && index <= PropResult ? names[index - PropInFile] : std::string_view();
}

// Values of Type.
enum CodecType : std::uint8_t { TypeUU = 0, TypeXX = 1, TypeAutoDetect = 2 };

// Values of Action: setting it runs the operation.
enum ActionValue : std::uint8_t { ActionDecode = 0, ActionEncode = 1 };

// Open counts as true only when it holds exactly this value.
inline constexpr std::int16_t kOpenTrue = -1;

// The design-time default of LinesPerFile.
inline constexpr std::int16_t kDefaultLinesPerFile = 950;

// Codes left in Result. Any other non-zero value is the status a Message handler returned.
enum Result : std::int16_t {
    ResultBadAction = 20000,  // Action was set to a value other than 0 or 1
    ResultOpenFailed = 20001, // a file failed to open, be read or be written, or an output was refused
    ResultNoBegin = 20002,    // decoding read all input and found no begin line
    ResultDone = 20003,       // encoding finished, or decoding wrote at least one file
    ResultNotFound = 20004,   // the input, or the next part of a split input, was not found
    ResultNoInFile = 20005,   // InFile is empty
};

// The name of a result code; empty for a code that is not one of them.
constexpr std::string_view resultName(int code) {
    constexpr std::string_view names[] = {"ResultBadAction", "ResultOpenFailed", "ResultNoBegin",
                                          "ResultDone",      "ResultNotFound",   "ResultNoInFile"};
    return code >= ResultBadAction && code <= ResultNoInFile ? names[code - ResultBadAction] : std::string_view();
}

// MsgNum of the Message event.
enum MessageNumber : std::int16_t {
    MsgDecodeFile = 1,  // decode, at each begin line, after its output was created: the file name
    MsgPartMissing = 2, // decode, next part missing: the part just read; reply: the next part's path
    MsgEncodeFile = 3,  // encode, each output file: its path; reply (first file only): the name to use
    MsgNextPart = 4,    // decode, before opening the next part: its path
    // An output was refused because it is a file the operation reads (the input, or a part of a
    // split input): the refused path. Nothing is written to it; the operation ends with
    // ResultOpenFailed. The handler's status and reply are not used.
    MsgSameFile = 5,
    // A decode failed inside a body: the path under which the incomplete output is kept. The file
    // the begin line names is left as it was. The handler's status and reply are not used.
    MsgPartialKept = 6,
    // An encoding into parts was refused before any file was written: the path of a part whose
    // name would repeat the first part's, or would not be found from the part before it (a name
    // that ends in digits, such as LOG24, runs into its own digits). The handler's status and
    // reply are not used; the operation ends with ResultOpenFailed.
    MsgPartNameRefused = 7,
    // A decoded body failed its check (a yEnc part's or file's CRC-32 or size, a base64 body that
    // ends in the middle of a group or runs on past its padding): the path under which its output
    // is kept (the name the body gives with ".damaged" appended, a number after it where that
    // exists). The file the body names is left as it was; the decoding goes on with the rest of
    // the text and ends with ResultOpenFailed. The handler's status and reply are not used. Only a
    // decoding under TypeAutoDetect reads yEnc and base64 bodies.
    MsgDamaged = 8,
};

// The name of a message number; empty for a number that is not one of them.
constexpr std::string_view messageName(int number) {
    constexpr std::string_view names[] = {"MsgDecodeFile", "MsgPartMissing", "MsgEncodeFile",
                                          "MsgNextPart",   "MsgSameFile",    "MsgPartialKept",
                                          "MsgPartNameRefused", "MsgDamaged"};
    return number >= MsgDecodeFile && number <= MsgDamaged ? names[number - MsgDecodeFile] : std::string_view();
}

} // namespace linepak
