// The picture viewer on the offscreen platform, opened from the main window as the user opens
// pictures: every format from real files, the window table, zoom, fit, pan, auto-pan, the slide
// show, the information panel, closing, and the picture operations with their results read back
// by a second library.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "basic/scripted_session.h"
#include "components/zip_update.h"
#include "dos/current_dir.h"
#include "frm_opensave_fixture.h"
#include "imaging/legacy_formats.h"
#include "imaging/pic_buf.h"
#include "browser/browser_part.h"
#include "picture/frm_mdi.h"
#include "picture/picture_part.h"
#include "picture/picture_texts.h"
#include "picture/ture.h"
#include "picture_peers.h"
#include "ui/common_look.h"
#include "ui/menu_table.h"

namespace kvml {
namespace {

using namespace imaging::testing;
namespace fs = std::filesystem;

class PictureWindow : public testing::MainWindowTest {
protected:
    // The base class goes first, since it sets up the main window and the drive. The current
    // directory is set for each test because picture names are resolved against it, and a test may
    // leave it elsewhere, as the paint program test does.
    void SetUp() override {
        MainWindowTest::SetUp();
        dos::chDir("C:\\");
    }
    // The printer hook is static and may hold references to a finished test's locals, so it is
    // cleared before another test can print. The script is checked before the base class takes the
    // window down: an answer that no message box used up counts as a problem, so tests must script
    // exactly as many answers as there are boxes.
    void TearDown() override {
        ture::preparePrinter = nullptr;
        EXPECT_TRUE(script.problems().empty()) << (script.problems().empty() ? "" : script.problems().front());
        MainWindowTest::TearDown();
    }

