// Writers of Microsoft Paint, PC Paint PIC, GEM IMG and Dr. Halo CUT/PAL, for the formats that
// no program here writes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "imaging/legacy_formats.h"

namespace kvml::imaging {
namespace {

// A row packed as runs of three or more equal bytes, which `writeRun` writes, and stretches of
// other bytes between them, each written as its length and its bytes; neither longer than
// `longest`.
template <class WriteRun>
QByteArray packRow(const std::vector<std::uint8_t>& row, std::size_t longest, WriteRun writeRun) {
    // The row 5 5 5 7 8 becomes a run of three 5s and then the bytes 02 07 08.
    QByteArray packed;
    std::size_t i = 0;
    while (i < row.size()) {
        std::size_t run = 1;
        while (i + run < row.size() && row[i + run] == row[i] && run < longest) ++run;
        if (run >= 3) {
            writeRun(packed, run, row[i]);
            i += run;
            continue;
        }
        // The stretch grows until three equal bytes begin, and looking no further than three is
        // enough to see that. It takes at least one byte, as a run starting at `i` was ruled out
        // above, so the outer loop moves on.
        std::size_t n = 0;
        while (i + n < row.size() && n < longest) {
            std::size_t ahead = 1;
            while (i + n + ahead < row.size() && row[i + n + ahead] == row[i + n] && ahead < 3) ++ahead;
            if (ahead >= 3) break;
            ++n;
        }
        // The length is never zero, which matters because both formats give a zero byte here
        // another meaning. The callers' limits of 255 and 127 keep it within a byte.
        packed.append(static_cast<char>(n));
        packed.append(reinterpret_cast<const char*>(row.data() + i), static_cast<qsizetype>(n));
        i += n;
    }
    return packed;
}

void le16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}
void be16(QByteArray& out, int value) {
    out.append(static_cast<char>((value >> 8) & 0xff));
    out.append(static_cast<char>(value & 0xff));
}

// The search sets the alpha byte, so palette entries must be opaque to be found. Of equal entries
// the first is used, and a missing colour throws.
int indexOf(const QList<QRgb>& palette, QRgb colour) {
    const qsizetype i = palette.indexOf(colour | 0xff000000);
    if (i < 0) throw std::invalid_argument("a pixel that is not in the palette");
    return static_cast<int>(i);
}

QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// One line of 1-bit pixels, 1 for white.
std::vector<std::uint8_t> whiteBits(const QImage& image, int y) {
    // Pixels count as white from grey level 128 up. Unused bits at the end of the last byte stay
    // 0.
    std::vector<std::uint8_t> row((image.width() + 7) / 8, 0);
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) >= 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return row;
}

}  // namespace

QByteArray writeMsp(const QImage& source, MspVersion version) {
    const QImage image = rgb32(source);
    QByteArray out;
    std::vector<int> header = {version == MspVersion::V1 ? 0x6144 : 0x694c, version == MspVersion::V1 ? 0x4d6e : 0x536e,
                               image.width(), image.height(), 1, 1, 1, 1, image.width(), image.height(), 0, 0};
    // The checksum is the exclusive or of the twelve words before it, so all thirteen together
    // give zero.
    int checksum = 0;
    for (const int word : header) checksum ^= word;
    header.push_back(checksum);
    // Zeros fill the header up to 16 words, the 32 bytes after which `readMsp` expects the data.
    header.resize(16, 0);
    for (const int word : header) le16(out, word);
    if (version == MspVersion::V1) {
        for (int y = 0; y < image.height(); ++y) {
            const auto row = whiteBits(image, y);
            out.append(reinterpret_cast<const char*>(row.data()), static_cast<qsizetype>(row.size()));
        }
        return out;
    }
    // The table of line sizes stands before the lines, but a size is known only once its line is
    // packed. The two are therefore built side by side and joined at the end.
    QByteArray lines;
    QByteArray map;
    for (int y = 0; y < image.height(); ++y) {
        const auto row = whiteBits(image, y);
        // Runs are written as 00, count and byte, the form `readMsp` takes apart. The count is one
        // byte, hence the limit of 255.
        const QByteArray packed = packRow(row, 255, [](QByteArray& to, std::size_t run, std::uint8_t byte) {
            to.append('\0');
            to.append(static_cast<char>(run));
            to.append(static_cast<char>(byte));
        });
        le16(map, static_cast<int>(packed.size()));
        lines += packed;
    }
    return out + map + lines;
}

