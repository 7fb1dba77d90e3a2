// The imaging kit's numbered errors. They reach the caller as Basic run-time errors, so a
// handler's error rule (on_error.h) treats them like any other.
#pragma once

#include "dos/error.h"

namespace kvml::imaging {

inline constexpr int kitUnknownFormat = 20101;   // the file name's extension names no format the kit has
inline constexpr int kitUnreadable = 20102;      // the file is not a picture of its format, or it is damaged
inline constexpr int kitWriteFailed = 20103;     // the picture could not be written
inline constexpr int kitRatioRefused = 20104;    // a zoom ratio outside the kit's limits
inline constexpr int kitNoPicture = 20105;       // the buffer holds no picture
inline constexpr int kitNeeds256Colours = 20106; // the format holds at most 256 colours
inline constexpr int kitNoClipboardPicture = 20107;  // the clipboard holds no picture
inline constexpr int kitTooBig = 20108;          // the picture would be larger than the kit makes
inline constexpr int kitBadArgument = 20109;     // an argument out of range (size, angle, colours)

class KitError : public dos::BasicError {
public:
    explicit KitError(int number) : dos::BasicError(number) {}
};

}  // namespace kvml::imaging
