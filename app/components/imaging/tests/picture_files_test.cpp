// Reading every format from files made by real tools, and writing every save format with the
// result read back by a second library (Qt's readers or netpbm).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"
#include "imaging/picture_files.h"
#include "imaging/picture_ops.h"
#include "picture_peers.h"

using namespace kvml::imaging;
using namespace kvml::imaging::testing;
namespace fs = std::filesystem;

namespace {

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    fs::path path(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }
    QString qpath(const char* name) const { return QString::fromStdString(path(name).string()); }

    QTemporaryDir dir_;
};

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const dos::BasicError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST_F(PictureFiles, EveryCommonFormatFromGraphicsMagick) {
    const QImage source = testPicture();
    struct Case {
        const char* file;
        QStringList options;
        int tolerance;
        int bits;
    };
    const std::vector<Case> cases = {
        {"a.bmp", {"-type", "TrueColor"}, 0, 24}, {"b.bmp", {"-type", "Palette"}, 0, 4},
        {"a.pcx", {}, 0, 24},                       {"b.pcx", {"-type", "Palette"}, 0, 8},
        {"a.tga", {}, 0, 24},                       {"a.gif", {}, 0, 4},
        {"a.tif", {}, 0, 24},                       {"a.jpg", {"-quality", "98"}, 40, 24},
        {"a.png", {}, 0, 24},
    };
    for (const Case& c : cases) {
        gmConvert(source, qpath(c.file), c.options);
        const Picture picture = readPictureFile(path(c.file));
        EXPECT_EQ(firstDifference(picture.image, source, c.tolerance), "") << c.file;
        EXPECT_EQ(picture.bitsPerPixel, c.bits) << c.file;
    }
    // Print shops' pictures hold CMYK: shown in RGB, as netpbm reads them (before, their cyan,
    // magenta and yellow showed as red, green and blue).
    for (const auto& [file, tool] : {std::pair{"cmyk.jpg", "jpegtopnm"}, std::pair{"cmyk.tif", "tifftopnm"}}) {
        gmConvert(source, qpath(file), {"-colorspace", "CMYK", "-depth", "8", "-quality", "100"});
        const QImage peer = fromPnm(run(tool, {qpath(file)}).out);
        ASSERT_FALSE(peer.isNull()) << file;
        EXPECT_EQ(firstDifference(readPictureFile(path(file)).image, peer, 1), "") << file;
    }
    // A DIB is a bitmap under another name.
    fs::copy_file(path("a.bmp"), path("c.DIB"));
    EXPECT_EQ(firstDifference(readPictureFile(path("c.DIB")).image, source), "");
}

TEST_F(PictureFiles, MacPaintFromNetpbm) {
    QImage source = QImage(576, 720, QImage::Format_RGB32);
    source.fill(Qt::white);
    const QImage mark = monoPicture(90, 40);
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) source.setPixel(x + 17, y + 33, mark.pixel(x, y));
    const RunResult mac = run("pbmtomacp", {}, pbmOf(source));
    ASSERT_EQ(mac.exitCode, 0) << mac.err.toStdString();
    writeBytes(path("paint.mac"), mac.out);
    const Picture picture = readPictureFile(path("paint.mac"));
    EXPECT_EQ(firstDifference(picture.image, fromPnm(pbmOf(source))), "");
}

TEST_F(PictureFiles, CutFindsItsPaletteInAnyCase) {
    const QImage source = testPicture();
    writeBytes(path("halo.cut"), writeHaloCut(source, eightColours()));
    // Without a palette the indices show as greys.
    const Picture grey = readPictureFile(path("halo.cut"));
    EXPECT_EQ(qRed(grey.image.pixel(0, 0)), 1);
    EXPECT_EQ(qGreen(grey.image.pixel(0, 0)), qRed(grey.image.pixel(0, 0)));
    // HALO.PAL beside halo.cut is its palette.
    writeBytes(path("HALO.PAL"), writeHaloPalette(eightColours()));
    const Picture picture = readPictureFile(path("halo.cut"));
    EXPECT_EQ(firstDifference(picture.image, source), "");
    EXPECT_EQ(picture.bitsPerPixel, 4);  // eight colours in the palette
}

