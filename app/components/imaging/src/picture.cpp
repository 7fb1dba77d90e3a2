// Picture helpers shared by the readers and the kit.
#include "imaging/picture.h"

namespace kvml::imaging {

long long colourCount(int bitsPerPixel) {
    if (bitsPerPixel <= 0) return 0;
    return 1LL << std::min(bitsPerPixel, 32);
}

QImage blankImage(long long width, long long height, long long limit) {
    if (width <= 0 || height <= 0 || width > 1'000'000 || height > 1'000'000 || width * height > limit) return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (!image.isNull()) image.fill(Qt::white);
    return image;
}

}  // namespace kvml::imaging
