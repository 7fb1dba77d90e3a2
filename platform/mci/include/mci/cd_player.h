// The CD command's argument: the main window starts the CD player program "zodev" with this one
// fixed 14-character argument, and the program plays the disc only when it is given exactly this.
#pragma once

#include <string_view>

namespace mci {

inline constexpr std::string_view kCdPlayerArgument = "--play-cdaudio";
static_assert(kCdPlayerArgument.size() == 14);

} // namespace mci
