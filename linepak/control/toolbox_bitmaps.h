// The toolbox pictures the LinePak control library carries, as complete .bmp file images.
#pragma once

#include <cstdint>
#include <vector>

namespace linepak {

// Resource ids of the toolbox pictures.
inline constexpr std::uint16_t kToolboxBitmapUp = 8000;   // 28 x 28, 16 colours
inline constexpr std::uint16_t kToolboxBitmapDown = 8001; // 28 x 28, 16 colours, pressed
inline constexpr std::uint16_t kToolboxBitmapMono = 8003; // 24 x 22, monochrome
inline constexpr std::uint16_t kToolboxBitmapEga = 8006;  // 28 x 28, 16 colours, for EGA screens

// The complete .bmp file image (BITMAPFILEHEADER + BITMAPINFOHEADER + palette + bottom-up rows padded to
// 4 bytes) of the toolbox picture with that resource id, or nullptr for an unknown id.
const std::vector<std::uint8_t>* toolboxBitmap(std::uint16_t id);

} // namespace linepak