TEST_F(PictureFiles, OurOwnFormatsByExtension) {
    const QImage colour = testPicture();
    writeBytes(path("a.pic"), writePcPaintPic(colour, eightColours()));
    writeBytes(path("a.img"), writeGemImg(colour, 4, eightColours()));
    writeBytes(path("a.msp"), writeMsp(monoPicture(), MspVersion::V2));
    writeBytes(path("a.lbm"), run("ppmtoilbm", {}, ppmOf(colour)).out);
    EXPECT_EQ(firstDifference(readPictureFile(path("a.pic")).image, colour, 3), "");
    EXPECT_EQ(firstDifference(readPictureFile(path("a.img")).image, colour, 1), "");
    EXPECT_EQ(firstDifference(readPictureFile(path("a.msp")).image, fromPnm(pbmOf(monoPicture()))), "");
    EXPECT_EQ(firstDifference(readPictureFile(path("a.lbm")).image, colour), "");
}

TEST_F(PictureFiles, EverySaveFormatReadBackBySecondLibrary) {
    const QImage source = testPicture();
    struct Case {
        const char* file;
        std::function<QImage(const fs::path&)> readBack;
        int tolerance;
    };
    const auto qt = [](const fs::path& f) { return QImage(QString::fromStdString(f.string())).convertToFormat(QImage::Format_RGB32); };
    const auto netpbm = [](const char* tool) {
        return [tool](const fs::path& f) { return fromPnm(run(tool, {QString::fromStdString(f.string())}).out); };
    };
    const std::vector<Case> cases = {
        {"s.bmp", qt, 0}, {"s.dib", [&](const fs::path& f) {
                               fs::copy_file(f, f.string() + ".bmp");
                               return qt(f.string() + ".bmp");
                           }, 0},
        {"s.jpg", qt, 40}, {"s.pcx", netpbm("pcxtoppm"), 0}, {"s.tga", netpbm("tgatoppm"), 0},
        {"s.tif", netpbm("tifftopnm"), 0},
    };
    for (const Case& c : cases) {
        writePictureFile({source, 24}, path(c.file), 90);
        EXPECT_EQ(firstDifference(c.readBack(path(c.file)), source, c.tolerance), "") << c.file;
    }
    // A two-colour picture (a GEM IMG, a MacPaint page) in every save format that keeps a
    // palette, read back by netpbm: a Targa of it is colour-mapped, as Targa readers take it.
    const QImage mono = fromPnm(pbmOf(monoPicture()));
    for (const auto& [file, tool] : {std::pair{"m.bmp", "bmptopnm"}, std::pair{"m.gif", "giftopnm"},
                                     std::pair{"m.pcx", "pcxtoppm"}, std::pair{"m.tga", "tgatoppm"},
                                     std::pair{"m.tif", "tifftopnm"}}) {
        writePictureFile({mono, 1}, path(file));
        EXPECT_EQ(firstDifference(netpbm(tool)(path(file)), mono), "") << file;
    }
    // An 8-bit picture keeps its palette in a bitmap: the file holds one byte a pixel.
    writePictureFile({source, 8}, path("p.bmp"));
    const QImage eight(qpath("p.bmp"));
    EXPECT_EQ(eight.depth(), 8);
    EXPECT_EQ(firstDifference(eight.convertToFormat(QImage::Format_RGB32), source), "");
}

TEST_F(PictureFiles, GifNeedsAt256ColoursThenWrites) {
    Picture picture{testPicture(), 24};
    EXPECT_EQ(errorOf([&] { writePictureFile(picture, path("g.gif")); }), kitNeeds256Colours);
    EXPECT_FALSE(fs::exists(path("g.gif")));
    reduceColours(picture, 256, true);
    EXPECT_EQ(picture.bitsPerPixel, 8);
    writePictureFile(picture, path("g.gif"));
    EXPECT_EQ(firstDifference(QImage(qpath("g.gif")).convertToFormat(QImage::Format_RGB32), testPicture()), "");
}

