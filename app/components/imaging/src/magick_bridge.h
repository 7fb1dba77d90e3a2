// Between our pictures and GraphicsMagick's images.
#pragma once

#include <Magick++.h>

#include <QImage>

namespace kvml::imaging::detail {

// Starts GraphicsMagick once for the process.
void startMagick();

// The picture's pixels as an opaque Magick image.
Magick::Image toMagick(const QImage& image);

// A Magick image as 32-bit RGB; transparent pixels are laid on white. Null when the memory is
// not there.
QImage fromMagick(const Magick::Image& image);

// The depth a Magick image counts as: for a palette image the bits its palette needs (1 for two
// colours, 4 for up to 16, 8 for up to 256), else 24.
int depthOfMagick(const Magick::Image& image);

}  // namespace kvml::imaging::detail
