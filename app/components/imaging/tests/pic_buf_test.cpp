// The picture buffer control and the ik* functions, with the real widget (offscreen), the
// clipboard and Qt's PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSet>

#include <functional>

#include "imaging/ik.h"
#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"
#include "picture_peers.h"
#include "temp_drives.h"

using namespace kvml;
using namespace kvml::imaging;
using namespace kvml::imaging::testing;

namespace {

// These tests drive one PicBuf through its whole use: pictures go in by file, clipboard or direct
// load, are changed in place, and are then read back pixel by pixel. A test starts with a fresh
// shown buffer, but the steps inside it share that buffer, so a picture, zoom or offset carries
// over until something replaces it. Files are written under the host directory c and reached
// through DOS names on drive C:. Expected refusals are caught and compared by number. The buffer
// is a widget, so main creates the QApplication before the tests run.
class Kit : public dos::testing::TempDrives {
protected:
    PicBuf buffer;

    void SetUp() override {
        TempDrives::SetUp();
        buffer.show();  // the view's size is the shown control's
    }

    // The depth is only what the caller states, as nothing here reduces colours: a picture of
    // eight colours loaded with the default still counts as 24 bits. RGB32 fixes alpha at 0xff, so
    // pixels can be compared as whole values.
    void load(const QImage& image, int bits = 24) { buffer.setPicture({image.convertToFormat(QImage::Format_RGB32), bits}); }
};

int kitError(const std::function<void()>& f) { return dos::testing::errorOf(f); }

// The set drops duplicates, so its size is the count of distinct values; an empty image gives 0.
int uniqueColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

}  // namespace

TEST_F(Kit, LoadsAndStoresThroughDosNames) {
    std::filesystem::create_directories(c / "PICS");
    gmConvert(testPicture(), QString::fromStdString((c / "PICS" / "Photo.GIF").string()));
    // The current directory must be set before the load, since the bare name below is looked up in
    // it.
    dos::chDir("C:\\PICS");
    buffer.setFileName("photo.gif");  // relative, and in another case than on the disk
    ikLoad(buffer);
    EXPECT_EQ(buffer.pictureWidth(), 37);
    EXPECT_EQ(buffer.pictureHeight(), 23);
    EXPECT_EQ(buffer.bitsPerPixel(), 4);  // a GIF palette of eight colours
    // Follows from the depth, 1 << 4, not from the eight colours in use.
    EXPECT_EQ(buffer.colors(), 16);

    buffer.setFileName("C:\\PICS\\copy.tga");
    ikStore(buffer);
    // An outside reader checks the stored file, so a mistake shared by the kit's own reader and
    // writer cannot hide.
    EXPECT_EQ(firstDifference(fromPnm(run("tgatoppm", {QString::fromStdString((c / "PICS" / "copy.tga").string())}).out), testPicture()),
              "");
    buffer.setFileName("C:\\PICS\\none.bmp");
    EXPECT_EQ(kitError([&] { ikLoad(buffer); }), dos::errFileNotFound);
    EXPECT_EQ(buffer.pictureWidth(), 37);  // a failed load keeps the picture
}

TEST_F(Kit, StoringGifNeeds256ColoursAndTheRetryWorks) {
    load(testPicture(64, 48));
    buffer.setFileName("C:\\x.gif");
    // The picture has few colours but is loaded as 24 bits, and the stated depth decides. Reducing
    // it lowers that depth to 8, after which the same store goes through.
    EXPECT_EQ(kitError([&] { ikStore(buffer); }), kitNeeds256Colours);
    ikReduceColors(buffer, 256, 1, 0, 0);
    EXPECT_EQ(buffer.bitsPerPixel(), 8);
    ikStore(buffer);
    // Compared with the reduced picture in the buffer, so the test measures the file and not what
    // the reduction changed.
    EXPECT_EQ(firstDifference(QImage(QString::fromStdString((c / "x.gif").string())).convertToFormat(QImage::Format_RGB32),
                              buffer.picture().image),
              "");
}

