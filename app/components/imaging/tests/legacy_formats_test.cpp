// The readers of the old paint formats, on files made by netpbm where it writes the format and
// by our own writers where nothing here does.
#include <gtest/gtest.h>

#include <functional>

#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"
#include "picture_peers.h"

using namespace kvml::imaging;
using namespace kvml::imaging::testing;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const KitError& e) {
        return e.number();
    }
    return 0;
}

QImage blackAndWhite(const QImage& image) { return fromPnm(pbmOf(image)); }

}  // namespace

TEST(GemImg, MonochromeFromNetpbmMatchesItsSource) {
    const QImage source = monoPicture(61, 19);
    const RunResult gem = run("pbmtogem", {}, pbmOf(source));
    ASSERT_EQ(gem.exitCode, 0) << gem.err.toStdString();
    const Picture picture = readGemImg(gem.out);
    EXPECT_EQ(picture.bitsPerPixel, 1);
    EXPECT_EQ(firstDifference(picture.image, blackAndWhite(source)), "");
    // netpbm's own reader agrees.
    EXPECT_EQ(firstDifference(picture.image, fromPnm(run("gemtopnm", {}, gem.out).out)), "");
}

TEST(GemImg, ColourPlanesWithPaletteAndRepeatedLines) {
    QImage source = testPicture(40, 16);
    for (int y = 9; y < 14; ++y)
        for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, source.pixel(x, 8));  // five equal lines
    for (int planes : {3, 4, 8}) {
        const QByteArray bytes = writeGemImg(source, planes, eightColours());
        const Picture picture = readGemImg(bytes);
        EXPECT_EQ(picture.bitsPerPixel, planes <= 4 ? 4 : 8) << planes;
        // XIMG levels are thousandths, so a level may move by one.
        EXPECT_EQ(firstDifference(picture.image, source, 1), "") << planes;
    }
}

TEST(Msp, BothVersionsReadTheirPixels) {
    const QImage source = monoPicture(53, 21);
    for (const MspVersion v : {MspVersion::V1, MspVersion::V2}) {
        const Picture picture = readMsp(writeMsp(source, v));
        EXPECT_EQ(picture.bitsPerPixel, 1);
        EXPECT_EQ(firstDifference(picture.image, blackAndWhite(source)), "") << (v == MspVersion::V1 ? "v1" : "v2");
    }
}

TEST(Msp, AnEmptyVersion2LineIsWhite) {
    QByteArray bytes = writeMsp(monoPicture(16, 2), MspVersion::V2);
    // Line 0 gets size 0 in the line map; its packed bytes are dropped.
    const int size0 = static_cast<unsigned char>(bytes[32]) | (static_cast<unsigned char>(bytes[33]) << 8);
    bytes.remove(36, size0);
    bytes[32] = 0;
    bytes[33] = 0;
    const Picture picture = readMsp(bytes);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.image.pixel(x, 0), 0xffffffffu) << x;
    EXPECT_EQ(firstDifference(picture.image.copy(0, 1, 16, 1), blackAndWhite(monoPicture(16, 2)).copy(0, 1, 16, 1)), "");
}

TEST(PcPaintPic, PackedBlocksWithLongRunsAndAMarkerValue) {
    QImage source = testPicture(300, 90);
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 300; ++x) source.setPixel(x, y, eightColours()[4]);  // a run above 255
    const Picture picture = readPcPaintPic(writePcPaintPic(source, eightColours()));
    EXPECT_EQ(picture.bitsPerPixel, 8);
    // VGA levels are six bits.
    EXPECT_EQ(firstDifference(picture.image, source, 3), "");
}