    // File / "&Open" of the main window on a file that another part asks it to open.
    ture* open(const std::string& name) {
        // Must be set before the item is triggered: the open routine takes the name from here.
        app.pendingOpen = name;
        window->menus().action(QStringLiteral("mnuOpen(0)"))->trigger();
        frmMDI* frame = forms->find<frmMDI>();
        if (frame == nullptr || frame->pictures().empty()) return nullptr;
        // pictures() keeps the order of opening, so the last one is the window just made.
        return frame->pictures().back();
    }
    // Dereferences the lookup without a check, so call it only while the frame is loaded. Tests
    // that expect the frame to be gone ask `forms->find` themselves.
    frmMDI& frame() { return *forms->find<frmMDI>(); }
    // A failed ASSERT leaves only this helper, not the test that called it; the check mainly keeps
    // a misspelt item name from dereferencing null.
    static void trigger(ture* picture, const QString& item) {
        QAction* action = picture->menus().action(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }
    // The returned QImage shares its data until one side changes, so a test can keep it as a
    // snapshot while the picture is edited further.
    static QImage pixels(ture* picture) { return picture->PicBuf1->picture().image; }
    // Files come from GraphicsMagick rather than from the viewer's own writers, so a reader and a
    // writer with the same mistake cannot cancel out. The format follows the extension in `name`.
    void gm(const QImage& image, const char* name, const QStringList& options = {}) {
        gmConvert(image, QString::fromStdString((c / name).string()), options);
    }
    // Answers the prompt panel with `text` and OK.
    static void answer(ture* picture, const QString& text) {
        // The click runs the prompt's handler before it returns, so the result can be checked on
        // the next line.
        picture->Text1->setText(text);
        picture->Command1->click();
    }
    // Texts in the order shown, collected anew at each call; back() is the latest message and must
    // not be used when there was none.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : script.messageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // A closed window is deleted through a deferred event, which processEvents() called from a
    // test does not deliver. After this call, pointers to closed pictures dangle.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Builds one file per format, then opens them all without closing any, so the run also checks the
// growth of the window table and the count of open pictures.
TEST_F(PictureWindow, EveryFormatOpensFromARealFile) {
    const QImage colour = testPicture();
    const QImage mono = monoPicture();
    // The expected image takes the same way through PBM as the data given to pbmtogem, so both
    // sides start from the same pixels.
    const QImage monoPixels = fromPnm(pbmOf(mono));
    struct Case {
        std::string file;
        QImage expected;
        int tolerance;
    };
    std::vector<Case> cases;
    for (const char* name : {"a.bmp", "a.gif", "a.pcx", "a.tga", "a.tif"}) {
        gm(colour, name);
        cases.push_back({name, colour, 0});
    }
    // JPEG loses detail even at quality 98, hence a tolerance of 40 levels where the lossless
    // formats get 0.
    gm(colour, "a.jpg", {"-quality", "98"});
    cases.push_back({"a.jpg", colour, 40});
    // The same bytes under another extension: the open routine has to take .dib for a picture too.
    fs::copy_file(c / "a.bmp", c / "b.dib");
    cases.push_back({"b.dib", colour, 0});
    writeBytes(c / "halo.cut", imaging::writeHaloCut(colour, eightColours()));
    // A .cut file carries no palette; the reader has to find this one beside it. The mixed case of
    // the name would defeat a lookup of "halo.pal" on a case-sensitive disk.
    writeBytes(c / "HALO.Pal", imaging::writeHaloPalette(eightColours()));
    cases.push_back({"halo.cut", colour, 0});
    writeBytes(c / "gem.img", run("pbmtogem", {}, pbmOf(mono)).out);
    cases.push_back({"gem.img", monoPixels, 0});
    writeBytes(c / "amiga.lbm", run("ppmtoilbm", {"-compress"}, ppmOf(colour)).out);
    cases.push_back({"amiga.lbm", colour, 0});
    // MacPaint pictures have a fixed size of 576 x 720. A page of just that size needs no padding,
    // so the result can be compared whole.
    QImage page(576, 720, QImage::Format_RGB32);
    page.fill(Qt::white);
    writeBytes(c / "paint.mac", run("pbmtomacp", {}, pbmOf(page)).out);
    cases.push_back({"paint.mac", page, 0});
    // Both versions of the format are written from one picture, so each decoding path must give
    // the same pixels.
    writeBytes(c / "old.msp", imaging::writeMsp(mono, imaging::MspVersion::V1));
    writeBytes(c / "new.msp", imaging::writeMsp(mono, imaging::MspVersion::V2));
    cases.push_back({"old.msp", monoPixels, 0});
    cases.push_back({"new.msp", monoPixels, 0});
    writeBytes(c / "paint.pic", imaging::writePcPaintPic(colour, eightColours()));
    cases.push_back({"paint.pic", colour, 3});

    // Slots are numbered from 2 and nothing is closed in this loop, so the 14 files take slots 2
    // to 15.
    int slot = 2;
    for (const Case& each : cases) {
        ture* picture = open(each.file);
        ASSERT_NE(picture, nullptr) << each.file;
        EXPECT_EQ(picture->windowTitle().toStdString(), each.file);
        EXPECT_EQ(firstDifference(pixels(picture), each.expected, each.tolerance), "") << each.file;
        EXPECT_EQ(picture->windowNumber, slot++) << each.file;
        EXPECT_EQ(picture->loadState, "ok");
        EXPECT_EQ(picture->PicBuf1->scrollBars(), 3);
        EXPECT_FALSE(picture->PicBuf1->stretch());
        // 10 over the starting denominator of 10 is the picture's own size.
        EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 10);
    }
    // One count per window, 14 here.
    EXPECT_EQ(frame().openPictures, static_cast<int>(cases.size()));
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(window->isVisible());  // the main window hides while pictures are shown
    EXPECT_TRUE(messages().empty());
}

// Proves that open() keeps the event loop turning while it decodes, by counting the ticks of a
// timer that only the event loop can fire.
TEST_F(PictureWindow, ALargePhotographDecodesUnderTheHourglassWhileTheWindowsGoOn) {
    // The small fractal is blown up to 12 million pixels so that decoding lasts for several turns
    // of the event loop; the "!" makes gm take the size exactly.
    ASSERT_EQ(run("gm", {"convert", "-size", "400x300", "plasma:fractal", "-resize", "4000x3000!",
                         QString::fromStdString((c / "large.jpg").string())})
                  .exitCode,
              0);
    int ticks = 0;
    bool hourglass = true;
    QTimer beat;
    // An interval of 0 fires on each pass of the event loop.
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        ++ticks;
        // One tick without the wait cursor makes this false for good. It starts out true, so it
        // means something only together with the minimum of ticks checked below.
        hourglass = hourglass && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    beat.start();
    ture* picture = open("large.jpg");
    // Stopped before anything else can run events, so that no tick after the decode is counted
    // against the hourglass.
    beat.stop();
    ASSERT_NE(picture, nullptr);
    // The full width shows that open() returned only once the decode was complete, although events
    // ran in between.
    EXPECT_EQ(picture->PicBuf1->pictureWidth(), 4000);
    // The event loop ran all along the decode, always under the hourglass, which is gone after.
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(hourglass);
    // Null means that the override cursors set during the decode were all taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window system's close of the frame (its title bar's close box) reaches the program while
// a large photograph decodes under the hourglass: the frame closes once the decode is over,
// never under the window that is loading.
TEST_F(PictureWindow, ClosingTheFrameWhileAPhotographDecodesWaitsForTheDecode) {
    ASSERT_EQ(run("gm", {"convert", "-size", "300x200", "plasma:fractal", "-resize", "3000x2000!",
                         QString::fromStdString((c / "large.jpg").string())})
                  .exitCode,
              0);
    gm(testPicture(), "small.bmp");
    // Loads the frame beforehand, because the timer's handler calls frame() as soon as it sees the
    // hourglass.
    open("small.bmp");
    bool closedDuringDecode = false;
    bool dialogClosed = false;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QApplication::overrideCursor() == nullptr) return;  // not yet decoding
        // Stopped first, so that the close is asked for once even if further events run during it.
        closer.stop();
        closedDuringDecode = true;
        // The frame must outlive this call: open() below it on the stack is still loading a window
        // inside it.
        frame().close();
        // A dialog (a message box) closes meanwhile as any does.
        QDialog box;
        box.show();
        dialogClosed = box.close();
    });
    closer.start();
    // The returned pointer is not kept, since the window goes with the frame shortly after.
    open("large.jpg");
    closer.stop();
    ASSERT_TRUE(closedDuringDecode);
    EXPECT_TRUE(dialogClosed);
    // Lets the postponed close run; the deletion that follows it needs its own flush.
    QCoreApplication::processEvents();
    flushDeletions();
    // A closed frame is unloaded, unlike the frame left by its last picture, which is only hidden.
    EXPECT_EQ(forms->find<frmMDI>(), nullptr);  // the frame went after the decode
    EXPECT_TRUE(window->isVisible());
}

// Goes the whole way a user goes: the file list's filter, the mouse on an item, the open routine
// and the viewer.
TEST_F(PictureWindow, ADoubleClickInTheFileListOpensAPicture) {
    gm(testPicture(), "Click.gif");
    // Show files... > All Files: the start pattern lists no pictures.
    for (const char* control : {"lblShowFiles", "optAllFiles", "cmdShowOK"}) click(find(QLatin1String(control)), QPoint(3, 3));
    QApplication::processEvents();
    QListWidget* list = browserPart().List5;
    // Stays -1 when the list does not show the file, which the assertion below catches before
    // item() is asked for a row that is not there.
    int row = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().endsWith(QStringLiteral("click.gif"), Qt::CaseInsensitive)) row = i;
    ASSERT_GE(row, 0);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // Press, release, double-click, release is the sequence a window system delivers. Item
    // rectangles are in viewport coordinates, so the events go to the viewport and not to the list
    // itself.
    press(list->viewport(), at);
    release(list->viewport(), at);
    send(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    release(list->viewport(), at);
    ASSERT_NE(forms->find<frmMDI>(), nullptr);
    ASSERT_EQ(frame().pictures().size(), 1u);
    EXPECT_EQ(firstDifference(pixels(frame().pictures()[0]), testPicture()), "");
    EXPECT_FALSE(window->isVisible());
}

// A .bmx is a zip archive with a bitmap in it. The viewer unpacks it into the current directory to
// load it, so the test watches what that leaves there.
TEST_F(PictureWindow, BmxUnpacksItsBitmapAndLeavesNoneBehind) {
    gm(testPicture(), "holiday.bmp");
    std::ofstream(c / "readme.txt") << "also in the archive";
    fs::create_directories(c / "sub");
    ASSERT_EQ(run("zip", {"-q", "-j", QString::fromStdString((c / "sub" / "holiday.bmx").string()),
                          QString::fromStdString((c / "holiday.bmp").string()), QString::fromStdString((c / "readme.txt").string())})
                  .exitCode,
              0);
    // With the originals gone, the picture and the files found later can only come from the
    // archive.
    fs::remove(c / "holiday.bmp");
    fs::remove(c / "readme.txt");
    // The open routine hands .bmx to the single-file archives, which open it as a picture; the
    // picture viewer's own open is this.
    ture* picture = frmMDI::openPicture(*forms, "sub\\holiday.bmx", "bmx");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(firstDifference(pixels(picture), testPicture()), "");
    EXPECT_EQ(picture->windowTitle(), QStringLiteral("sub\\holiday.bmx"));
    // Unpacked into the current directory: the bitmap is gone again, the other member stays.
    EXPECT_FALSE(fs::exists(c / "holiday.bmp"));
    // Only the bitmap counts as temporary; what else the archive held remains on the disk.
    EXPECT_TRUE(fs::exists(c / "readme.txt"));
    // A bitmap of that name that was there before is still there, unchanged.
    writeBytes(c / "holiday.bmp", "the user's own file");
    picture = frmMDI::openPicture(*forms, "sub\\holiday.bmx", "bmx");
    // The pixels still come from the archive, although a file with the bitmap's name, and no
    // picture in it, was in the way.
    EXPECT_EQ(firstDifference(pixels(picture), testPicture()), "");
    EXPECT_EQ(readBytes(c / "holiday.bmp"), QByteArray("the user's own file"));
}

// Colour mode "2" turns a 24-bit picture into an 8-bit one after loading; mode "t" leaves it at
// 24. The captions show which steps ran and in what order.
TEST_F(PictureWindow, ColourModeTwoReducesTrueColourPictures) {
    // Smooth scaling blends neighbouring pixels and so gives the photograph more colours than the
    // test picture had.
    gm(testPicture(64, 40).scaled(128, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "photo.jpg");
    app.settings.colourMode = "2";
    // The frame is loaded ahead of the first picture so that the handler below is connected before
    // any caption changes.
    frmMDI& viewer = forms->load<frmMDI>();
    std::vector<QString> captions;
    // Each picture window is new, so its title can be watched only from its activation on. The
    // first expected caption is the decompressing one, which means the window is activated before
    // its file is read.
    QObject::connect(viewer.mdiArea(), &QMdiArea::subWindowActivated, [&](QMdiSubWindow* sub) {
        if (sub && sub->widget())
            QObject::connect(sub->widget(), &QWidget::windowTitleChanged, [&](const QString& t) { captions.push_back(t); });
    });
    ture* picture = open("photo.jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PicBuf1->bitsPerPixel(), 8);
    EXPECT_EQ(picture->windowTitle(), QStringLiteral("photo.jpg"));
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Decompressing photo.jpg..."),
                                              QStringLiteral("Converting photo.jpg to 256 color..."), QStringLiteral("photo.jpg")}));
    // Leaves only the second picture's captions in the list: without the reduction there is one
    // step less.
    captions.clear();
    app.settings.colourMode = "t";
    ture* other = open("photo.jpg");
    EXPECT_EQ(other->PicBuf1->bitsPerPixel(), 24);
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Decompressing photo.jpg..."), QStringLiteral("photo.jpg")}));
}