TEST_F(Kit, ZoomRatiosAndTheirLimits) {
    load(testPicture(640, 480));
    buffer.setZoom(10, 11);
    EXPECT_EQ(buffer.zoomedWidth(), 581);  // 640 x 10 / 11, truncated
    buffer.setZoom(11, 11);
    EXPECT_EQ(buffer.zoomedWidth(), 640);
    buffer.setZoom(4, 20);
    EXPECT_EQ(buffer.zoomedWidth(), 128);
    buffer.setZoom(50, 10);
    EXPECT_EQ(buffer.zoomedHeight(), 2400);
    // Beyond ten times either way the kit refuses and keeps what it had.
    EXPECT_EQ(kitError([&] { buffer.setZoom(101, 10); }), kitRatioRefused);
    EXPECT_EQ(kitError([&] { buffer.setZoom(10, 101); }), kitRatioRefused);
    EXPECT_EQ(buffer.zoomNumerator(), 50);
    EXPECT_EQ(buffer.zoomDenominator(), 10);
    // A picture that would shrink below one pixel is refused as well.
    load(testPicture(5, 5));
    // 1 : 10 is itself within the limit, so it is the size that is refused here: 5 x 1 / 10 is
    // half a pixel.
    EXPECT_EQ(kitError([&] { buffer.setZoom(1, 10); }), kitRatioRefused);
}

TEST_F(Kit, RepositionStaysInsideThePicture) {
    load(testPicture(1000, 800));
    buffer.resize(300, 200);
    // Without scroll bars the view is the full 300 x 200, which the limits worked out below count
    // on.
    buffer.setScrollBars(0);
    ikrepos(buffer, 120, 50, 0, 0);
    EXPECT_EQ(buffer.offsetX(), 120);
    EXPECT_EQ(buffer.offsetY(), 50);
    // Positions out of range are moved to the nearest edge rather than refused.
    ikrepos(buffer, -40, 99999, 0, 0);
    EXPECT_EQ(buffer.offsetX(), 0);
    EXPECT_EQ(buffer.offsetY(), 600);  // 800 - 200
    buffer.setZoom(20, 10);            // twice the size: 2000 x 1600 shown
    ikrepos(buffer, 99999, 0, 0, 0);
    // Offsets count picture pixels, not screen pixels, hence the division by the zoom.
    EXPECT_EQ(buffer.offsetX(), 850);  // (2000 - 300) / 2
    // The view shows the picture from the offset: the top left pixel of the control is picture
    // pixel (850, 0), drawn two screen pixels wide.
    const QImage shown = buffer.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), buffer.picture().image.pixel(850, 0));
    // At twice the size, screen (3, 5) is picture (850 + 3 / 2, 0 + 5 / 2) in whole numbers, so
    // (851, 2).
    EXPECT_EQ(shown.pixel(3, 5), buffer.picture().image.pixel(851, 2));
    // Stretched, there is nothing to pan.
    buffer.setStretch(true);
    EXPECT_EQ(buffer.offsetX(), 0);
}

TEST_F(Kit, AutoSizeTakesTheShownSize) {
    load(testPicture(200, 100));
    buffer.setAutoSize(true);
    EXPECT_EQ(buffer.size(), QSize(200, 100));
    buffer.setZoom(15, 10);
    // The control follows a zoom set after auto size was switched on: 200 x 15 / 10 and 100 x 15 /
    // 10.
    EXPECT_EQ(buffer.size(), QSize(300, 150));
}

