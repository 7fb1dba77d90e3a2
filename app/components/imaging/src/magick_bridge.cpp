#include "magick_bridge.h"

#include <mutex>

#include "imaging/picture.h"

namespace kvml::imaging::detail {

void startMagick() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

Magick::Image toMagick(const QImage& source) {
    startMagick();
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    // Format_RGB32 lines have no padding, so the pixels are one block of B, G, R, 0xff bytes.
    Magick::Image out(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), "BGRA",
                      Magick::CharPixel, image.constBits());
    out.matte(false);
    return out;
}

QImage fromMagick(const Magick::Image& source) {
    const long long w = source.columns(), h = source.rows();
    QImage image = blankImage(w, h);
    if (image.isNull()) return image;
    Magick::Image copy = source;
    copy.write(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), "BGRA", Magick::CharPixel, image.bits());
    const bool matte = source.matte();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = matte ? qAlpha(p) : 255;
            if (a == 255) {
                line[x] = p | 0xff000000;
            } else {
                const auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                line[x] = qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
            }
        }
    }
    return image;
}

int depthOfMagick(const Magick::Image& image) {
    if (image.classType() != Magick::PseudoClass) return 24;
    const unsigned colours = image.colorMapSize();
    return colours <= 2 ? 1 : colours <= 16 ? 4 : colours <= 256 ? 8 : 24;
}

}  // namespace kvml::imaging::detail