// A file that cannot be read still gives a window: it keeps its caption and slot, has a picture
// width of 0 and counts in openPictures.
TEST_F(PictureWindow, ADamagedPictureGivesAMessageAndAnEmptyWindow) {
    // The length is passed because the data holds zero bytes, at the first of which a plain C
    // string would end.
    writeBytes(c / "broken.pic", QByteArray("\x34\x12\x10\x00\x10\x00", 6));
    writeBytes(c / "broken.jpg", QByteArray("\xff\xd8\xff\xe0 and nothing else", 20));
    for (const char* name : {"broken.pic", "broken.jpg"}) {
        // One answer per file, scripted ahead because the message appears inside open().
        script.Answer(basic::Button::Ok);
        ture* picture = open(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->PicBuf1->pictureWidth(), 0);
        EXPECT_EQ(picture->windowTitle().toStdString(), name);
        // For the first file the whole text is "   broken.pic cannot be read as a picture."; the
        // blanks and the name are put in front of the constant.
        EXPECT_EQ(messages().back(), std::string("   ") + name + texts::cannotRead);
    }
    EXPECT_EQ(frame().openPictures, 2);
}

// Cuts each format to its first third. Two outcomes are allowed: a message with an empty window,
// or a picture of full size; the list at the end fixes which format does which.
TEST_F(PictureWindow, EveryFormatCutShortGivesAMessageNeverACrash) {
    const QImage colour = testPicture(120, 90);
    const QImage mono = monoPicture(120, 90);
    for (const char* name : {"t.bmp", "t.gif", "t.pcx", "t.tga", "t.tif", "t.jpg"}) gm(colour, name);
    fs::copy_file(c / "t.bmp", c / "t.dib");
    writeBytes(c / "t.cut", imaging::writeHaloCut(colour, eightColours()));
    writeBytes(c / "t.img", run("pbmtogem", {}, pbmOf(mono)).out);
    writeBytes(c / "t.lbm", run("ppmtoilbm", {"-compress"}, ppmOf(colour)).out);
    writeBytes(c / "t.mac", run("pbmtomacp", {}, pbmOf(mono)).out);
    writeBytes(c / "t.msp", imaging::writeMsp(mono, imaging::MspVersion::V2));
    writeBytes(c / "t.pic", imaging::writePcPaintPic(colour, eightColours()));
    std::vector<std::string> refused;
    for (const char* ext : {"bmp", "dib", "gif", "pcx", "tga", "tif", "jpg", "cut", "img", "lbm", "mac", "msp", "pic"}) {
        const std::string name = std::string("t.") + ext;
        const QByteArray whole = readBytes(c / name);
        writeBytes(c / ("short." + std::string(ext)), whole.left(whole.size() / 3));
        // Taken anew in each round, since the branch without a message starts a new script with an
        // empty history.
        const std::size_t before = script.messageBoxes().size();
        // Scripted before it is known whether a message will come. If none does, the answer is
        // left over and has to be cleared away below.
        script.Answer(basic::Button::Ok);
        ture* picture = open("short." + std::string(ext));
        ASSERT_NE(picture, nullptr) << ext;
        if (script.messageBoxes().size() > before) {
            refused.push_back(ext);
            EXPECT_EQ(messages().back(), "   short." + std::string(ext) + texts::cannotRead);
            EXPECT_EQ(picture->PicBuf1->pictureWidth(), 0) << ext;
        } else {
            // A reader that shows what it could read of the file: the picture has its full size.
            ASSERT_EQ(script.problems().size(), 1u) << ext;  // the answer scripted for a message is left
            // A new session drops the unused answer, which TearDown would otherwise report as a
            // problem.
            script = basic::ScriptedSession();
            EXPECT_EQ(picture->PicBuf1->pictureWidth(), 120) << ext;
        }
    }
    // Only the JPEG decoder makes a whole picture of a part (the rest grey); every other format
    // refuses a file cut short.
    EXPECT_EQ(refused, (std::vector<std::string>{"bmp", "dib", "gif", "pcx", "tga", "tif", "cut", "img", "lbm", "mac", "msp", "pic"}));
}

// The ratio is numerator over denominator, from 10 over 10. A step outwards raises the denominator
// and a step inwards the numerator, so one of each gives 11 over 11, not 10 over 10 again.
TEST_F(PictureWindow, ZoomStepsRatiosAndTheirMessages) {
    gm(testPicture(640, 480), "big.bmp");
    ture* picture = open("big.bmp");
    trigger(picture, "mnuZoomOut");
    EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 10);
    EXPECT_EQ(picture->PicBuf1->zoomDenominator(), 11);
    trigger(picture, "mnuZoomIn");
    EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 11);
    EXPECT_EQ(picture->PicBuf1->zoomDenominator(), 11);
    // Each pair is denominator, then numerator: {20, 4} is 20%, {14, 7} is 50%, {10, 10} at index
    // 6 is normal size and {10, 50} is 500%. The index is the number in mnuZoom.
    const int table[15][2] = {{20, 4},  {20, 5},  {18, 6},  {14, 7},  {12, 8},  {12, 9},  {10, 10}, {10, 15},
                              {10, 17}, {10, 20}, {10, 25}, {10, 30}, {10, 35}, {10, 40}, {10, 50}};
    for (int i = 0; i < 15; ++i) {
        trigger(picture, QStringLiteral("mnuZoom(%1)").arg(i));
        EXPECT_EQ(picture->PicBuf1->zoomDenominator(), table[i][0]) << i;
        EXPECT_EQ(picture->PicBuf1->zoomNumerator(), table[i][1]) << i;
    }
    // From 5 : 1 on, enlarging reaches the kit's limit of ten times.
    for (int i = 0; i < 50; ++i) {
        // The last table entry left 50 over 10 and each step adds 1 to the numerator, so 50 steps
        // just reach 100. The bounded loop ends even if the limit is never met.
        if (picture->PicBuf1->zoomNumerator() == 100) break;
        trigger(picture, "mnuZoomIn");
    }
    // The step beyond 100 over 10 is refused with a message and changes nothing.
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuZoomIn");
    EXPECT_EQ(messages().back(), " Cannot enlarge any further");
    EXPECT_EQ(script.messageBoxes().back().title, "");
    EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 100);
    // In stretch mode a ratio is refused with its message.
    trigger(picture, "mnuFit(0)");
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuZoom(3)");
    EXPECT_EQ(messages().back(), texts::zoomInStretch);
    EXPECT_EQ(script.messageBoxes().back().title, "Return to normal");
    // The refused 50% left the ratio from before stretch mode in place.
    EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 100);
}

