// Reading and writing picture files by their extension: GraphicsMagick for the common formats
// (and CUT with its palette, MacPaint), our own readers for GEM IMG, MSP, PIC and ILBM.
#pragma once

#include <filesystem>
#include <string_view>

#include "imaging/picture.h"

namespace kvml::imaging {

// The file's format as the kit knows it from the extension (lower case, no dot): "bmp", "dib",
// "pcx", "tga", "gif", "tif", "tiff", "jpg", "jpeg", "png", "cut", "mac", "img", "lbm", "iff",
// "msp", "pic". Empty for anything else.
std::string_view formatOfExtension(std::string_view extension);

// The largest picture file the kit reads: 1 GiB.
inline constexpr unsigned long long maxPictureFileBytes = 1ULL << 30;

// Reads the picture at the host path in the format its extension names. The bytes are read by
// us and handed to the decoder, so no name is ever interpreted by the library (a name such as
// "|cmd" or "x[2]" is just a name). A CUT file's palette is the file beside it with the same
// name and the extension .pal in any case. 53 for a missing file, 75 for one that cannot be
// read, kitUnknownFormat, kitUnreadable, kitTooBig (also for a file above maxPictureFileBytes and
// for a picture the memory cannot hold).
Picture readPictureFile(const std::filesystem::path& file);

// Writes the picture at the host path in the format its extension names, through a temporary
// file that is renamed into place. jpegQuality 1 to 100. A format that holds at most 256
// colours (GIF) refuses a picture above 8 bits with kitNeeds256Colours and writes nothing.
// A picture of at most 8 bits is written with a palette where the format has one.
void writePictureFile(const Picture& picture, const std::filesystem::path& file, int jpegQuality = 75);

// GraphicsMagick's reading and writing for pixel work: the picture as a Magick image and back.
// Declared in magick_bridge.h (internal).

}  // namespace kvml::imaging