TEST_F(Kit, ShrinkThroughAWorkBufferMakes640x480Into480x360) {
    load(testPicture(640, 480));
    PicBuf work;
    // 0.75 is exact in binary, so the casts below give 480 and 360 and do not lose a pixel to
    // truncation.
    const double f = 1 - 25 / 100.0;
    ikinit(work, buffer.bitsPerPixel(), static_cast<int>(640 * f), static_cast<int>(480 * f), 0);
    work.setStretch(true);
    // The stretched work buffer keeps its own 480 x 360 and takes the picture scaled to it. The
    // second assignment brings the result back, and the buffer then takes on the smaller size.
    ikassign(work, false, buffer, false);
    ikassign(buffer, false, work, false);
    EXPECT_EQ(buffer.pictureWidth(), 480);
    EXPECT_EQ(buffer.pictureHeight(), 360);
    // A band of one colour stays that colour inside.
    EXPECT_EQ(firstDifference(buffer.picture().image.copy(10, 300, 1, 1), testPicture(640, 480).copy(13, 400, 1, 1), 2), "");
}

TEST_F(Kit, PasteIntoTheTargetRectangle) {
    QImage white(60, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    load(white);
    PicBuf clip;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    clip.setPicture({red, 24});
    buffer.setPasteMode(1);
    buffer.setTarget(QRect(20, 5, 20, 10));  // stretched to twice its width
    // The true after the destination goes with its target rectangle; the calls that replace the
    // whole picture pass false.
    ikassign(buffer, true, clip, false);
    const QImage& out = buffer.picture().image;
    // The target covers x 20 to 39 and y 5 to 14. The red checks are its opposite corners, and the
    // white ones lie one pixel outside its right, left and lower edges.
    EXPECT_EQ(out.pixel(20, 5), 0xffff0000u);
    EXPECT_EQ(out.pixel(39, 14), 0xffff0000u);
    EXPECT_EQ(out.pixel(40, 14), 0xffffffffu);
    EXPECT_EQ(out.pixel(19, 5), 0xffffffffu);
    EXPECT_EQ(out.pixel(20, 15), 0xffffffffu);
}

TEST_F(Kit, MirrorAndRotateMovePixelsWhereTheyBelong) {
    const QImage source = testPicture();
    load(source);
    ikMirror(buffer, 1, 0);
    EXPECT_EQ(buffer.picture().image.pixel(36, 0), source.pixel(0, 0));
    // A second mirror undoes the first, so the next direction starts from the source again.
    ikMirror(buffer, 1, 0);
    ikMirror(buffer, 0, 1);
    EXPECT_EQ(buffer.picture().image.pixel(0, 22), source.pixel(0, 0));
    ikMirror(buffer, 0, 1);
    // Clockwise: the top left corner goes to the top right.
    ikrotate(buffer, 90, 0);
    EXPECT_EQ(buffer.pictureWidth(), 23);
    EXPECT_EQ(buffer.pictureHeight(), 37);
    // A quarter turn takes (x, y) to (22 - y, x), 23 being the old height: (0, 0) goes to (22, 0)
    // and (0, 22) to (0, 0).
    EXPECT_EQ(buffer.picture().image.pixel(22, 0), source.pixel(0, 0));
    EXPECT_EQ(buffer.picture().image.pixel(0, 0), source.pixel(0, 22));
    ikrotate(buffer, 270, 0);
    // 90 and 270 make a full turn, and quarter turns only move pixels, so no tolerance is given.
    EXPECT_EQ(firstDifference(buffer.picture().image, source), "");
    // Any other angle grows the canvas to hold the whole picture, with white corners.
    ikrotate(buffer, 30, 0);
    EXPECT_GE(buffer.pictureWidth(), 43);  // 37 cos 30 + 23 sin 30 = 43.5
    // 37 sin 30 + 23 cos 30 = 38.4.
    EXPECT_GE(buffer.pictureHeight(), 38);
    EXPECT_EQ(buffer.picture().image.pixel(0, 0), 0xffffffffu);
}

TEST_F(Kit, BrightnessContrastAndGamma) {
    QImage grey(4, 1, QImage::Format_RGB32);
    // Two levels lie below the middle and two above, for the contrast checks, and none is at 0 or
    // 255, where a strict comparison could not hold.
    const int levels[] = {20, 100, 160, 230};
    for (int x = 0; x < 4; ++x) grey.setPixel(x, 0, qRgb(levels[x], levels[x], levels[x]));
    // Reads the buffer at the time of the call, so it sees the latest change. Red stands for the
    // three equal channels.
    const auto level = [&](int x) { return qRed(buffer.picture().image.pixel(x, 0)); };
    load(grey);
    // 0.5 is neutral for both settings, so the next call needs no reload; the later ones do,
    // because changes add up in the buffer.
    ikbrightcont(buffer, 0.5, 0.5);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(level(x), levels[x]);
    ikbrightcont(buffer, 0.6, 0.5);
    for (int x = 0; x < 4; ++x) EXPECT_GT(level(x), levels[x]);
    load(grey);
    ikbrightcont(buffer, 0.4, 0.5);
    for (int x = 0; x < 4; ++x) EXPECT_LT(level(x), levels[x]);
    load(grey);
    ikbrightcont(buffer, 0.5, 0.6);  // more contrast: dark darker, light lighter
    EXPECT_LT(level(0), 20);
    EXPECT_GT(level(3), 230);
    load(grey);
    ikbrightcont(buffer, 0.5, 0.4);
    EXPECT_GT(level(0), 20);
    EXPECT_LT(level(3), 230);
    load(grey);
    ikgamma(buffer, 1.2);
    for (int x = 0; x < 4; ++x) EXPECT_GT(level(x), levels[x]);
    ikgamma(buffer, 1 / 1.2);
    // The inverse gamma runs on levels already rounded once, so they may come back slightly off.
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(level(x), levels[x], 2);
}

TEST_F(Kit, ColourReduction) {
    QImage photo(128, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) photo.setPixel(x, y, qRgb(x * 2, y * 4, (x + y) % 256));
    // Red and green alone tell the 128 x 64 pixels apart, so 8192 colours go in, far above the 256
    // asked for.
    load(photo);
    ikReduceColors(buffer, 256, 1, 0, 0);
    EXPECT_LE(uniqueColours(buffer.picture().image), 256);
    EXPECT_EQ(buffer.colors(), 256);
    load(photo);
    ikReduceColors(buffer, 32768, 1, 0, 0);
    EXPECT_EQ(buffer.colors(), 32768);
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 128; x += 5) {
            const QRgb p = buffer.picture().image.pixel(x, y);
            // 32768 colours are 32 levels a channel. The formula rounds v to a level 0 to 31 and
            // widens it again, and only values on that grid survive: 99 gives 12 and then 99, but
            // 100 also gives 99 and would fail. The whole-number division in the middle does the
            // rounding.
            for (const int v : {qRed(p), qGreen(p), qBlue(p)}) EXPECT_EQ(v, ((v * 31 + 127) / 255 * 255 + 15) / 31);
            // Grid levels are about 8 apart, so 12 allows a little more than one step.
            EXPECT_NEAR(qRed(p), qRed(photo.pixel(x, y)), 12);
        }
    EXPECT_EQ(kitError([&] { ikReduceColors(buffer, 100, 1, 0, 0); }), kitBadArgument);
}