// Follows the offsets through the three fit modes. panLeft and panTop are what the window asks
// for, offsetX() is what the picture area really shows, and the two may differ.
TEST_F(PictureWindow, FitModesAreOneChoiceAndPanningFollowsThem) {
    gm(testPicture(900, 700), "wide.bmp");
    ture* picture = open("wide.bmp");
    // A view much smaller than the 900 x 700 picture leaves room to pan both ways.
    picture->setClientSize(QSize(300, 200));
    // One digit per item of the Fit menu, from 0 to 2; exactly one "1" shows that the modes
    // exclude each other.
    const auto checked = [&] {
        std::string marks;
        for (int i = 0; i < 3; ++i) marks += picture->menus().action(QStringLiteral("mnuFit(%1)").arg(i))->isChecked() ? '1' : '0';
        return marks;
    };
    EXPECT_EQ(checked(), "001");
    trigger(picture, "mnuPanStep(1)");  // P-R
    trigger(picture, "mnuPanStep(3)");  // P-D
    // A P-item moves 20 sideways or 15 up and down.
    EXPECT_EQ(picture->panLeft, 20);
    EXPECT_EQ(picture->panTop, 15);
    EXPECT_EQ(picture->PicBuf1->offsetX(), 20);
    trigger(picture, "mnuPan(5)");  // Super Pan Right
    trigger(picture, "mnuPan(3)");  // Mega Pan Down
    // Super Pan added 250 to 20, and Mega Pan Down added 75 to 15.
    EXPECT_EQ(picture->panLeft, 270);
    EXPECT_EQ(picture->panTop, 90);
    // Offsets are not limited; the kit keeps the view inside the picture.
    for (int i = 0; i < 4; ++i) trigger(picture, "mnuPan(5)");
    // 270 and four times 250. The view itself stops where the picture's right edge meets its own,
    // at 900 less the view's width.
    EXPECT_EQ(picture->panLeft, 1270);
    EXPECT_EQ(picture->PicBuf1->offsetX(), 900 - picture->PicBuf1->viewport()->width());

    trigger(picture, "mnuFit(0)");
    EXPECT_EQ(checked(), "100");
    EXPECT_TRUE(picture->PicBuf1->stretch());
    EXPECT_EQ(picture->PicBuf1->scrollBars(), 0);
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuPan(0)");
    EXPECT_EQ(messages().back(), texts::panInStretch);
    EXPECT_EQ(picture->panLeft, 1270);
    trigger(picture, "mnuPanStep(0)");  // the P-items do not look at the mode
    // 1270 less 20: the step counts from the remembered offset, not from the place where the view
    // stopped.
    EXPECT_EQ(picture->panLeft, 1250);

    trigger(picture, "mnuFit(1)");
    EXPECT_EQ(checked(), "010");
    // Entry 3 is 7 over 14, so 900 x 700 becomes 450 x 350, and in this mode the window shrinks
    // with the picture.
    trigger(picture, "mnuZoom(3)");  // 50%: the window takes the picture's size
    EXPECT_EQ(picture->PicBuf1->size(), QSize(450, 350));
    EXPECT_EQ(picture->clientSize().width(), 450);
    // Going back to normal also resets the zoom, from 7 over 14 to 10 over 10.
    trigger(picture, "mnuFit(2)");
    EXPECT_EQ(checked(), "001");
    EXPECT_EQ(picture->PicBuf1->zoomNumerator(), 10);
    EXPECT_EQ(picture->PicBuf1->zoomDenominator(), 10);
}

// Calls the timer's handler by hand so that each step can be checked without waiting. The handler
// moves the offset by autoPanStep and turns round when the end of the picture is in view.
TEST_F(PictureWindow, AutoPanReversesAtTheEndsAndFollowsItsSpeed) {
    gm(testPicture(200, 150), "small.bmp");
    ture* picture = open("small.bmp");
    EXPECT_FALSE(picture->Timer1->isActive());  // no ticks for nothing while auto-pan is off
    trigger(picture, "mnuAutoPan");
    EXPECT_TRUE(picture->autoPanOn);
    EXPECT_TRUE(picture->Timer1->isActive());
    // A real tick between two calls would shift the numbers expected below.
    picture->Timer1->stop();  // the ticks are called here one by one
    EXPECT_FALSE(picture->menus().action(QStringLiteral("mnuScrollbars"))->isChecked());
    // A picture that fits its view: back and forth between 0 and one step.
    std::vector<long long> tops;
    for (int i = 0; i < 4; ++i) {
        picture->Timer1_Timer();
        tops.push_back(picture->panTop);
    }
    // With nothing hidden, the first step of 5 is already at the end, so the next goes back to 0
    // and the pan swings between the two.
    EXPECT_EQ(tops, (std::vector<long long>{5, 0, 5, 0}));
    trigger(picture, "mnuSpeed(0)");
    // A speed sets both the interval and the step, from 700 ms with 5 pixels to 1 ms with 50.
    EXPECT_EQ(picture->Timer1->interval(), 700);
    EXPECT_EQ(picture->autoPanStep, 5);
    trigger(picture, "mnuSpeed(8)");
    EXPECT_EQ(picture->Timer1->interval(), 1);
    EXPECT_EQ(picture->autoPanStep, 50);
    EXPECT_TRUE(picture->menus().action(QStringLiteral("mnuSpeed(8)"))->isChecked());
    EXPECT_FALSE(picture->menus().action(QStringLiteral("mnuSpeed(4)"))->isChecked());
    // Left to right over a picture wider than its view: forward until the end is in view.
    picture->setClientSize(QSize(100, 150));
    trigger(picture, "mnuDirection(1)");
    trigger(picture, "mnuSpeed(5)");  // step 10
    // Starts the sideways pan at the left edge, which makes the number of ticks to the far end
    // predictable.
    picture->panLeft = 0;
    int ticks = 0;
    // The limit of 100 ticks only guards against a pan that never turns; in steps of 10 the end at
    // 100 is reached after ten.
    while (picture->autoPanForward && ticks < 100) {
        picture->Timer1_Timer();
        ++ticks;
    }
    EXPECT_EQ(picture->panLeft, 100);  // 100 x 1 >= 200 - 100
    EXPECT_EQ(picture->PicBuf1->offsetX(), 100);
    picture->Timer1_Timer();
    // The tick after the turn already goes backwards.
    EXPECT_EQ(picture->panLeft, 90);
    trigger(picture, "mnuAutoPan");
    EXPECT_FALSE(picture->autoPanOn);
    EXPECT_FALSE(picture->Timer1->isActive());
    // With auto-pan off the handler does nothing even when called, so a late tick cannot move the
    // picture.
    picture->Timer1_Timer();
    EXPECT_EQ(picture->panLeft, 90);
}

// Slides go by slot number, not by the order of the windows: the show passes over free slots and
// starts again after the last.
TEST_F(PictureWindow, SlideShowVisitsTheOpenSlotsInTurn) {
    gm(testPicture(), "s.bmp");
    ture* only = open("s.bmp");
    trigger(only, "mnuSlideshow");
    EXPECT_TRUE(frame().slideShowOn);
    // Two ticks with a single picture make the search wrap round and find the same window again.
    frame().Timer1_Timer();
    frame().Timer1_Timer();
    EXPECT_EQ(frame().mdiArea()->activeSubWindow()->widget(), only);
    // Braced initialisers are evaluated from left to right, so the windows take slots 2, 3, 4 and
    // 5 in this order.
    std::vector<ture*> four{only, open("s.bmp"), open("s.bmp"), open("s.bmp")};
    four[2]->close();  // slot 4: closing stops the slide show
    // From here on four[2] dangles and must not be used.
    flushDeletions();
    EXPECT_FALSE(frame().slideShowOn);
    trigger(four[0], "mnuSlideSpeed(0)");
    EXPECT_EQ(frame().Timer1->interval(), 500);
    // The close switched the show off, so the same item switches it on again.
    trigger(four[0], "mnuSlideshow");
    frame().slideSlot = 1;  // below 2: the next tick shows slot 2
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        frame().Timer1_Timer();
        shown.push_back(qobject_cast<ture*>(frame().mdiArea()->activeSubWindow()->widget())->windowNumber);
    }
    // Slot 4 is free and passed over; after slot 5 the show returns to 2.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 5, 2}));
    // A new picture takes the free slot 4.
    EXPECT_EQ(open("s.bmp")->windowNumber, 4);
}