QByteArray writePcPaintPic(const QImage& source, const QList<QRgb>& palette) {
    const QImage image = rgb32(source);
    QByteArray out;
    le16(out, 0x1234);
    le16(out, image.width());
    le16(out, image.height());
    le16(out, 0);
    le16(out, 0);
    out.append(static_cast<char>(0x08));  // 8 bits, one plane
    out.append(static_cast<char>(0xff));
    out.append(static_cast<char>(0x4c));  // VGA 320x200x256
    // Palette type 4, then the size in bytes: three for each colour.
    le16(out, 4);
    le16(out, static_cast<int>(palette.size() * 3));
    for (const QRgb c : palette) {
        // The palette has 6-bit levels, so the lowest two bits are lost: 255 is written as 63, and
        // 200 as 50, which `readPcPaintPic` turns into 202.
        out.append(static_cast<char>(qRed(c) >> 2));
        out.append(static_cast<char>(qGreen(c) >> 2));
        out.append(static_cast<char>(qBlue(c) >> 2));
    }
    // One palette index per pixel, with the bottom line first as the format stores it.
    std::vector<std::uint8_t> data;
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) data.push_back(static_cast<std::uint8_t>(indexOf(palette, image.pixel(x, y))));

    // Blocks of at most about 16 KB of packed bytes; the marker is a value that the data uses
    // least, and a literal marker is written as a run of one.
    std::vector<QByteArray> blocks;
    std::size_t i = 0;
    while (i < data.size()) {
        // A block covers up to 16000 pixels. The least used of 256 values occurs at most 62 times
        // among them, so escaping it adds little and the packed size fits its 16-bit field.
        const std::size_t end = std::min(data.size(), i + 16000);
        std::array<int, 256> counts{};
        for (std::size_t k = i; k < end; ++k) ++counts[data[k]];
        const auto marker = static_cast<std::uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
        QByteArray packed;
        const std::size_t start = i;
        while (i < end) {
            std::size_t run = 1;
            while (i + run < end && data[i + run] == data[i] && run < 65535) ++run;
            // A run costs at least three bytes, so it pays only from four equal ones. The marker's
            // own value is written as a run at any length, since a bare one would be read as the
            // start of a run.
            if (run >= 4 || data[i] == marker) {
                packed.append(static_cast<char>(marker));
                if (run <= 255) {
                    packed.append(static_cast<char>(run));
                } else {
                    // Longer runs put a zero in place of the count and then 16 bits: 300 times 20
                    // is the marker, 00 2C 01 and 20.
                    packed.append('\0');
                    le16(packed, static_cast<int>(run));
                }
                packed.append(static_cast<char>(data[i]));
                i += run;
            } else {
                for (std::size_t k = 0; k < run; ++k) packed.append(static_cast<char>(data[i]));
                i += run;
            }
        }
        QByteArray block;
        // The size includes the block's own header: two words and the marker, 5 bytes.
        le16(block, static_cast<int>(packed.size() + 5));
        le16(block, static_cast<int>(i - start));
        block.append(static_cast<char>(marker));
        blocks.push_back(block + packed);
    }
    // The count precedes the blocks, which is why they are collected first.
    le16(out, static_cast<int>(blocks.size()));
    for (const auto& b : blocks) out += b;
    return out;
}

