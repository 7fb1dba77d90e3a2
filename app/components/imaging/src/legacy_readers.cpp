// Readers of GEM IMG, Microsoft Paint, PC Paint PIC and IFF ILBM/PBM.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"

namespace kvml::imaging {
namespace {

[[noreturn]] void unreadable() { throw KitError(kitUnreadable); }

// Bounds-checked reading of the file's bytes; running past the end is a damaged file.
class Bytes {
public:
    // Only a pointer to the bytes is kept, so the viewed data must outlive this object.
    explicit Bytes(QByteArrayView bytes) : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {}

    qsizetype size() const { return size_; }
    qsizetype pos() const { return pos_; }
    qsizetype left() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }
    // The position just after the last byte is allowed, since a chunk or block may end there; the
    // next read then fails.
    void seek(qsizetype pos) {
        if (pos < 0 || pos > size_) unreadable();
        pos_ = pos;
    }
    void skip(qsizetype n) { seek(pos_ + n); }
    std::uint8_t u8() {
        if (pos_ >= size_) unreadable();
        return data_[pos_++];
    }
    std::uint16_t le16() {
        // The low byte is read in a statement of its own because the order of two calls within one
        // expression is not fixed. Bytes 34 12 give 0x1234.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint16_t be16() {
        const std::uint16_t hi = u8();
        return static_cast<std::uint16_t>((hi << 8) | u8());
    }
    std::uint32_t be32() {
        const std::uint32_t hi = be16();
        return (hi << 16) | be16();
    }
    // Returns a pointer into the file's bytes, not a copy. The length is checked before the
    // position moves, and a length of zero is allowed.
    const std::uint8_t* take(qsizetype n) {
        if (n < 0 || n > left()) unreadable();
        const std::uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    // Reads at an absolute position and leaves the current one alone.
    std::uint8_t at(qsizetype pos) const {
        if (pos < 0 || pos >= size_) unreadable();
        return data_[pos];
    }

private:
    const std::uint8_t* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// A size of zero means a damaged file, while a size over the limit is a valid picture that is too
// big. The callers pass 16-bit sizes, so the product cannot overflow.
QImage allocate(long long width, long long height, long long limit) {
    if (width <= 0 || height <= 0) unreadable();
    if (width * height > limit) throw KitError(kitTooBig);
    QImage image = blankImage(width, height, limit);
    if (image.isNull()) throw KitError(kitTooBig);
    return image;
}

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

// The sixteen colours of the CGA/EGA text palette.
constexpr std::array<QRgb, 16> cgaColours = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};

// An EGA colour number (0 to 63: bits r'g'b'rgb) as RGB.
QRgb egaColour(int value) {
    // The high bit adds 0x55 and the low bit 0xaa, so both together give 0xff. Colour 20 is binary
    // 010100: red has only its low bit (0xaa), green only its high bit (0x55) and blue neither,
    // which is brown.
    const auto level = [&](int high, int low) { return ((value >> high) & 1) * 0x55 + ((value >> low) & 1) * 0xaa; };
    return rgb(level(5, 2), level(4, 1), level(3, 0));
}

std::vector<QRgb> greyRamp(int bits) {
    const int n = 1 << bits;
    std::vector<QRgb> ramp(n);
    for (int i = 0; i < n; ++i) {
        // Spreads the greys evenly from black to white: 2 bits give 0, 85, 170 and 255. A ramp of
        // one entry is handled apart to avoid dividing by zero.
        const int v = n == 1 ? 0 : i * 255 / (n - 1);
        ramp[i] = rgb(v, v, v);
    }
    return ramp;
}

int depthOf(int bits) { return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24; }

// --- GEM IMG -------------------------------------------------------------------------------

// Colours of the VDI pens 0 to 15, and the pen that each pixel value of a 4-plane picture
// stands for (pixel 0 is pen 0, white; the last pixel value is pen 1, black).
constexpr std::array<QRgb, 16> vdiPens = {
    0xffffffff, 0xff000000, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xff00ffff, 0xffffff00, 0xffff00ff,
    0xffc0c0c0, 0xff808080, 0xff800000, 0xff008000, 0xff000080, 0xff008080, 0xff808000, 0xff800080,
};
constexpr std::array<int, 16> vdiPenOfPixel = {0, 2, 3, 6, 4, 7, 5, 8, 9, 10, 11, 14, 12, 15, 13, 1};

std::vector<QRgb> gemDefaultPalette(int planes) {
    if (planes == 1) return {0xffffffff, 0xff000000};
    if (planes == 2) return {vdiPens[0], vdiPens[2], vdiPens[3], vdiPens[1]};
    if (planes <= 4) {
        std::vector<QRgb> palette(1 << planes);
        const int last = (1 << planes) - 1;
        // The last pixel value is forced to black whatever the table says. With 3 planes that is
        // pixel 7, for which the table, made for 4 planes, would give pen 8.
        for (int i = 0; i <= last; ++i) palette[i] = vdiPens[i == last ? 1 : vdiPenOfPixel[i]];
        return palette;
    }
    std::vector<QRgb> ramp = greyRamp(planes);
    std::reverse(ramp.begin(), ramp.end());  // as on a monochrome picture, 0 is white
    return ramp;
}

}  // namespace

Picture readGemImg(QByteArrayView bytes, long long limit) {
    Bytes in(bytes);
    in.be16();  // version
    const int headerWords = in.be16();
    const int planes = in.be16();
    const int patternLength = in.be16();
    in.be16();  // pixel width and height in micrometres
    in.be16();
    const int width = in.be16();
    const int height = in.be16();
    // Eight words are the fixed part that has just been read. At most 8 planes keeps every pixel
    // value within one byte.
    if (headerWords < 8 || planes < 1 || planes > 8 || patternLength > 8) unreadable();
    // The later seek to the pixel data, and the look at bytes 16 to 19, rely on the header lying
    // wholly inside the file.
    if (static_cast<qsizetype>(headerWords) * 2 > in.size()) unreadable();

    std::vector<QRgb> palette = gemDefaultPalette(planes);
    if (headerWords >= 11 && in.at(16) == 'X' && in.at(17) == 'I' && in.at(18) == 'M' && in.at(19) == 'G') {
        in.seek(20);
        if (in.be16() == 0) {  // RGB entries in thousandths
            // Takes no more colours than the planes can address or the header has room for. A
            // header of 59 words has (59 - 11) / 3 = 16 entries, and colours beyond them keep
            // their default.
            const int entries = std::min<int>(1 << planes, (headerWords - 11) / 3);
            for (int i = 0; i < entries; ++i) {
                // Levels above 1000 count as 1000; 500 becomes 127.
                const auto level = [&] { return std::min(1000, static_cast<int>(in.be16())) * 255 / 1000; };
                const int r = level(), g = level(), b = level();
                palette[i] = rgb(r, g, b);
            }
        }
    }
    // The pixel data starts where the header's length says, however much of the palette was read.
    in.seek(static_cast<qsizetype>(headerWords) * 2);

    QImage image = allocate(width, height, limit);
    const int rowBytes = (width + 7) / 8;
    // Holds one line of the picture as the rows of all planes, one after another.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(rowBytes) * planes);
    int y = 0;
    while (y < height) {
        int repeat = 1;
        std::size_t filled = 0;
        // Bytes beyond the end of the line are counted but dropped, so a run that is too long is
        // cut and does not spill into the next line.
        const auto put = [&](std::uint8_t value) {
            if (filled < line.size()) line[filled] = value;
            ++filled;
        };
        while (filled < line.size()) {
            const std::uint8_t first = in.u8();
            if (first == 0x00) {
                const std::uint8_t second = in.u8();
                if (second == 0x00) {  // vertical replication: 00 00 FF count, only before a line
                    if (in.u8() != 0xff || filled != 0) unreadable();
                    // A count of zero is taken as one; otherwise `y` would not advance and the
                    // outer loop would not end.
                    repeat = std::max(1, static_cast<int>(in.u8()));
                    continue;
                }
                // Repeats a short pattern: with a pattern length of 2, the bytes 00 03 AA 55 give
                // AA 55 three times.
                const std::uint8_t* pattern = in.take(patternLength);
                for (int n = 0; n < second; ++n)
                    for (int i = 0; i < patternLength; ++i) put(pattern[i]);
            } else if (first == 0x80) {
                // 80 is followed by a count and that many bytes to copy as they are.
                const int count = in.u8();
                const std::uint8_t* literal = in.take(count);
                for (int i = 0; i < count; ++i) put(literal[i]);
            } else {
                // The top bit chooses the byte and the other seven the length: 85 is five bytes of
                // FF and 05 is five bytes of 00. Lengths of zero do not get here, as 00 and 80 are
                // handled above.
                const std::uint8_t value = (first & 0x80) ? 0xff : 0x00;
                for (int n = first & 0x7f; n > 0; --n) put(value);
            }
        }
        for (int x = 0; x < width; ++x) {
            int value = 0;
            for (int p = 0; p < planes; ++p) {
                const std::uint8_t byte = line[static_cast<std::size_t>(p) * rowBytes + x / 8];
                // Plane p supplies bit p of the pixel value, so the value stays below 2 to the
                // power of `planes`, the size of the palette.
                value |= ((byte >> (7 - x % 8)) & 1) << p;
            }
            image.setPixel(x, y, palette[value]);
        }
        // Copies the finished line over its repeats, stopping at the bottom of the picture even if
        // the count goes further.
        for (int r = 1; r < repeat && y + r < height; ++r)
            std::memcpy(image.scanLine(y + r), image.constScanLine(y), static_cast<std::size_t>(image.bytesPerLine()));
        y += repeat;
    }
    return {std::move(image), depthOf(planes)};
}

// --- Microsoft Paint ---------------------------------------------------------------------

Picture readMsp(QByteArrayView bytes, long long limit) {
    Bytes in(bytes);
    const std::uint16_t key1 = in.le16();
    const std::uint16_t key2 = in.le16();
    const bool v1 = key1 == 0x6144 && key2 == 0x4d6e;  // "DanM"
    const bool v2 = key1 == 0x694c && key2 == 0x536e;  // "LinS"
    if (!v1 && !v2) unreadable();
    const int width = in.le16();
    const int height = in.le16();
    // Both versions have a header of 32 bytes. Pixel rows follow it in the first version, and a
    // table of packed line sizes in the second.
    in.seek(32);
    const int rowBytes = (width + 7) / 8;
    // The file must hold all rows, or at least the whole size table, before memory for the picture
    // is claimed.
    if (v1 && static_cast<long long>(rowBytes) * height > in.left()) unreadable();
    if (v2 && 2LL * height > in.left()) unreadable();

    QImage image = allocate(width, height, limit);
    std::vector<std::uint8_t> row(rowBytes);
    std::vector<std::uint16_t> lineSizes;
    if (v2) {
        lineSizes.resize(height);
        for (auto& s : lineSizes) s = in.le16();
    }
    for (int y = 0; y < height; ++y) {
        if (v1) {
            std::memcpy(row.data(), in.take(rowBytes), row.size());
        } else if (lineSizes[y] == 0) {
            std::fill(row.begin(), row.end(), 0xff);  // an empty line is white
        } else {
            // The row starts out white, so a line whose runs end early is white in the rest.
            std::fill(row.begin(), row.end(), 0xff);
            const qsizetype end = in.pos() + lineSizes[y];
            if (end > in.size()) unreadable();
            int x = 0;
            while (in.pos() < end && x < rowBytes) {
                // A byte other than zero is the length of a literal stretch. Zero introduces a
                // run, so 00 05 FF stands for five bytes of FF.
                const int type = in.u8();
                if (type != 0) {
                    const std::uint8_t* literal = in.take(type);
                    // Only what fits into the row is copied, although the whole stretch has been
                    // consumed. `x` may then pass the row's end, which stops the loop.
                    const int n = std::min(type, rowBytes - x);
                    std::memcpy(row.data() + x, literal, n);
                    x += type;
                } else {
                    const int count = in.u8();
                    const std::uint8_t value = in.u8();
                    const int n = std::min(count, rowBytes - x);
                    std::fill_n(row.begin() + x, n, value);
                    x += count;
                }
            }
            // A stretch that reads into the next line's bytes marks a damaged file. Bytes left
            // over after a full row are skipped by the seek.
            if (in.pos() > end) unreadable();
            in.seek(end);
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xffffffff : 0xff000000;
    }
    return {std::move(image), 1};
}

// --- PC Paint PIC ------------------------------------------------------------------------

Picture readPcPaintPic(QByteArrayView bytes, long long limit) {
    Bytes in(bytes);
    if (in.le16() != 0x1234) unreadable();
    const int width = in.le16();
    const int height = in.le16();
    in.le16();  // position on the screen
    in.le16();
    const int planeInfo = in.u8();
    // The low four bits are the bits per plane and the high four the number of planes less one:
    // 0x31 means four planes of 1 bit, so 4 bits per pixel.
    const int bitsPerPlane = planeInfo & 0x0f;
    const int planes = (planeInfo >> 4) + 1;
    const int bits = bitsPerPlane * planes;
    if (bitsPerPlane != 1 && bitsPerPlane != 2 && bitsPerPlane != 4 && bitsPerPlane != 8) unreadable();
    // With at most 8 bits, each pixel value is a valid index into the 256 palette entries prepared
    // below.
    if (bits > 8) unreadable();

    int paletteType = 0;
    qsizetype paletteStart = in.pos(), paletteSize = 0;
    // The palette block is optional and announced by FF. Without it, the reader stays at this
    // byte, where the block count begins.
    if (!in.atEnd() && in.at(in.pos()) == 0xff) {
        in.u8();  // the palette flag
        in.u8();  // video mode
        paletteType = in.le16();
        paletteSize = in.le16();
        // The start is remembered and the block skipped. `paletteByte` later reads from it by
        // position, leaving the reader at the block count.
        paletteStart = in.pos();
        in.skip(paletteSize);
    }

    std::vector<QRgb> palette;
    const auto paletteByte = [&](qsizetype i) { return in.at(paletteStart + i); };
    if (paletteType == 1 && paletteSize >= 1 && bits == 2) {
        // A CGA palette number and the background colour.
        static constexpr int sets[6][4] = {{0, 3, 5, 7}, {0, 2, 4, 6}, {0, 3, 4, 7}, {0, 11, 13, 15}, {0, 10, 12, 14}, {0, 11, 12, 15}};
        // Palette numbers above 5 are taken as 5, the last row of the table.
        const int set = std::min<int>(paletteByte(0), 5);
        for (int i = 0; i < 4; ++i) palette.push_back(cgaColours[sets[set][i]]);
        // The second byte, if there is one, replaces colour 0 with the background.
        if (paletteSize >= 2) palette[0] = cgaColours[paletteByte(1) & 15];
    } else if (paletteType == 2) {
        for (qsizetype i = 0; i < std::min<qsizetype>(paletteSize, 16); ++i) palette.push_back(cgaColours[paletteByte(i) & 15]);
    } else if (paletteType == 3) {
        for (qsizetype i = 0; i < std::min<qsizetype>(paletteSize, 16); ++i) palette.push_back(egaColour(paletteByte(i) & 63));
    } else if (paletteType == 4 || paletteType == 5) {
        // Three bytes make a colour, and an incomplete last entry is dropped. Levels have 6 bits:
        // 63 becomes 255 and 32 becomes 129.
        for (qsizetype i = 0; i + 2 < paletteSize && palette.size() < 256; i += 3) {
            const auto level = [&](qsizetype k) { return (paletteByte(k) & 63) * 255 / 63; };
            palette.push_back(rgb(level(i), level(i + 1), level(i + 2)));
        }
    }
    // Without usable palette data the colours follow from the depth alone.
    if (palette.empty()) {
        if (bits == 1) palette = {0xff000000, 0xffffffff};
        else if (bits == 2) palette = {cgaColours[0], cgaColours[3], cgaColours[5], cgaColours[7]};
        else if (bits <= 4) palette.assign(cgaColours.begin(), cgaColours.end());
        else palette = greyRamp(8);
    }
    // Missing colours become black, so no pixel value can point past the end of the palette.
    palette.resize(256, 0xff000000);

    // The unpacked data: each plane in turn, lines from the bottom up, bits from the left.
    const long long lineBytes = (static_cast<long long>(width) * bitsPerPlane + 7) / 8;
    // Each line of a plane is padded to whole bytes: 5 pixels of 2 bits take 10 bits, so 2 bytes.
    const long long planeBytes = lineBytes * height;
    const long long total = planeBytes * planes;
    // Checked here as well as in `allocate`, because the data is unpacked first and short runs can
    // grow into a very large picture.
    if (static_cast<long long>(width) * height > limit) throw KitError(kitTooBig);
    const int blocks = in.le16();
    std::vector<std::uint8_t> data;
    // A block count of zero means that the data is stored unpacked.
    if (blocks == 0) {
        if (total > in.left()) unreadable();
        const std::uint8_t* raw = in.take(static_cast<qsizetype>(total));
        data.assign(raw, raw + total);
    } else {
        // The advance reservation stops at 16 MB, so a large size in the header claims no more
        // than that before data has arrived.
        data.reserve(static_cast<std::size_t>(std::min<long long>(total, 1 << 24)));
        for (int b = 0; b < blocks && static_cast<long long>(data.size()) < total; ++b) {
            const qsizetype start = in.pos();
            const int blockSize = in.le16();
            in.le16();  // its unpacked size
            const std::uint8_t marker = in.u8();
            // The block's size includes its own header of 5 bytes, so a smaller one is damaged.
            if (blockSize < 5 || start + blockSize > in.size()) unreadable();
            const qsizetype end = start + blockSize;
            while (in.pos() < end && static_cast<long long>(data.size()) < total) {
                std::uint8_t value = in.u8();
                long long run = 1;
                // The marker is followed by a count and a value, and a count of zero by a 16-bit
                // count. With marker 07, the bytes 07 05 20 give five times 20, and 07 00 2C 01 20
                // give 300 times 20.
                if (value == marker) {
                    run = in.u8();
                    if (run == 0) run = in.le16();
                    value = in.u8();
                }
                // The last run is cut so that the data ends at exactly `total` bytes.
                run = std::min(run, total - static_cast<long long>(data.size()));
                data.insert(data.end(), static_cast<std::size_t>(run), value);
            }
            // The next block starts where this one's size says, wherever the unpacking stopped.
            in.seek(end);
        }
        if (static_cast<long long>(data.size()) < total) unreadable();
    }

    QImage image = allocate(width, height, limit);
    for (int y = 0; y < height; ++y) {
        // The first stored line belongs at the bottom of the picture.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - y));
        for (int x = 0; x < width; ++x) {
            int value = 0;
            for (int p = 0; p < planes; ++p) {
                const long long bit = static_cast<long long>(x) * bitsPerPlane;
                const std::uint8_t byte = data[static_cast<std::size_t>(p * planeBytes + y * lineBytes + bit / 8)];
                // The leftmost pixel sits in the highest bits. With 2 bits per plane, pixel 1
                // starts at bit 2 and is shifted down by 8 - 2 - 2 = 4.
                const int shift = 8 - bitsPerPlane - static_cast<int>(bit % 8);
                value |= ((byte >> shift) & ((1 << bitsPerPlane) - 1)) << (p * bitsPerPlane);
            }
            line[x] = palette[value];
        }
    }
    return {std::move(image), depthOf(bits)};
}

// --- IFF ILBM and PBM --------------------------------------------------------------------

namespace {

// ByteRun1: n in 0..127 copies n+1 bytes, -1..-127 repeats the next byte 1-n times, -128 is
// nothing. Fills `out` exactly; a run that would go past it is cut.
void unpackByteRun1(Bytes& in, std::uint8_t* out, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        // The control byte is signed: 02 copies the next three bytes, and FE, which is -2, repeats
        // the next byte three times.
        const auto n = static_cast<std::int8_t>(in.u8());
        if (n >= 0) {
            const std::size_t count = static_cast<std::size_t>(n) + 1;
            const std::uint8_t* literal = in.take(static_cast<qsizetype>(count));
            // The whole stretch is consumed even when only part of it fits, so the input stays in
            // step.
            const std::size_t copy = std::min(count, size - filled);
            std::memcpy(out + filled, literal, copy);
            filled += copy;
        } else if (n != -128) {
            const std::size_t count = static_cast<std::size_t>(1 - n);
            const std::uint8_t value = in.u8();
            const std::size_t copy = std::min(count, size - filled);
            std::memset(out + filled, value, copy);
            filled += copy;
        }
    }
}

}  // namespace

Picture readIlbm(QByteArrayView bytes, long long limit) {
    Bytes in(bytes);
    if (in.be32() != 0x464f524d) unreadable();  // "FORM"
    const std::uint32_t formSize = in.be32();
    const std::uint32_t kind = in.be32();
    const bool chunky = kind == 0x50424d20;  // "PBM "
    if (kind != 0x494c424d && !chunky) unreadable();  // "ILBM"
    // The form's size does not count its first 8 bytes. A file shorter than it claims is read as
    // far as it goes.
    const qsizetype formEnd = std::min<qsizetype>(in.size(), 8 + static_cast<qsizetype>(formSize));

    bool haveHeader = false;
    int width = 0, height = 0, planes = 0, masking = 0, compression = 0;
    std::uint32_t mode = 0;
    std::vector<QRgb> cmap;
    qsizetype bodyStart = -1, bodyEnd = -1;
    while (in.pos() + 8 <= formEnd) {
        const std::uint32_t id = in.be32();
        const std::uint32_t size = in.be32();
        const qsizetype start = in.pos();
        if (static_cast<qsizetype>(size) > formEnd - start) unreadable();
        if (id == 0x424d4844) {  // "BMHD"
            if (size < 20) unreadable();
            width = in.be16();
            height = in.be16();
            // Skips the picture's position, two words.
            in.skip(4);
            planes = in.u8();
            masking = in.u8();
            compression = in.u8();
            haveHeader = true;
        } else if (id == 0x434d4150) {  // "CMAP"
            // Only whole triples count, and no more than 256 colours are kept.
            for (std::uint32_t i = 0; i + 2 < size && cmap.size() < 256; i += 3) {
                const int r = in.u8(), g = in.u8(), b = in.u8();
                cmap.push_back(rgb(r, g, b));
            }
        } else if (id == 0x43414d47 && size >= 4) {  // "CAMG"
            mode = in.be32();
        } else if (id == 0x424f4459) {  // "BODY"
            // The body is only located here and decoded after the loop, so the other chunks may
            // come before or after it.
            bodyStart = start;
            bodyEnd = start + size;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes 6. The seek starts from the
        // chunk's beginning, which makes unknown and partly read chunks step over correctly.
        in.seek(std::min(formEnd, start + static_cast<qsizetype>(size) + (size & 1)));
    }
    if (!haveHeader || bodyStart < 0) unreadable();
    if (compression > 1) unreadable();
    const bool trueColour = !chunky && (planes == 24 || planes == 32);
    if (chunky ? planes != 8 : !(trueColour || (planes >= 1 && planes <= 8))) unreadable();
    // Mode bit 0x800 selects hold-and-modify and 0x80 half-brite. Each counts only with a fitting
    // number of planes, and hold-and-modify wins if both are set.
    const bool ham = !chunky && (mode & 0x800) && (planes == 6 || planes == 8);
    const bool halfBrite = !chunky && !ham && (mode & 0x80) && planes == 6;

    std::vector<QRgb> palette = cmap;
    if (!trueColour) {
        // In a hold-and-modify picture two planes are control bits, so 6 planes leave 16 palette
        // colours and 8 planes leave 64.
        const int entries = ham ? 1 << (planes - 2) : 1 << std::min(planes, 8);
        if (palette.empty()) palette = greyRamp(ham ? planes - 2 : std::min(planes, 8));
        // Filled up before the half-brite step, which needs 64 entries even when the file has
        // fewer colours.
        palette.resize(std::max<std::size_t>(palette.size(), entries), 0xff000000);
        // Colours 32 to 63 are the first 32 at half brightness: colour 40 is colour 8 with its
        // levels halved.
        if (halfBrite)
            for (int i = 0; i < 32; ++i)
                palette[32 + i] = rgb(qRed(palette[i]) / 2, qGreen(palette[i]) / 2, qBlue(palette[i]) / 2);
        palette.resize(256, 0xff000000);
    }

    // Plane rows are padded to 16 bits: 17 pixels take 4 bytes. Chunky rows are padded to an even
    // number of bytes, here 18.
    const std::size_t planeRow = static_cast<std::size_t>((width + 15) / 16) * 2;
    const std::size_t chunkyRow = static_cast<std::size_t>(width + (width & 1));
    // A stored mask adds one more plane to each row. It must be read to stay in step, but the
    // pixels below use only the first `planes`.
    const int storedPlanes = planes + (masking == 1 ? 1 : 0);
    const std::size_t rowSize = chunky ? chunkyRow : planeRow * storedPlanes;
    // ByteRun1 makes at most 128 bytes of two, so a body far too short is refused before the
    // picture is allocated.
    const long long unpacked = static_cast<long long>(rowSize) * height;
    const long long bodySize = bodyEnd - bodyStart;
    if (compression == 1 ? unpacked > bodySize * 64 + 64 : unpacked > bodySize) unreadable();

    QImage image = allocate(width, height, limit);
    // This reader ends where the body ends, so damaged runs cannot go on into the following chunk.
    Bytes body(QByteArrayView(bytes.data(), bodyEnd));
    body.seek(bodyStart);
    std::vector<std::uint8_t> row(rowSize);
    for (int y = 0; y < height; ++y) {
        if (compression == 1) {
            if (chunky) {
                unpackByteRun1(body, row.data(), rowSize);
            } else {
                // Each plane's row is packed by itself, so a run is cut at the end of its plane.
                for (int p = 0; p < storedPlanes; ++p) unpackByteRun1(body, row.data() + p * planeRow, planeRow);
            }
        } else {
            std::memcpy(row.data(), body.take(static_cast<qsizetype>(rowSize)), rowSize);
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Hold-and-modify starts each line afresh from colour 0.
        QRgb held = palette.empty() ? 0xff000000 : palette[0];
        for (int x = 0; x < width; ++x) {
            if (chunky) {
                line[x] = palette[row[x]];
                continue;
            }
            std::uint32_t value = 0;
            for (int p = 0; p < planes; ++p) value |= static_cast<std::uint32_t>((row[p * planeRow + x / 8] >> (7 - x % 8)) & 1) << p;
            if (trueColour) {
                // Planes 0 to 7 are red, 8 to 15 green and 16 to 23 blue, lowest bit first. Of 32
                // planes the last eight are read but not used.
                line[x] = rgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
            } else if (ham) {
                const int dataBits = planes - 2;
                const std::uint32_t control = value >> dataBits;
                const std::uint32_t data = value & ((1u << dataBits) - 1);
                // Stretches the level to 8 bits so that the highest gives 255: with 4 bits 5
                // becomes 85, with 6 bits 32 becomes 130.
                const int level = static_cast<int>(dataBits == 4 ? data * 17 : (data << 2) | (data >> 4));
                // Control 0 takes a palette colour. The others keep the colour to the left and
                // change one part: 1 blue, 2 red, 3 green. With 6 planes, value 0x1f is control 1
                // with data 15, so blue becomes 255.
                if (control == 0) held = palette[data];
                else if (control == 1) held = rgb(qRed(held), qGreen(held), level);
                else if (control == 2) held = rgb(level, qGreen(held), qBlue(held));
                else held = rgb(qRed(held), level, qBlue(held));
                line[x] = held;
            } else {
                line[x] = palette[value];
            }
        }
    }
    // Hold-and-modify makes colours that are not in its palette, so it counts as 24 bits although
    // it has 6 or 8 planes.
    return {std::move(image), trueColour || ham ? 24 : depthOf(planes)};
}

}  // namespace kvml::imaging
