/*
 * Changes pictures: mirroring, turning, tone curves, fewer colours and new sizes. All but
 * resampled(), which returns a new image, work on the caller's picture in place. Free angles, the
 * 256-colour palette and resampling go through GraphicsMagick and back, with its exceptions turned
 * into KitError; the rest is done on the pixels here, which must be 32-bit RGB. Where an operation
 * changes how many colours a picture may hold, bitsPerPixel is set along with the pixels.
 */
#include "imaging/picture_ops.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "imaging/kit_error.h"
#include "magick_bridge.h"

namespace kvml::imaging {
namespace {

void requirePicture(const Picture& picture) {
    if (picture.isNull()) throw KitError(kitNoPicture);
}

// Reads lines as QRgb, so the image must have 32 bits a pixel. scanLine() detaches shared data, so
// other copies of the image keep their pixels.
void applyTable(QImage& image, const std::array<std::uint8_t, 256>& table) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgb(table[qRed(p)], table[qGreen(p)], table[qBlue(p)]);
        }
    }
}

// Rounds before clamping: 72.5 becomes 73, and -3 becomes 0.
std::uint8_t clampLevel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

void mirror(Picture& picture, bool horizontal, bool vertical) {
    requirePicture(picture);
    if (!horizontal && !vertical) return;
    picture.image = picture.image.mirrored(horizontal, vertical);
}

void rotate(Picture& picture, double degrees) {
    requirePicture(picture);
    if (!std::isfinite(degrees)) throw KitError(kitBadArgument);
    // Brings the angle into 0 up to but not including 360: -90 gives 270 and 450 gives 90. The
    // outer fmod turns the 360 that a full turn yields back into 0.
    const double turn = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    if (turn == 0.0) return;
    // Quarter turns only move pixels, so no new colours arise and bitsPerPixel stays. The format
    // is forced back to RGB32 for the pixel loops.
    if (turn == 90.0 || turn == 180.0 || turn == 270.0) {
        picture.image = picture.image.transformed(QTransform().rotate(turn)).convertToFormat(QImage::Format_RGB32);
        return;
    }
    const double rad = turn * M_PI / 180.0;
    const double w = picture.width(), h = picture.height();
    // The size of the box around the turned picture, checked before GraphicsMagick has to find
    // memory for it: 100 by 100 at 45 degrees needs about 141 by 141.
    const double nw = std::abs(w * std::cos(rad)) + std::abs(h * std::sin(rad));
    const double nh = std::abs(w * std::sin(rad)) + std::abs(h * std::cos(rad));
    if (nw * nh > static_cast<double>(maxPicturePixels)) throw KitError(kitTooBig);
    try {
        Magick::Image image = detail::toMagick(picture.image);
        image.backgroundColor(Magick::Color("white"));
        image.rotate(turn);
        // The picture is replaced only after the result is known to exist, so a failure leaves it
        // as it was.
        QImage out = detail::fromMagick(image);
        if (out.isNull()) throw KitError(kitTooBig);
        picture.image = std::move(out);
        if (picture.bitsPerPixel < 24) picture.bitsPerPixel = 24;  // the edges blend new colours in
    } catch (const Magick::Exception&) {
        throw KitError(kitTooBig);
    }
}

// 0.5 is neutral for both values. Contrast spreads levels around the middle, 127.5: at contrast 1
// the spread is 2, so level 100 becomes 72.5, rounded to 73. The spread stops at 0, as a negative
// one would invert the picture.
void brightnessContrast(Picture& picture, double brightness, double contrast) {
    requirePicture(picture);
    if (!std::isfinite(brightness) || !std::isfinite(contrast)) throw KitError(kitBadArgument);
    const double offset = (brightness - 0.5) * 255.0;
    const double spread = std::max(0.0, 1.0 + (contrast - 0.5) * 2.0);
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = clampLevel((v - 127.5) * spread + 127.5 + offset);
    applyTable(picture.image, table);
}

// Black and white stay fixed while values above 1 lighten what lies between: at 2, level 64
// becomes 128. Zero or less is refused because the exponent is 1 / value.
void gamma(Picture& picture, double value) {
    requirePicture(picture);
    if (!std::isfinite(value) || value <= 0) throw KitError(kitBadArgument);
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = clampLevel(255.0 * std::pow(v / 255.0, 1.0 / value));
    applyTable(picture.image, table);
}

void reduceColours(Picture& picture, int colours, bool dither) {
    requirePicture(picture);
    // The pixels stay 32-bit; setting bitsPerPixel to 8 is what lets writePictureFile() save the
    // picture as a GIF.
    if (colours == 256) {
        try {
            Magick::Image image = detail::toMagick(picture.image);
            image.quantizeColors(256);
            image.quantizeDither(dither);
            image.quantize();
            QImage out = detail::fromMagick(image);
            if (out.isNull()) throw KitError(kitTooBig);
            picture.image = std::move(out);
        } catch (const Magick::Exception&) {
            throw KitError(kitTooBig);
        }
        picture.bitsPerPixel = 8;
        return;
    }
    if (colours != 32768) throw KitError(kitBadArgument);
    // Five bits a channel; the error of each pixel is spread to its neighbours when dithering.
    QImage& image = picture.image;
    const int w = image.width();
    // Cell x + 1 belongs to pixel x, so the spare cell at each end takes the error that falls
    // beyond the line's edges and no bounds check is needed.
    std::vector<std::array<int, 3>> here(w + 2), next(w + 2);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // After the swap this buffer still holds the errors of a line already done.
        std::fill(next.begin(), next.end(), std::array<int, 3>{});
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            std::array<int, 3> level = {qRed(p), qGreen(p), qBlue(p)};
            std::array<int, 3> out{};
            for (int c = 0; c < 3; ++c) {
                const int wanted = std::clamp(level[c] + (dither ? here[x + 1][c] / 16 : 0), 0, 255);
                // Rounds to the nearest of 32 steps and widens back to 0 to 255: 100 gives step
                // 12, which stands for 99, leaving an error of 1. Levels 0 and 255 come back
                // unchanged.
                const int five = (wanted * 31 + 127) / 255;
                out[c] = (five * 255 + 15) / 31;
                const int error = wanted - out[c];
                if (dither) {
                    // Floyd-Steinberg weights: 7 to the right, then 3, 5 and 1 on the line below.
                    // They add up to 16, and the division waits until the sum is used, so small
                    // errors are not lost.
                    here[x + 2][c] += error * 7;
                    next[x][c] += error * 3;
                    next[x + 1][c] += error * 5;
                    next[x + 2][c] += error;
                }
            }
            line[x] = qRgb(out[0], out[1], out[2]);
        }
        std::swap(here, next);
    }
    picture.bitsPerPixel = 15;
}

// The area is multiplied in 64 bits, as 70000 by 70000 would overflow an int. An unchanged size
// returns the image as it is. Only pixels come back, so a caller holding a Picture must settle its
// bitsPerPixel itself.
QImage resampled(const QImage& image, int width, int height) {
    if (image.isNull()) throw KitError(kitNoPicture);
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > maxPicturePixels) throw KitError(kitBadArgument);
    if (width == image.width() && height == image.height()) return image;
    try {
        Magick::Image m = detail::toMagick(image);
        Magick::Geometry size(static_cast<unsigned>(width), static_cast<unsigned>(height));
        size.aspect(true);  // exactly this size
        m.zoom(size);
        QImage out = detail::fromMagick(m);
        if (out.isNull()) throw KitError(kitTooBig);
        return out;
    } catch (const Magick::Exception&) {
        throw KitError(kitTooBig);
    }
}

}  // namespace kvml::imaging
