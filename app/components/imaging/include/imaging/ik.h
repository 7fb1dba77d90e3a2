// The imaging kit's functions. Each takes the picture buffer first; a failure raises the kit's
// numbered error (kit_error.h) or a Basic file error.
#pragma once

#include "imaging/pic_buf.h"

namespace kvml {

// Loads the file named by the buffer's file name, in the format of its extension.
void ikLoad(PicBuf& buffer);
// Writes the picture to the file name in the format of its extension (JPEG at the buffer's
// quality); error 20106 when the format holds at most 256 colours and the picture has more bits.
void ikStore(PicBuf& buffer);
// Moves the view to the offsets (picture pixels); the buffer keeps it inside the picture.
void ikrepos(PicBuf& buffer, double x, double y, int = 0, int = 0);
// Reduces the colours to 256 or 32768, dithering when the flag is 1.
void ikReduceColors(PicBuf& buffer, int colours, int dither, int = 0, int = 0);
// Brightness and contrast, 0.5 leaving each unchanged.
void ikbrightcont(PicBuf& buffer, double brightness, double contrast);
// Gamma correction by the value (above 1 lighter, below 1 darker).
void ikgamma(PicBuf& buffer, double value);
// Mirrors horizontally and/or vertically (flags 1 or 0).
void ikMirror(PicBuf& buffer, int horizontal, int vertical);
// Rotates clockwise by the angle in degrees.
void ikrotate(PicBuf& buffer, double degrees, int = 0);
// Makes an empty (white) picture of the size, counting as the given bits per pixel.
void ikinit(PicBuf& buffer, int bitsPerPixel, int width, int height, int = 0);
// Copies the source's picture in: with `paste`, into the target rectangle of the picture
// (resampled to the rectangle's size, or at the source's size when it has none); otherwise,
// when the buffer stretches and holds a picture, resampled to that picture's size; otherwise
// the buffer takes the picture as it is.
void ikassign(PicBuf& buffer, bool paste, const PicBuf& source, bool = false);

}  // namespace kvml