// The test picture is 37 wide and 23 high, and the panel writes the height first: "23 x 37".
TEST_F(PictureWindow, InformationPanel) {
    gm(testPicture(), "info.gif");
    ture* picture = open("info.gif");
    trigger(picture, "mnuInfo");
    ASSERT_TRUE(picture->Picture2->isVisible());
    EXPECT_EQ(picture->InfoValue[0]->text(), QStringLiteral("23 x 37"));
    EXPECT_EQ(picture->InfoValue[1]->text(), QStringLiteral("GIF"));
    // 4 bits per pixel, which agrees with the 16 colours found below.
    EXPECT_EQ(picture->InfoValue[2]->text(), QStringLiteral("4"));
    const auto bytes = fs::file_size(c / "info.gif");
    EXPECT_EQ(picture->InfoValue[4]->text().toStdString(), std::to_string(bytes));  // under 1,000 bytes
    // The colour count is checked only after a click on its caption, and the click must not close
    // the panel as the one on InfoClose does.
    click(picture->InfoCaption[3], QPoint(2, 2));
    EXPECT_EQ(picture->InfoValue[3]->text(), QStringLiteral("16"));
    EXPECT_TRUE(picture->Picture2->isVisible());
    click(picture->InfoClose, QPoint(2, 2));
    EXPECT_FALSE(picture->Picture2->isVisible());
    // The item is a toggle: the first call shows the panel again after its close, the second hides
    // it.
    trigger(picture, "mnuInfo");
    trigger(picture, "mnuInfo");
    EXPECT_FALSE(picture->Picture2->isVisible());
    // A window whose caption names no file says so.
    picture->setWindowTitle(QStringLiteral("shrank.gif"));
    trigger(picture, "mnuInfo");
    // The size is looked up under the caption's name, and no file "shrank.gif" exists here.
    EXPECT_EQ(picture->InfoValue[4]->text(), QStringLiteral("not saved"));
}

// Main window and frame take turns: the first picture hides the main window and the last close
// brings it back.
TEST_F(PictureWindow, ClosingTheLastPictureBringsTheMainWindowBack) {
    gm(testPicture(), "c.bmp");
    ture* first = open("c.bmp");
    ture* second = open("c.bmp");
    EXPECT_FALSE(window->isVisible());
    // The item closes this picture only, and the frame stays for the other one.
    trigger(first, "mnuExit");
    flushDeletions();
    EXPECT_EQ(frame().openPictures, 1);
    EXPECT_TRUE(frame().isVisible());
    second->close();
    flushDeletions();
    EXPECT_EQ(frame().openPictures, 0);
    EXPECT_FALSE(frame().isVisible());  // hidden, still loaded
    EXPECT_TRUE(window->isVisible());
    // Both slots were freed, so numbering begins at 2 again in the frame that stayed loaded.
    EXPECT_EQ(open("c.bmp")->windowNumber, 2);
}

