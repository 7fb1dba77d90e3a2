/*
 * Carries out the commands on a PicBuf: loading, storing, recolouring, turning, creating and
 * assigning its picture. A command that edits in place gets the picture through `changing`, alters
 * it and then calls `pictureChanged`, while one that brings a new picture hands it to
 * `setPicture`. Picture work runs inside `guarded`, which turns a failed allocation into a
 * KitError.
 */
#include "imaging/ik.h"

#include <QPainter>

#include <cmath>
#include <new>

#include "dos/current_dir.h"
#include "imaging/kit_error.h"
#include "imaging/picture_files.h"
#include "imaging/picture_ops.h"

namespace kvml {

using namespace imaging;

namespace {

// The null check comes before `pictureForChange`, so no operation is ever handed an empty picture.
Picture& changing(PicBuf& buffer) {
    if (buffer.picture().isNull()) throw KitError(kitNoPicture);
    return buffer.pictureForChange();
}

// Memory that runs out for a picture is the kit's "too big", never an exception the caller does
// not know.
template <class Work>
void guarded(Work&& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw KitError(kitTooBig);
    }
}

std::filesystem::path hostName(const PicBuf& buffer) {
    if (buffer.fileName().isEmpty()) throw dos::BasicError(dos::errBadFileName);
    return dos::locate(buffer.fileName().toStdString()).host;
}

}  // namespace

void ikLoad(PicBuf& buffer) {
    // The file is read completely before `setPicture` runs, so a failed read leaves the buffer's
    // picture as it was.
    guarded([&] { buffer.setPicture(readPictureFile(hostName(buffer))); });
}

void ikStore(PicBuf& buffer) {
    guarded([&] {
        // A buffer with neither picture nor file name reports the missing picture, because this
        // test precedes `hostName`.
        if (buffer.picture().isNull()) throw KitError(kitNoPicture);
        writePictureFile(buffer.picture(), hostName(buffer), buffer.jpegQuality());
    });
}

void ikrepos(PicBuf& buffer, double x, double y, int, int) {
    // std::clamp would let a NaN through, so it is refused here. The clamp then keeps the values
    // inside the range of long long, which llround needs.
    if (!std::isfinite(x) || !std::isfinite(y)) throw KitError(kitBadArgument);
    buffer.reposition(std::llround(std::clamp(x, -1e12, 1e12)), std::llround(std::clamp(y, -1e12, 1e12)));
}

void ikReduceColors(PicBuf& buffer, int colours, int dither, int, int) {
    guarded([&] {
        reduceColours(changing(buffer), colours, dither != 0);
        buffer.pictureChanged();
    });
}

void ikbrightcont(PicBuf& buffer, double brightness, double contrast) {
    guarded([&] {
        brightnessContrast(changing(buffer), brightness, contrast);
        buffer.pictureChanged();
    });
}

void ikgamma(PicBuf& buffer, double value) {
    guarded([&] {
        gamma(changing(buffer), value);
        buffer.pictureChanged();
    });
}

void ikMirror(PicBuf& buffer, int horizontal, int vertical) {
    guarded([&] {
        mirror(changing(buffer), horizontal != 0, vertical != 0);
        buffer.pictureChanged();
    });
}

void ikrotate(PicBuf& buffer, double degrees, int) {
    guarded([&] {
        rotate(changing(buffer), degrees);
        buffer.pictureChanged();
    });
}

void ikinit(PicBuf& buffer, int bitsPerPixel, int width, int height, int) {
    guarded([&] {
        if (width <= 0 || height <= 0) throw KitError(kitBadArgument);
        QImage image = blankImage(width, height);
        if (image.isNull()) throw KitError(kitTooBig);
        // Depths round up to 1, 4 or 8, so 2 becomes 4 and 5 becomes 8. From 9 to 16 they stay as
        // given, and anything above becomes 24.
        const int bits = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : bitsPerPixel <= 16 ? bitsPerPixel : 24;
        buffer.setPicture({std::move(image), bits});
    });
}

void ikassign(PicBuf& buffer, bool paste, const PicBuf& source, bool) {
    guarded([&] {
        const Picture& from = source.picture();
        if (from.isNull()) throw KitError(kitNoPicture);
        if (paste) {
            Picture& to = changing(buffer);
            QRect into = buffer.target();
            // An empty target keeps its corner and takes the size of the source, so the paste is
            // not scaled.
            if (into.width() <= 0 || into.height() <= 0) into = QRect(into.topLeft(), from.image.size());
            const QImage part = resampled(from.image, into.width(), into.height());
            // The painter is a temporary that ends with this statement, so painting has finished
            // before `pictureChanged` is called.
            QPainter(&to.image).drawImage(into.topLeft(), part);
            // The depth can rise but not fall: pasting 24 bits into 8 gives 24.
            to.bitsPerPixel = std::max(to.bitsPerPixel, from.bitsPerPixel);
            buffer.pictureChanged();
            return;
        }
        // A stretching buffer keeps the size of its present picture; without a picture there is no
        // size to keep, and the source is taken whole.
        if (buffer.stretch() && !buffer.picture().isNull()) {
            Picture& to = buffer.pictureForChange();
            to.image = resampled(from.image, to.width(), to.height());
            buffer.pictureChanged();
            return;
        }
        buffer.setPicture(from);
    });
}

}  // namespace kvml
