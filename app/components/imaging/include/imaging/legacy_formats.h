// Readers (and, for making test pictures, writers) of the old paint formats that no library here
// reads: GEM IMG, Microsoft Paint MSP (versions 1 and 2), PC Paint PIC and IFF ILBM/PBM.
//
// A reader takes the file's whole content and returns the picture, or raises kitUnreadable for
// bytes that are not a picture of the format (a wrong signature, a header that does not add up,
// data that ends early) and kitTooBig for a picture above `limit` pixels. It never reads outside
// the bytes given, and it allocates the picture only after the header passed those checks.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRgb>

#include "imaging/picture.h"

namespace kvml::imaging {

// GEM IMG: monochrome and 2 to 8 bit planes, with an XIMG palette or the standard colours.
Picture readGemImg(QByteArrayView bytes, long long limit = maxPicturePixels);

// Microsoft Paint: version 1 (uncompressed) and version 2 (run-length lines). Always 1 bit.
Picture readMsp(QByteArrayView bytes, long long limit = maxPicturePixels);

// PC Paint / Pictor PIC: 1 to 8 bits in one or more planes, packed blocks or uncompressed, with
// its CGA, EGA or VGA palette.
Picture readPcPaintPic(QByteArrayView bytes, long long limit = maxPicturePixels);

// IFF ILBM (1 to 8 planes with CMAP, extra-half-brite, HAM6/HAM8, 24 and 32 planes) and the
// chunky PBM variant, uncompressed or ByteRun1.
Picture readIlbm(QByteArrayView bytes, long long limit = maxPicturePixels);

// Writers for the formats no program here writes. The picture's colours are used as they are
// (black and white for MSP: a pixel counts as white when its grey level is at least 128).
enum class MspVersion { V1, V2 };
QByteArray writeMsp(const QImage& image, MspVersion version);

// PC Paint PIC with 8 bits in one plane and a VGA palette (`palette`, at most 256 entries;
// every pixel must be one of them), packed in blocks with a run marker.
QByteArray writePcPaintPic(const QImage& image, const QList<QRgb>& palette);

// GEM IMG with `planes` bit planes (1 to 8) and, above one plane, an XIMG palette; pixels must
// be palette colours. Lines that repeat the one before use the vertical-replication record.
QByteArray writeGemImg(const QImage& image, int planes, const QList<QRgb>& palette);

// Dr. Halo CUT (8-bit indices, run-length lines) and its palette file (.PAL). The CUT itself is
// read through GraphicsMagick (picture_files.h).
QByteArray writeHaloCut(const QImage& image, const QList<QRgb>& palette);
QByteArray writeHaloPalette(const QList<QRgb>& palette);

}  // namespace kvml::imaging