// Covers the menu bar's two states: the frame's own menus without a picture, and the active
// picture window's menus otherwise.
TEST_F(PictureWindow, FrameMenusAndTheMainWindowsEntry) {
    window->menus().action(QStringLiteral("mnuLumen"))->trigger();  // A/V > "KV &Lumen"
    ASSERT_NE(forms->find<frmMDI>(), nullptr);
    EXPECT_TRUE(frame().isVisible());
    for (const char* hidden : {"mnuFGallery", "mnuFOpenAll", "mnuFSettings"})
        EXPECT_FALSE(frame().menus().action(QLatin1String(hidden)) ? frame().menus().action(QLatin1String(hidden))->isVisible()
                                                                   : frame().menus().menu(QLatin1String(hidden))->menuAction()->isVisible())
            << hidden;
    // Both items start outside programs, which the script records in order instead of running
    // them.
    frame().menus().action(QStringLiteral("mnuFTasks"))->trigger();
    frame().menus().action(QStringLiteral("mnuFHelpItem"))->trigger();
    ASSERT_EQ(script.starts().size(), 2u);
    EXPECT_EQ(script.starts()[0].commandLine, "taskman");
    EXPECT_EQ(script.starts()[1].commandLine, "winhelp \"C:\\Kvprog\\System\\apex.hlp\"");
    // With no picture window the bar shows the frame's own menus.
    const auto barCaptions = [&] {
        std::string captions;
        // Hidden entries are skipped, so the string is what the user reads on the bar, each
        // caption closed by a "|".
        for (QAction* a : frame().menuBar()->actions())
            if (a->isVisible()) captions += a->text().toStdString() + "|";
        return captions;
    };
    EXPECT_EQ(barCaptions(), "&File|&Window|&Tasks|&Help|");
    gm(testPicture(), "m.bmp");
    ture* picture = open("m.bmp");
    // The active picture window's menus take the bar.
    EXPECT_EQ(barCaptions(), "&File|&Edit|Z-&O|Z-&I|Zoom|&Fit|P-L|P-R|P-U|P-D|&Pan|&Adjust|&Win|&Tasks|&Help|");
    ture* second = open("m.bmp");
    QMenu* win = second->menus().menu(QStringLiteral("mnuWin"));
    // The list of windows is filled in when the menu is about to open, so the signal is sent by
    // hand before the entries are counted.
    emit win->aboutToShow();
    ASSERT_EQ(win->actions().size(), 4);  // "KV &Marlin", a line, the two windows
    EXPECT_EQ(win->actions()[2]->text(), QStringLiteral("&1 m.bmp"));
    // The check mark is on the active window, the one opened last.
    EXPECT_TRUE(win->actions()[3]->isChecked());
    win->actions()[2]->trigger();
    EXPECT_EQ(frame().mdiArea()->activeSubWindow()->widget(), picture);
    for (const char* hidden : {"mnuOpenAll", "mnuToolbar"}) EXPECT_FALSE(picture->menus().action(QLatin1String(hidden))->isVisible());
    EXPECT_FALSE(picture->menus().menu(QStringLiteral("mnuPasteSize"))->menuAction()->isVisible());
    // Leaves the slide show running, so that the exit also has to cope with an active timer.
    trigger(picture, "mnuSlideshow");
    frame().menus().action(QStringLiteral("mnuFExit"))->trigger();
    // The frame is already gone when the item returns, and `picture` and `second` went with it.
    EXPECT_EQ(forms->find<frmMDI>(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

// Saves one picture in eight formats in a row and reads each file with a program or library other
// than the viewer. The picture stays open throughout, so what one format does to it carries over
// to the next.
TEST_F(PictureWindow, SaveAsEveryFormatIsReadBackBySecondLibrary) {
    gm(testPicture(), "Holiday.JPG", {"-quality", "100"});
    ture* picture = open("Holiday.JPG");
    // Kept from before the first save, to measure at the end how far the picture has drifted.
    const QImage shown = pixels(picture);
    const auto qt = [](const fs::path& f) { return QImage(QString::fromStdString(f.string())).convertToFormat(QImage::Format_RGB32); };
    // The inner function copies `tool`, so it stays valid after the outer one has returned.
    const auto netpbm = [](const char* tool) {
        return [tool](const fs::path& f) { return fromPnm(run(tool, {QString::fromStdString(f.string())}).out); };
    };
    // The position is the number in mnuSaveFormat, so the order must match the menu. The two null
    // readers are never called: bmx and dib have branches of their own below.
    const std::vector<std::pair<const char*, std::function<QImage(const fs::path&)>>> formats = {
        {"bmp", qt}, {"bmx", nullptr}, {"dib", nullptr}, {"gif", qt}, {"jpg", qt}, {"pcx", netpbm("pcxtoppm")},
        {"tga", netpbm("tgatoppm")}, {"tif", netpbm("tifftopnm")}};
    QByteArray savedBitmap;
    for (int i = 0; i < 8; ++i) {
        const std::string ext = formats[i].first;
        trigger(picture, QStringLiteral("mnuSaveFormat(%1)").arg(i));
        ASSERT_TRUE(picture->Picture1->isVisible());
        EXPECT_EQ(picture->Label2->text(), QStringLiteral("Save as..."));
        // The caption without its last three characters, in lower case, and the format's extension.
        const std::string caption = picture->windowTitle().toStdString();
        // "Holiday.JPG" proposes "holiday.bmp" first; after that save the caption is "out.bmp",
        // and the next proposal is "out.bmx".
        std::string base = caption.substr(0, caption.size() - 3);
        // The cast matters because tolower is undefined for negative values other than EOF, and a
        // plain char may be negative.
        for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(picture->Text1->text().toStdString(), base + ext);
        answer(picture, QString::fromStdString("out." + ext));
        EXPECT_FALSE(picture->Picture1->isVisible());
        EXPECT_EQ(picture->windowTitle().toStdString(), "out." + ext);
        const fs::path saved = c / ("out." + ext);
        // Saving out.bmx next needs a temporary bitmap, out.bmp by name, so the bytes are kept to
        // show that this file survives.
        if (ext == "bmp") savedBitmap = readBytes(saved);
        ASSERT_TRUE(fs::exists(saved)) << ext;
        QImage back;
        if (ext == "bmx") {
            // Unpacked into a directory of its own, so that the member out.bmp does not overwrite
            // the saved one.
            ASSERT_EQ(run("unzip", {"-o", "-q", QString::fromStdString(saved.string()), "-d", QString::fromStdString((c / "x").string())}).exitCode, 0);
            back = qt(c / "x" / "out.bmp");
            // The temporary bitmap is gone; the bitmap saved before under that name stays.
            EXPECT_EQ(readBytes(c / "out.bmp"), savedBitmap);
        } else if (ext == "dib") {
            // Copied under .bmp so that Qt reads it as the bitmap it is.
            fs::copy_file(saved, c / "dib.bmp");
            back = qt(c / "dib.bmp");
        } else {
            back = formats[i].second(saved);
        }
        if (ext == "jpg") {
            // Lossy at quality 85: Qt's reading agrees with GraphicsMagick's, and stays near the picture.
            EXPECT_EQ(firstDifference(back, fromPnm(run("gm", {"convert", QString::fromStdString(saved.string()), "ppm:-"}).out), 3), "");
            // Sum of the differences in green over the whole picture; divided by the number of
            // pixels it must stay below 25 levels.
            long long error = 0;
            for (int y = 0; y < back.height(); ++y)
                for (int x = 0; x < back.width(); ++x) error += std::abs(qGreen(back.pixel(x, y)) - qGreen(pixels(picture).pixel(x, y)));
            EXPECT_LT(error / (back.width() * back.height()), 25);
        } else {
            // Compared with the picture as it is now, not with `shown`: the GIF save reduces its
            // colours, and the later formats store the reduced picture.
            EXPECT_EQ(firstDifference(back, pixels(picture)), "") << ext;
        }
    }
    // GIF took the 256-colour retry: the picture is 8 bits from then on.
    EXPECT_EQ(picture->PicBuf1->bitsPerPixel(), 8);
    EXPECT_EQ(firstDifference(pixels(picture), shown, 40), "");
    EXPECT_TRUE(messages().empty());
    // "no" only hides the panel.
    trigger(picture, "mnuSaveFormat(0)");
    // The "no" button; the file's bytes below show that nothing was written.
    picture->Command2->click();
    EXPECT_FALSE(picture->Picture1->isVisible());
    EXPECT_EQ(readBytes(c / "out.bmp"), savedBitmap);
}

// Checks the proposed name, then a .bmx saved with no bitmap of its name about, then one saved
// beside a user's file of that name.
TEST_F(PictureWindow, SaveAsBmxOfAJpegPicture) {
    gm(testPicture(), "holiday.jpg");
    ture* picture = open("holiday.jpg");
    // The proposal is the caption in lower case, every letter of it.
    picture->setWindowTitle(QStringLiteral("Été à NOËL.JPG"));
    trigger(picture, "mnuSaveFormat(3)");
    // Item 3 is GIF, hence the extension. Capital letters with accents must be lowered too, which
    // a byte by byte conversion would miss.
    EXPECT_EQ(picture->Text1->text(), QStringLiteral("été à noël.gif"));
    picture->Command2->click();
    picture->setWindowTitle(QStringLiteral("holiday.jpg"));
    trigger(picture, "mnuSaveFormat(1)");
    EXPECT_EQ(picture->Text1->text(), QStringLiteral("holiday.bmx"));
    answer(picture, picture->Text1->text());
    EXPECT_TRUE(fs::exists(c / "holiday.bmx"));
    // The bitmap that went into the archive does not stay behind.
    EXPECT_FALSE(fs::exists(c / "holiday.bmp"));
    EXPECT_EQ(picture->windowTitle(), QStringLiteral("holiday.bmx"));
    // A bitmap of the temporary's name that the user has stays as it was.
    writeBytes(c / "holiday.bmp", "the user's own");
    trigger(picture, "mnuSaveFormat(1)");
    answer(picture, "holiday.bmx");
    EXPECT_EQ(readBytes(c / "holiday.bmp"), QByteArray("the user's own"));
    fs::remove(c / "holiday.bmp");
    // And it opens again.
    ture* again = open("holiday.bmx");
    EXPECT_EQ(firstDifference(pixels(again), pixels(picture)), "");
}

// The prompt takes amounts strictly between 10 and 90: 11 and 89 pass, while 10 and 90 are
// refused.
TEST_F(PictureWindow, ShrinkAndItsLimits) {
    gm(testPicture(640, 480), "p.jpg");
    ture* picture = open("p.jpg");
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuShrink");
    EXPECT_EQ(messages().back(), texts::shrinkWarning);
    EXPECT_EQ(picture->Label2->text(), QStringLiteral("Shrink by what%"));
    EXPECT_EQ(picture->Text1->text(), QStringLiteral("25"));
    // A quarter is taken off each side: 640 becomes 480, and 480 becomes 360.
    answer(picture, "25");
    EXPECT_EQ(picture->PicBuf1->pictureWidth(), 480);
    EXPECT_EQ(picture->PicBuf1->pictureHeight(), 360);
    // The new caption also changes the name that a later save proposes, so the original's name is
    // no longer the default.
    EXPECT_EQ(picture->windowTitle(), QStringLiteral("shrank.jpg"));
    EXPECT_FALSE(picture->Picture1->isVisible());
    for (const char* refused : {"10", "90", "x"}) {
        // Two answers, one for the warning before the prompt and one for the refusal after it.
        script.Answer(basic::Button::Ok);
        script.Answer(basic::Button::Ok);
        trigger(picture, "mnuShrink");
        answer(picture, refused);
        EXPECT_EQ(messages().back(), " Invalid amount, must be a number between 10 and 90.") << refused;
        EXPECT_EQ(picture->PicBuf1->pictureWidth(), 480) << refused;
        // Puts the prompt away before the next round.
        picture->Command2->click();
    }
    for (const auto& [amount, width] : {std::pair{"11", 427}, std::pair{"89", 46}}) {
        script.Answer(basic::Button::Ok);
        trigger(picture, "mnuShrink");
        const int before = picture->PicBuf1->pictureWidth();
        answer(picture, amount);
        // The cast drops the fraction: 11 takes 480 to 427.2, so 427, and 89 then takes 427 to
        // 46.97, so 46.
        EXPECT_EQ(picture->PicBuf1->pictureWidth(), static_cast<int>(before * (1 - std::atoi(amount) / 100.0))) << amount;
        (void)width;
    }
}

// Follows single pixels through the turns and flips, then checks only the direction in which the
// tone adjustments move a grey.
TEST_F(PictureWindow, RotateFlipAndAdjust) {
    const QImage source = testPicture();
    gm(source, "r.bmp");
    ture* picture = open("r.bmp");
    trigger(picture, "mnuAdjust(2)");  // Rotate 90 degrees, clockwise
    // 37 x 23 has become 23 x 37, and the old top left corner is now at the top right, x 22.
    EXPECT_EQ(pixels(picture).pixel(22, 0), source.pixel(0, 0));
    trigger(picture, "mnuAdjust(0)");
    trigger(picture, "mnuAdjust(1)");
    // Both flips together are a half turn, which takes (22, 0) to (0, 36).
    EXPECT_EQ(pixels(picture).pixel(0, 36), source.pixel(0, 0));
    for (const char* angle : {"0", "360", "-5", ""}) {
        // A single answer, for the note before the prompt: a bad angle is dropped without a
        // message and, unlike a bad shrink amount, closes the panel.
        script.Answer(basic::Button::Ok);
        trigger(picture, "mnuAdjust(3)");
        EXPECT_EQ(script.messageBoxes().back().title, "Where'd I put my protractor?");
        EXPECT_EQ(picture->Label2->text(), QStringLiteral("Angle (1-359)"));
        EXPECT_EQ(picture->Text1->text(), QString());
        answer(picture, angle);
        EXPECT_FALSE(picture->Picture1->isVisible()) << angle;
        EXPECT_EQ(picture->PicBuf1->pictureWidth(), 23) << angle;
    }
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuAdjust(3)");
    answer(picture, "45");
    // At 45 degrees the width is (23 + 37) x 0.707, about 42. The corners that the turned picture
    // does not cover are white.
    EXPECT_GT(picture->PicBuf1->pictureWidth(), 40);
    EXPECT_EQ(pixels(picture).pixel(0, 0), 0xffffffffu);

    // Mid tones: each adjustment moves them its way.
    QImage grey(40, 10, QImage::Format_RGB32);
    grey.fill(qRgb(100, 120, 140));
    // A flat grey in the middle of the range leaves room both ways; a level at 0 or 255 could not
    // move any further.
    picture->PicBuf1->setPicture({grey, 24});
    const auto level = [&] { return qGreen(pixels(picture).pixel(5, 5)); };
    // Menu item and expected direction. Ups and downs are mixed so that the level stays away from
    // both ends.
    const std::vector<std::pair<int, int>> steps = {{6, +1}, {7, -1}, {7, -1}, {6, +1}, {4, +1}, {5, -1}, {8, -1}, {9, +1}};
    for (const auto& [item, way] : steps) {
        const int before = level();
        trigger(picture, QStringLiteral("mnuAdjust(%1)").arg(item));
        // The two comparisons give the sign of the change as +1, 0 or -1, so an adjustment that
        // does nothing fails as well.
        EXPECT_EQ((level() > before) - (level() < before), way) << item;
    }
}

// The hook points the printer at a PDF file and counts its own calls, which tells a refused
// resolution from a print that was started.
TEST_F(PictureWindow, PrintAtAResolutionIntoAPdf) {
    gm(testPicture(300, 150), "print.bmp");
    ture* picture = open("print.bmp");
    const fs::path pdf = c / "out.pdf";
    int prepared = 0;
    // Captures locals by reference, so it must not outlive this test; TearDown clears it.
    ture::preparePrinter = [&](QPrinter& printer) {
        ++prepared;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    };
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuPrint");
    EXPECT_EQ(messages().back(), texts::printReminder);
    EXPECT_EQ(picture->Text1->text(), QStringLiteral("300"));
    answer(picture, "300");
    EXPECT_EQ(prepared, 1);
    // 8 inches at 300 dots: 2400 pixels wide, the height in the picture's proportion.
    EXPECT_EQ(picture->PicBuf1->printRect(), QRect(5, 5, 2400, 1200));
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos);
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuPrint");
    // Only the reminder was given an answer, so 99 has to be turned down without a message.
    answer(picture, "99");
    EXPECT_EQ(prepared, 1);  // nothing printed
    EXPECT_FALSE(picture->Picture1->isVisible());
    // A resolution whose page no printer counts in pixels is an invalid one: the printer's
    // message, and nothing printed.
    for (const char* absurd : {"1e12", "3e8"}) {
        script.Answer(basic::Button::Ok);
        // The second answer is for the printer's message. 3e8 fits an int by itself, but 8 inches
        // of it make 2.4e9 pixels, which does not.
        script.Answer(basic::Button::Ok);
        trigger(picture, "mnuPrint");
        answer(picture, absurd);
        EXPECT_EQ(messages().back(), texts::printerStopped) << absurd;
        EXPECT_EQ(prepared, 1) << absurd;
        EXPECT_FALSE(picture->Picture1->isVisible()) << absurd;
    }
    // Printing an empty window (a picture that could not be read) into a file that is already
    // there fails with the printer's message and leaves that file as it was.
    writeBytes(pdf, "the user's own");
    writeBytes(c / "broken.jpg", QByteArray("\xff\xd8\xff\xe0 and nothing else", 20));
    script.Answer(basic::Button::Ok);
    ture* empty = open("broken.jpg");
    script.Answer(basic::Button::Ok);
    script.Answer(basic::Button::Ok);
    trigger(empty, "mnuPrint");
    answer(empty, "300");
    EXPECT_EQ(messages().back(), texts::printerStopped);
    // The hook did run, so the printer already knew the output file when the print failed; that is
    // why the file's old content is checked.
    EXPECT_EQ(prepared, 2);
    std::ifstream kept(pdf, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "the user's own");
    for (const auto& entry : fs::directory_iterator(c))  // and no partial page stays behind
        EXPECT_EQ(entry.path().filename().string().find("out.pdf."), std::string::npos) << entry.path();
}

// The first half selects with the mouse and copies to the clipboard; the second pastes a clip that
// floats over the picture until it is embedded or deleted.
TEST_F(PictureWindow, RubberBandClipboardAndTheFloatingClip) {
    const QImage source = testPicture(120, 80);
    gm(source, "clip.jpg", {"-quality", "100"});
    ture* picture = open("clip.jpg");
    QWidget* area = picture->PicBuf1->viewport();
    QAction* copySelected = picture->menus().action(QStringLiteral("mnuCopySelected"));
    EXPECT_FALSE(copySelected->isEnabled());
    frame().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));
    press(area, QPoint(10, 5));
    // A move carries no button of its own; the held left button is in the last argument.
    send(area, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // Height first, as in the information panel: the drag covers 30 across and 20 down.
    EXPECT_EQ(picture->Label1->text(), QStringLiteral("20 x 30"));
    EXPECT_TRUE(picture->Label1->isVisible());
    release(area, QPoint(40, 25));
    EXPECT_TRUE(copySelected->isEnabled());
    EXPECT_EQ(picture->PicBuf1->selection(), QRect(10, 5, 30, 20));
    trigger(picture, "mnuCopySelected");
    // Both images are brought to the same format, since the clipboard may hand back another one.
    EXPECT_EQ(firstDifference(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), pixels(picture).copy(10, 5, 30, 20)), "");
    // A click without a drag takes Copy Selected away again.
    click(area, QPoint(50, 50));
    EXPECT_FALSE(copySelected->isEnabled());

    trigger(picture, "mnuPasteNew");
    ture* pasted = frame().pictures().back();
    EXPECT_NE(pasted, picture);
    // A pasted picture has no file; its caption is a name made up for it, and it takes the next
    // slot like an opened one.
    EXPECT_EQ(pasted->windowTitle(), QStringLiteral("new.jpg"));
    EXPECT_EQ(pasted->PicBuf1->pictureWidth(), 30);
    EXPECT_EQ(pasted->loadState, "ok");
    EXPECT_EQ(pasted->windowNumber, 3);

    trigger(picture, "mnuCopy");
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Replaces the copied picture, so that the pixels of the clip can be told from those of the
    // picture.
    QGuiApplication::clipboard()->setImage(red);
    const auto clipItems = [&] {
        std::string marks;
        // One digit for each of six clip items; number 3 is not asked. They are enabled only while
        // a clip floats.
        for (int i : {0, 1, 2, 4, 5, 6}) marks += picture->menus().action(QStringLiteral("mnuClip(%1)").arg(i))->isEnabled() ? '1' : '0';
        return marks;
    };
    EXPECT_EQ(clipItems(), "000000");
    trigger(picture, "mnuPasteInternally");
    EXPECT_TRUE(picture->PicBuf4->isVisible());
    EXPECT_EQ(picture->PicBuf4->pos(), QPoint(0, 0));
    EXPECT_EQ(clipItems(), "111111");
    picture->PicBuf4->move(20, 10);
    trigger(picture, "mnuClip(6)");  // Embed clip into picture
    EXPECT_FALSE(picture->PicBuf4->isVisible());
    EXPECT_EQ(clipItems(), "000000");
    EXPECT_EQ(pixels(picture).pixel(20, 10), 0xffff0000u);
    // The clip is 8 x 6 at (20, 10), so it ends at x 27 and y 15; (28, 16) is the first point
    // beyond its corner.
    EXPECT_EQ(pixels(picture).pixel(27, 15), 0xffff0000u);
    EXPECT_NE(pixels(picture).pixel(28, 16), 0xffff0000u);
    trigger(picture, "mnuPasteInternally");
    trigger(picture, "mnuClip(5)");  // Delete clip
    EXPECT_FALSE(picture->PicBuf4->isVisible());
    EXPECT_EQ(clipItems(), "000000");
    QGuiApplication::clipboard()->setText("words");
    // Text on the clipboard is no picture, so the paste ends in a message.
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuPasteInternally");
    EXPECT_EQ(messages().back(), "   Cannot communicate with clipboard.");
}

