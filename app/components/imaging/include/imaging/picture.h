// A picture as the imaging kit holds it: its pixels and the colour depth it stands for.
#pragma once

#include <QImage>

namespace kvml::imaging {

// The pixels are always 32-bit RGB (QImage::Format_RGB32), whatever the file held, so every
// operation and the display work on one layout. bitsPerPixel is the depth the picture counts as:
// that of the file it came from (1, 4, 8, 24), lowered by a colour reduction, 24 for pixels made
// here. It decides whether a format that holds at most 256 colours can take the picture.
struct Picture {
    QImage image;
    int bitsPerPixel = 24;

    bool isNull() const { return image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
};

// The number of colours a depth can show: 2 to the bits (16,777,216 for 24 bits).
long long colourCount(int bitsPerPixel);

// The largest picture the kit makes, in pixels (width x height): 2^28, a 16384 x 16384 square.
inline constexpr long long maxPicturePixels = 1LL << 28;

// A blank picture of that size in white (its pixels allocated), or a null one when the size is
// not positive or above `limit` pixels, or the memory is not there.
QImage blankImage(long long width, long long height, long long limit = maxPicturePixels);

}  // namespace kvml::imaging