TEST_F(Kit, ClipboardCopySelectionAndPaste) {
    load(testPicture());
    buffer.copy();
    PicBuf other;
    other.paste();
    EXPECT_EQ(firstDifference(other.picture().image, testPicture()), "");
    EXPECT_EQ(other.bitsPerPixel(), 24);
    buffer.setSelection(QRect(5, 3, 10, 4));
    buffer.copySelection();
    other.paste();
    EXPECT_EQ(firstDifference(other.picture().image, testPicture().copy(5, 3, 10, 4)), "");
    // Setting text replaces the copied picture, so the paste finds none.
    QGuiApplication::clipboard()->setText("no picture here");
    EXPECT_EQ(kitError([&] { other.paste(); }), kitNoClipboardPicture);
}

TEST_F(Kit, PrintsIntoThePrintRectangle) {
    load(testPicture(40, 20));
    // Into a device of our own: the picture lands in the rectangle, scaled.
    QImage page(200, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    buffer.setPrintRect(QRect(5, 5, 80, 40));
    {
        // The block ends the painter before the page is read.
        QPainter painter(&page);
        buffer.setHdc(painter);
    }
    EXPECT_EQ(page.pixel(4, 4), 0xffffffffu);
    EXPECT_EQ(page.pixel(86, 46), 0xffffffffu);
    // The 40 x 20 picture is drawn at twice its size from (5, 5), so page pixel (6, 6) still
    // belongs to source pixel (0, 0).
    EXPECT_EQ(page.pixel(6, 6), testPicture(40, 20).pixel(0, 0));
    // And through Qt's printer into a PDF, 8 inches wide at 300 dpi.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = (c / "print.pdf").string();
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(300);
    buffer.setPrintRect(QRect(5, 5, 2400, 1200));
    {
        // The painter must be gone before the file is read, since ending it completes the PDF.
        QPainter painter(&printer);
        buffer.setHdc(painter);
    }
    const std::string bytes = readFile(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos);
}

TEST_F(Kit, MouseEventsAndTheFocusRectangle) {
    load(testPicture(200, 100));
    buffer.resize(200, 100);
    std::vector<std::string> seen;
    QObject::connect(&buffer, &PicBuf::mouseDown, [&](int b, int, int x, int y) { seen.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y)); });
    QObject::connect(&buffer, &PicBuf::mouseUp, [&](int b, int, int x, int y) { seen.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y)); });
    QObject::connect(&buffer, &PicBuf::closeRequested, [&] { seen.push_back("close"); });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 7), QPointF(12, 7), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Events go to the viewport, which is where a scroll area receives the mouse.
    QApplication::sendEvent(buffer.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 9), QPointF(30, 9), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buffer.viewport(), &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(30, 9), QPointF(30, 9), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(buffer.viewport(), &twice);
    // The double click, sent without a press of its own, gives a close request and no second
    // "down".
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 12,7", "up 1 30,9", "close"}));
    // Drawing a focus rectangle twice takes it away again.
    buffer.drawFocusRect(QRect(2, 2, 20, 10));
    EXPECT_EQ(buffer.focusRects().size(), 1);
    buffer.drawFocusRect(QRect(2, 2, 20, 10));
    EXPECT_TRUE(buffer.focusRects().isEmpty());
    buffer.setZoom(20, 10);
    ikrepos(buffer, 30, 10, 0, 0);
    // Offset plus view position over zoom: 30 + 10 / 2 and 10 + 4 / 2.
    EXPECT_EQ(buffer.toPicture(QPoint(10, 4)), QPoint(35, 12));
}