// A program starter that looks at the hand-over file while the paint program "runs".
class LookingStarter : public basic::ProgramStarter {
public:
    // Keeps the file's path for Start(), which is called later from inside the hand-over.
    explicit LookingStarter(fs::path file) : file_(std::move(file)) {}
    basic::ShellResult Start(std::string_view, basic::WindowStyle) override {
        // Has to be read here: by the time the menu item returns, the hand-over file has been
        // deleted.
        seen = QImage(QString::fromStdString(file_.string())).convertToFormat(QImage::Format_RGB32);
        return {};
    }
    QImage seen;

private:
    fs::path file_;
};

// The picture is written to kvphoto.bmp in the current directory, the paint program is started on
// it, and the file is removed once the message is answered.
TEST_F(PictureWindow, HandOverToThePaintProgram) {
    fs::create_directories(c / "ART");
    gm(testPicture(), "ART/p.gif");
    ture* picture = open("ART\\p.gif");
    // Changed after the picture was opened, so the path on the command line follows the directory
    // that is current at the hand-over.
    dos::chDir("C:\\ART");
    LookingStarter starter(c / "ART" / "kvphoto.bmp");
    script.PassStartsTo(starter);
    script.Answer(basic::Button::Ok);
    trigger(picture, "mnuPbrush");
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].commandLine, "pbrush \"C:\\ART\\kvphoto.bmp\"");
    EXPECT_EQ(firstDifference(starter.seen, pixels(picture)), "");
    EXPECT_EQ(messages().back(), "   Don't click until AFTER Pbrush loads the picture but BEFORE you edit it.");
    EXPECT_EQ(script.messageBoxes().back().title, "Important");
    EXPECT_FALSE(fs::exists(c / "ART" / "kvphoto.bmp"));
    // Writing the hand-over file must not make it the picture's own file; the name it was opened
    // under stays.
    EXPECT_EQ(picture->PicBuf1->fileName(), QStringLiteral("ART\\p.gif"));
}

