#include "magick_bridge.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/picture.h"

namespace kvml::imaging::detail {

void startMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // A file whose header claims more pixels than the kit makes is refused before its pixels
        // are decoded: a small file must not cost gigabytes of memory first.
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, static_cast<MagickLib::magick_int64_t>(maxPicturePixels));
    });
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
    if (w <= 0 || h <= 0 || w * h > maxPicturePixels) return {};
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (image.isNull()) return image;
    // The pixel cache is read directly, a band of lines to each thread: a photograph of tens of
    // megapixels converts in a few hundredths of a second.
    Magick::Image copy = source;
    // The pixel packets hold the image's own colour space: CMYK (a print shop's JPEG or TIFF),
    // CIE Lab and the like are turned into RGB first, or their channels would show as RGB ones.
    switch (copy.colorSpace()) {
    case Magick::RGBColorspace:
    case Magick::GRAYColorspace:
    case Magick::TransparentColorspace:
    case Magick::Rec601LumaColorspace:
    case Magick::Rec709LumaColorspace:
        break;
    default:
        copy.colorSpace(Magick::RGBColorspace);
        break;
    }
    const Magick::PixelPacket* pixels = copy.getConstPixels(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (pixels == nullptr) return {};
    const bool matte = source.matte();
    const auto convert = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const Magick::PixelPacket* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (long long x = 0; x < w; ++x) {
                const int r = in[x].red >> (QuantumDepth - 8), g = in[x].green >> (QuantumDepth - 8), b = in[x].blue >> (QuantumDepth - 8);
                if (!matte) {
                    line[x] = 0xff000000u | (static_cast<QRgb>(r) << 16) | (static_cast<QRgb>(g) << 8) | static_cast<QRgb>(b);
                } else {
                    // GraphicsMagick's opacity: 0 is opaque. Transparent pixels are laid on white.
                    const int a = 255 - (in[x].opacity >> (QuantumDepth - 8));
                    const auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                    line[x] = qRgb(over(r), over(g), over(b));
                }
            }
        }
    };
    const int rows = static_cast<int>(h);
    const int bands = std::clamp(rows / 256, 1, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) threads.emplace_back(convert, rows * band / bands, rows * (band + 1) / bands);
    convert(0, rows / bands);
    for (std::thread& t : threads) t.join();
    return image;
}

int depthOfMagick(const Magick::Image& image) {
    if (image.classType() != Magick::PseudoClass) return 24;
    const unsigned colours = image.colorMapSize();
    return colours <= 2 ? 1 : colours <= 16 ? 4 : colours <= 256 ? 8 : 24;
}

}  // namespace kvml::imaging::detail