QByteArray writeGemImg(const QImage& source, int planes, const QList<QRgb>& palette) {
    const QImage image = rgb32(source);
    if (planes < 1 || planes > 8) throw std::invalid_argument("planes");
    const bool ximg = planes > 1;
    // With more than one plane the eight fixed words are followed by two for the letters, one for
    // the colour model and three per colour. Four planes give 11 + 48 = 59 words.
    const int headerWords = ximg ? 11 + 3 * (1 << planes) : 8;
    QByteArray out;
    // The fourth word is the pattern length. It must stay 2, because the pattern runs below write
    // two bytes each.
    for (const int w : {1, headerWords, planes, 2, 85, 85, image.width(), image.height()}) be16(out, w);
    if (ximg) {
        out.append("XIMG");
        be16(out, 0);
        for (int i = 0; i < (1 << planes); ++i) {
            // Colours that the palette lacks are written as black, as the header has promised an
            // entry for each pixel value.
            const QRgb c = i < palette.size() ? palette[i] : 0xff000000;
            // Rounds to thousandths so that the level survives reading: 128 is written as 502, and
            // `readGemImg` turns 502 back into 128.
            for (const int level : {qRed(c), qGreen(c), qBlue(c)}) be16(out, (level * 1000 + 127) / 255);
        }
    }
    const int rowBytes = (image.width() + 7) / 8;
    // Builds one line with the rows of its planes one after another, bit p of the pixel value
    // going to plane p.
    const auto planeRows = [&](int y) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(rowBytes) * planes, 0);
        for (int x = 0; x < image.width(); ++x) {
            // On a single plane 1 is black, so dark pixels set the bit; otherwise the value is the
            // palette index.
            const int value = planes == 1 ? (qGray(image.pixel(x, y)) < 128 ? 1 : 0) : indexOf(palette, image.pixel(x, y));
            for (int p = 0; p < planes; ++p)
                if ((value >> p) & 1) line[static_cast<std::size_t>(p) * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        return line;
    };
    int y = 0;
    while (y < image.height()) {
        const auto line = planeRows(y);
        // Counts how many lines from here on are equal in all planes. The count is stored in one
        // byte, so longer stretches are split at 255.
        int repeat = 1;
        while (y + repeat < image.height() && repeat < 255 && planeRows(y + repeat) == line) ++repeat;
        if (repeat > 1) {
            out.append('\0');
            out.append('\0');
            out.append(static_cast<char>(0xff));
            out.append(static_cast<char>(repeat));
        }
        for (int p = 0; p < planes; ++p) {
            const std::uint8_t* row = line.data() + static_cast<std::size_t>(p) * rowBytes;
            // Each plane's row is packed separately, so no run crosses from one plane to the next.
            int i = 0;
            while (i < rowBytes) {
                int run = 1;
                while (i + run < rowBytes && row[i + run] == row[i] && run < 127) ++run;
                // A solid run of 00 or FF takes a single byte: five bytes of FF become 85. The
                // seven bits for the length are the reason for the limit of 127.
                if ((row[i] == 0x00 || row[i] == 0xff) && run >= 2) {
                    out.append(static_cast<char>((row[i] == 0xff ? 0x80 : 0x00) | run));
                } else if (run >= 3) {  // a pattern run of the two bytes
                    // Counts whole pairs, so seven equal bytes become three pairs and the last one
                    // is left for the next round. `run` is then set to the bytes really covered.
                    int pairs = 0;
                    while (i + 2 * pairs + 1 < rowBytes && row[i + 2 * pairs] == row[i] && row[i + 2 * pairs + 1] == row[i] && pairs < 255) ++pairs;
                    if (pairs == 0) pairs = 1;
                    out.append('\0');
                    out.append(static_cast<char>(pairs));
                    out.append(static_cast<char>(row[i]));
                    out.append(static_cast<char>(row[i]));
                    run = 2 * pairs;
                } else {
                    run = std::min(run, rowBytes - i);
                    // One or two bytes that no run covers are written as they are, after 80 and
                    // their count. A single 00 or FF also comes this way.
                    out.append(static_cast<char>(0x80));
                    out.append(static_cast<char>(run));
                    out.append(reinterpret_cast<const char*>(row + i), run);
                }
                i += run;
            }
        }
        y += repeat;
    }
    return out;
}

QByteArray writeHaloCut(const QImage& source, const QList<QRgb>& palette) {
    const QImage image = rgb32(source);
    QByteArray out;
    le16(out, image.width());
    le16(out, image.height());
    le16(out, 0);
    for (int y = 0; y < image.height(); ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < image.width(); ++x) row.push_back(static_cast<std::uint8_t>(indexOf(palette, image.pixel(x, y))));
        // The top bit marks a run and the other seven bits hold its length, so five bytes of 20
        // become 85 20. Literal lengths share that byte and must stay below 128, hence the limit
        // of 127.
        QByteArray packed = packRow(row, 127, [](QByteArray& to, std::size_t run, std::uint8_t byte) {
            to.append(static_cast<char>(0x80 | run));
            to.append(static_cast<char>(byte));
        });
        // A zero ends the line. It is added before the size is written, so the size counts it.
        packed.append('\0');
        le16(out, static_cast<int>(packed.size()));
        out += packed;
    }
    return out;
}

QByteArray writeHaloPalette(const QList<QRgb>& palette) {
    QByteArray out("AH");
    le16(out, 0);     // version
    le16(out, 0);     // size
    out.append('\x0a');  // file type: palette
    out.append('\0');    // subtype
    le16(out, 0);     // board
    le16(out, 0);     // graphics mode
    // This is the highest index, not the number of colours: 255 for a palette of 256.
    le16(out, static_cast<int>(palette.size()) - 1);
    le16(out, 255);
    le16(out, 255);
    le16(out, 255);
    // Brings the header to 40 bytes, where the first colour starts.
    out.append(QByteArray(20, '\0'));
    // After the header the first record has room for 78 entries of 6 bytes, which end at byte 508.
    // The 4 bytes left are too few for another, so they are filled and entry 78 starts at byte
    // 512.
    for (const QRgb c : palette) {
        // An entry never straddles a 512-byte record: the rest of the record is padding.
        if (out.size() % 512 > 512 - 6) out.append(QByteArray(512 - out.size() % 512, '\0'));
        le16(out, qRed(c));
        le16(out, qGreen(c));
        le16(out, qBlue(c));
    }
    return out;
}

}  // namespace kvml::imaging