// All picture windows carry the same shortcuts, and Qt fires none of them when a key is ambiguous.
// The keys therefore work only if the items of the other windows are out of the way.
TEST_F(PictureWindow, ShortcutKeysReachTheActivePictureWindow) {
    gm(testPicture(), "k.bmp");
    ture* first = open("k.bmp");
    ture* second = open("k.bmp");
    frame().activateWindow();
    frame().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    // The key below is sent to the focus widget, so the focus must be in the second window first.
    second->PicBuf1->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);  // Rotate 90 degrees
    // The turned picture is 23 wide; the 37 of the other shows that F4 reached one window only.
    EXPECT_EQ(second->PicBuf1->pictureWidth(), 23);
    EXPECT_EQ(first->PicBuf1->pictureWidth(), 37);  // the other window's items stay still
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);  // Info
    EXPECT_TRUE(second->Picture2->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);  // Exit
    flushDeletions();
    EXPECT_EQ(frame().pictures().size(), 1u);
}

// The keys act on the picture window in front, however it came there: the slide show, or the
// close of the window before it.
TEST_F(PictureWindow, KeysActOnTheWindowTheSlideShowOrACloseBringsForward) {
    gm(testPicture(), "k.bmp");
    // Slots 2, 3 and 4, the third window in front.
    std::vector<ture*> three{open("k.bmp"), open("k.bmp"), open("k.bmp")};
    frame().activateWindow();
    QApplication::processEvents();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Sent to the frame's window rather than to a chosen widget, so the program itself has to
        // find the right receiver.
        QTest::keyClick(frame().windowHandle(), k, m);
        QApplication::processEvents();
        // F12 closes a picture, so after each key a closed window is really gone, and a pointer to
        // it must not be used.
        flushDeletions();
    };
    // Needs an active picture window; it must not be called once the last one is closed.
    const auto front = [&] { return qobject_cast<ture*>(frame().mdiArea()->activeSubWindow()->widget()); };
    // The first window's prompt had the keys last, and was answered while another program's
    // window was the active one.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    frame().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(three[0]->parentWidget()));
    // Opening and dismissing the prompt leaves the first window with a remembered focus, the state
    // that could misdirect the keys later.
    trigger(three[0], "mnuSaveFormat(0)");
    three[0]->Command2->click();
    ASSERT_FALSE(three[0]->Picture1->isVisible());
    frame().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(three[2]->parentWidget()));
    trigger(three[2], "mnuSlideshow");
    frame().Timer1_Timer();  // slot 2: the first window
    ASSERT_EQ(front(), three[0]);
    frame().activateWindow();
    QApplication::processEvents();
    key(Qt::Key_F4);  // Rotate 90 degrees
    EXPECT_EQ(three[0]->PicBuf1->pictureWidth(), 23);
    EXPECT_EQ(three[2]->PicBuf1->pictureWidth(), 37);
    key(Qt::Key_F12);  // Exit: the first window goes
    ASSERT_EQ(frame().pictures().size(), 2u);
    EXPECT_EQ(frame().pictures().front(), three[1]);
    // Which of the two remaining windows comes forward is left open; the test only asks that the
    // keys follow it.
    ture* next = front();
    ASSERT_NE(next, nullptr);
    key(Qt::Key_F, Qt::ControlModifier);  // Info, on the window now in front
    EXPECT_TRUE(next->Picture2->isVisible());
    key(Qt::Key_F12);
    key(Qt::Key_F12);
    EXPECT_TRUE(frame().pictures().empty());
    EXPECT_TRUE(window->isVisible());
}

// Menu items whose only effect is a message or a started program.
TEST_F(PictureWindow, HelpItems) {
    gm(testPicture(), "h.bmp");
    ture* picture = open("h.bmp");
    // One for each message: mnuAboutAutoPan and mnuAboutBmx show two, the other three items one.
    // Index 4, between the checked ones, is the text about zooming before a cut.
    for (int i = 0; i < 7; ++i) script.Answer(basic::Button::Ok);
    trigger(picture, "mnuHelpBigger");
    trigger(picture, "mnuAboutPanning");
    trigger(picture, "mnuAboutAutoPan");
    trigger(picture, "mnuHelpZoomCut");
    EXPECT_EQ(messages()[0], texts::whenBigger);
    EXPECT_EQ(messages()[1], texts::aboutPanning);
    EXPECT_EQ(messages()[2], texts::aboutAutoPan1);
    EXPECT_EQ(messages()[3], texts::aboutAutoPan2);
    trigger(picture, "mnuAboutBmx");
    EXPECT_EQ(messages()[5], texts::aboutBmx1);
    EXPECT_EQ(messages()[6], texts::aboutBmx2);
    trigger(picture, "mnuHelpLumen");
    trigger(picture, "mnuTasks");
    EXPECT_EQ(script.starts()[0].commandLine, "winhelp \"C:\\Kvprog\\System\\apex.hlp\"");
    EXPECT_EQ(script.starts()[1].commandLine, "taskman");
}

}  // namespace
}  // namespace kvml

// The tests need a running QApplication, so they bring their own main.
int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when it is made. A value set by
    // the caller wins, so the windows can be shown on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Lives on main's stack until the tests are over, since widgets must not be made or used
    // without it.
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