TEST(PcPaintPic, FourBitPlanesAndEgaPalette) {
    // A 4 x 2 picture, two planes of 2 bits each, stored bottom line first, uncompressed.
    QByteArray b;
    const auto le16 = [&](int v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    le16(0x1234), le16(4), le16(2), le16(0), le16(0);
    b.append(char(0x12));  // 2 bits a plane, two planes
    b.append(char(0xff)).append(char(0x10));
    le16(3), le16(16);     // EGA palette, 16 entries
    for (int i = 0; i < 16; ++i) b.append(char(i == 5 ? 0x3f : i));  // entry 5 white
    le16(0);               // no blocks: uncompressed
    // plane 0 (low bits): bottom line values 1,1,1,1 -> 0x55; top line 0,1,2,3 -> 0x1b
    // plane 1 (high bits): bottom 1,0,0,0 -> 0x40; top 0,0,0,0
    b.append(char(0x55)).append(char(0x1b)).append(char(0x40)).append(char(0x00));
    const Picture picture = readPcPaintPic(b);
    EXPECT_EQ(picture.bitsPerPixel, 4);
    EXPECT_EQ(picture.image.pixel(0, 1), 0xffffffffu);        // value 1 | 1<<2 = 5
    EXPECT_EQ(picture.image.pixel(1, 1), 0xff0000aau);        // value 1: EGA 1 is blue
    EXPECT_EQ(picture.image.pixel(0, 0), 0xff000000u);        // value 0
    EXPECT_EQ(picture.image.pixel(3, 0), 0xff00aaaau);        // value 3: EGA 3 is cyan
}

TEST(Ilbm, PalettedAnd24BitFromNetpbm) {
    const QImage source = testPicture(45, 17);
    for (const QStringList& options : {QStringList{}, QStringList{"-24force"}, QStringList{"-compress"}}) {
        const RunResult ilbm = run("ppmtoilbm", options, ppmOf(source));
        ASSERT_EQ(ilbm.exitCode, 0) << ilbm.err.toStdString();
        const Picture picture = readIlbm(ilbm.out);
        EXPECT_EQ(firstDifference(picture.image, source), "") << options.join(' ').toStdString();
        EXPECT_EQ(picture.bitsPerPixel, options.contains("-24force") ? 24 : 4) << options.join(' ').toStdString();
    }
}

TEST(Ilbm, HamFromNetpbmComesCloseToItsSource) {
    const QImage source = testPicture(45, 17);
    const RunResult ilbm = run("ppmtoilbm", {"-hamforce", "-hambits", "6"}, ppmOf(source));
    ASSERT_EQ(ilbm.exitCode, 0) << ilbm.err.toStdString();
    const Picture picture = readIlbm(ilbm.out);
    // netpbm's reader of the same file is the measure (HAM loses colour where it must); the two
    // widen four-bit levels to eight a little differently.
    EXPECT_EQ(firstDifference(picture.image, fromPnm(run("ilbmtoppm", {}, ilbm.out).out), 3), "");
}

TEST(LegacyFormats, DamagedFilesAreRefusedNeverRead) {
    const QImage mono = monoPicture(33, 9);
    const QImage colour = testPicture(33, 9);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<Picture(QByteArrayView, long long)> read;
    };
    const std::vector<Case> cases = {
        {"gem", run("pbmtogem", {}, pbmOf(mono)).out, readGemImg},
        {"msp1", writeMsp(mono, MspVersion::V1), readMsp},
        {"msp2", writeMsp(mono, MspVersion::V2), readMsp},
        {"pic", writePcPaintPic(colour, eightColours()), readPcPaintPic},
        {"ilbm", run("ppmtoilbm", {"-compress"}, ppmOf(colour)).out, readIlbm},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        EXPECT_NO_THROW(c.read(c.bytes, maxPicturePixels)) << c.name;
        // Cut anywhere: refused as unreadable, never a crash or a read past the end.
        for (qsizetype n = 0; n < c.bytes.size(); n += std::max<qsizetype>(1, c.bytes.size() / 40)) {
            const QByteArray cut = c.bytes.left(n);
            EXPECT_EQ(errorOf([&] { c.read(cut, maxPicturePixels); }), kitUnreadable) << c.name << " cut at " << n;
        }
        // Too big for the limit given.
        EXPECT_EQ(errorOf([&] { c.read(c.bytes, 100); }), kitTooBig) << c.name;
        // Not this format at all.
        EXPECT_EQ(errorOf([&] { c.read(QByteArray("GIF89a and then some bytes of nothing much at all"), maxPicturePixels); }),
                  kitUnreadable)
            << c.name;
    }
}