TEST_F(PictureFiles, JpegQualityDecidesTheSize) {
    const QImage photo = testPicture(300, 200).scaled(600, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    writePictureFile({photo, 24}, path("q85.jpg"), 85);
    writePictureFile({photo, 24}, path("q20.jpg"), 20);
    EXPECT_GT(fs::file_size(path("q85.jpg")), fs::file_size(path("q20.jpg")));
}

TEST_F(PictureFiles, NamesAreOnlyNamesAndFailuresLeaveNothing) {
    const QImage source = testPicture();
    // A name that a library could take for a command or a frame number is read as a file.
    gmConvert(source, "BMP3:" + qpath("|true [0].bmp"));
    EXPECT_EQ(firstDifference(readPictureFile(path("|true [0].bmp")).image, source), "");
    EXPECT_EQ(errorOf([&] { readPictureFile(path("missing.bmp")); }), dos::errFileNotFound);
    EXPECT_EQ(errorOf([&] { readPictureFile(path("|true [0].xyz")); }), kitUnknownFormat);
    writeBytes(path("broken.jpg"), "\xff\xd8\xff\xe0 not much of a JPEG");
    EXPECT_EQ(errorOf([&] { readPictureFile(path("broken.jpg")); }), kitUnreadable);
    writeBytes(path("broken.pcx"), QByteArray(40, '\x0a'));
    EXPECT_EQ(errorOf([&] { readPictureFile(path("broken.pcx")); }), kitUnreadable);

    // A file larger than the kit reads (sparse here) is refused before it is read.
    {
        std::ofstream huge(path("huge.bmp"), std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(maxPictureFileBytes));
        huge.put('x');
    }
    EXPECT_EQ(errorOf([&] { readPictureFile(path("huge.bmp")); }), kitTooBig);
    fs::remove(path("huge.bmp"));
    // A FIFO named like a picture is refused at once, not waited on.
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    EXPECT_EQ(errorOf([&] { readPictureFile(path("pipe.bmp")); }), dos::errPathFileAccess);
    fs::remove(path("pipe.bmp"));

    EXPECT_EQ(errorOf([&] { writePictureFile({source, 24}, path("nodir/x.bmp")); }), dos::errPathNotFound);
    EXPECT_EQ(errorOf([&] { writePictureFile({source, 24}, path("x.msp")); }), kitUnknownFormat);
    // An existing file is replaced whole, and no temporary file stays behind.
    writeBytes(path("keep.bmp"), "old");
    writePictureFile({source, 24}, path("keep.bmp"));
    EXPECT_EQ(firstDifference(QImage(qpath("keep.bmp")).convertToFormat(QImage::Format_RGB32), source), "");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path().toStdString())) ++files;
    EXPECT_EQ(files, 4);  // the "|true" bitmap, broken.jpg, broken.pcx and keep.bmp
}

// Headers that claim 20000 x 20000 pixels (more than the kit makes) over a few bytes of data, as
// a picture bomb does: the claim alone is refused as too big, before any pixel is decoded.
TEST_F(PictureFiles, AHeaderClaimingMorePixelsThanTheKitMakesIsTooBig) {
    const auto le16 = [](QByteArray& b, unsigned v) { b.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); };
    const auto le32 = [&](QByteArray& b, unsigned v) {
        le16(b, v & 0xffff);
        le16(b, v >> 16);
    };
    constexpr unsigned side = 20000;
    QByteArray bmp("BM");
    le32(bmp, 70);
    le32(bmp, 0);
    le32(bmp, 54);
    for (unsigned v : {40u, side, side}) le32(bmp, v);
    le16(bmp, 1);
    le16(bmp, 24);
    for (int i = 0; i < 6; ++i) le32(bmp, i == 2 || i == 3 ? 2835 : 0);
    bmp.append(16, '\0');
    QByteArray gif("GIF89a");
    le16(gif, side);
    le16(gif, side);
    gif.append("\xf0\x00\x00\x00\x00\x00\xff\xff\xff,", 10);
    for (unsigned v : {0u, 0u, side, side}) le16(gif, v);
    gif.append("\x00\x02\x02\x44\x01\x00;", 7);
    // A grey TIFF in one uncompressed strip.
    QByteArray tif("II*\0", 4);
    le32(tif, 8);
    le16(tif, 8);
    const unsigned entries[8][3] = {{256, 4, side}, {257, 4, side}, {258, 3, 8}, {259, 3, 1},
                                    {262, 3, 1},    {273, 4, 200},  {278, 4, side}, {279, 4, side * side}};
    for (const auto& [tag, type, value] : entries) {
        le16(tif, tag);
        le16(tif, type);
        le32(tif, 1);
        le32(tif, value);
    }
    le32(tif, 0);
    tif.append(220 - tif.size(), '\0');
    for (const auto& bomb : {std::pair{"bomb.bmp", bmp}, std::pair{"bomb.gif", gif}, std::pair{"bomb.tif", tif}}) {
        writeBytes(path(bomb.first), bomb.second);
        EXPECT_EQ(errorOf([&] { readPictureFile(path(bomb.first)); }), kitTooBig) << bomb.first;
    }
}
