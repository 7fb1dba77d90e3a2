// What every fuzz target of our picture readers checks, whatever the bytes: the reader returns a
// picture of positive size whose depth is one the kit knows, or refuses the bytes with the kit's
// error; it never reads outside them.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"

template <class Reader>
int checkPictureReader(Reader read, const std::uint8_t* data, std::size_t size) {
    using namespace kvml::imaging;
    try {
        const Picture picture = read(QByteArrayView(data, static_cast<qsizetype>(size)), 1 << 20);
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) std::abort();
        if (picture.image.format() != QImage::Format_RGB32) std::abort();
        const int bits = picture.bitsPerPixel;
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24) std::abort();
    } catch (const KitError& e) {
        if (e.number() != kitUnreadable && e.number() != kitTooBig) std::abort();
    }
    return 0;
}