TEST_F(Kit, GvboxReadsOnlyTheOldPaintFormats) {
    GVBOXVBX gvbox;
    writeBytes(c / "old.msp", writeMsp(monoPicture(), MspVersion::V1));
    gvbox.setFileName("C:\\OLD.MSP");
    gvbox.load();
    // A one-pixel picture of 24 bits goes in first, so the size and depth checked below can only
    // come from gvbox.
    load(QImage(1, 1, QImage::Format_RGB32));
    buffer.setPicture(gvbox.picture());
    EXPECT_EQ(buffer.pictureWidth(), monoPicture().width());
    EXPECT_EQ(buffer.bitsPerPixel(), 1);
    gmConvert(testPicture(), QString::fromStdString((c / "new.bmp").string()));
    gvbox.setFileName("C:\\new.bmp");
    // The bitmap exists and is sound, so the refusal is about its format and not a missing file.
    EXPECT_EQ(kitError([&] { gvbox.load(); }), kitUnknownFormat);
    // The file opens with the word 0x1234, low byte first, and then holds plain text, so it has
    // the right start but no usable header.
    writeBytes(c / "bad.pic", "\x34\x12 and nothing that makes a picture");
    gvbox.setFileName("C:\\bad.pic");
    EXPECT_EQ(kitError([&] { gvbox.load(); }), kitUnreadable);
}

int main(int argc, char** argv) {
    // Qt reads this when the application is constructed, so it has to be set first. A value
    // already in the environment wins, which lets the tests run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
