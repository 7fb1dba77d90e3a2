// The error numbers of the media command strings and the texts that go with them, worded as
// the old interface worded them, so that a caller that shows a failed command's reply shows what
// users of that interface saw.
#pragma once

#include <string>

namespace mci {

enum Error : unsigned {
    kNoError = 0,
    kUnrecognizedKeyword = 259,
    kUnrecognizedCommand = 261,
    kHardware = 262,
    kInvalidDeviceName = 263,
    kMissingCommandString = 267,
    kBadInteger = 270,
    kDriverInternal = 272,
    kMissingParameter = 273,
    kFileNotFound = 275,
    kDeviceNotReady = 276,
    kCannotUseAll = 279,
    kExtensionNotFound = 281,
    kOutOfRange = 282,
    kDuplicateAlias = 289,
    kMissingDeviceName = 292,
    kBadTimeFormat = 293,
    kNoClosingQuote = 294,
    kDuplicateFlags = 295,
    kInvalidFile = 296,
    kExtraCharacters = 305,
    kDeviceNotInstalled = 306,
    kSequencerNoMidiPresent = 343,
    kNoWindow = 346,
    kFileRead = 348,
};

// The text of an error number; "" for a number that is not one of ours (as the old call left
// its buffer empty and said so).
std::string ErrorText(unsigned error);

} // namespace mci
