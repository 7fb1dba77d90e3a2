// The kit's pixel work on a picture, without any widget.
#pragma once

#include "imaging/picture.h"

namespace kvml::imaging {

// Mirrors left to right (horizontal) and/or top to bottom (vertical).
void mirror(Picture& picture, bool horizontal, bool vertical);

// Rotates clockwise by the angle in degrees. Multiples of 90 turn the pixels exactly; other
// angles rotate through GraphicsMagick onto a larger white canvas that holds the whole picture.
void rotate(Picture& picture, double degrees);

// Brightness and contrast, each 0 to 1 with 0.5 leaving it unchanged: brightness moves every
// level by (b - 0.5) x 255, contrast spreads the levels around the middle by 1 + (c - 0.5) x 2.
void brightnessContrast(Picture& picture, double brightness, double contrast);

// Gamma correction: level' = 255 x (level / 255) ^ (1 / gamma); above 1 lightens the mid tones.
void gamma(Picture& picture, double value);

// Reduces the picture to 256 colours (a palette chosen by GraphicsMagick, 8 bits) or 32768
// (5 bits a channel, 15 bits), dithering (Floyd-Steinberg) when asked.
void reduceColours(Picture& picture, int colours, bool dither);

// The pixels resampled to width x height by GraphicsMagick (filtered, for shrinking and the
// stretched copy of ikassign).
QImage resampled(const QImage& image, int width, int height);

}  // namespace kvml::imaging
