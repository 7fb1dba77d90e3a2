// The small windows with real widgets on the offscreen platform: what kind of window each is,
// its caption, size and icon, the about box, and the picture viewer's frame with its children.
// This file holds the tests' main.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "art/art.h"
#include "basic/scripted_session.h"
#include "frame/forms.h"
#include "main_parts.h"
#include "media/form1.h"
#include "picture/frm_mdi.h"
#include "picture/ture.h"
#include "reader/frm_editor.h"
#include "search/win_seek.h"
#include "startup/application.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/twips.h"
#include "windows/about_box.h"
#include "windows/form2.h"
#include "windows/status_dlg.h"
#include "windows/title.h"

namespace kvml {
namespace {

class SmallWindows : public ::testing::Test {
protected:
    // Unloaded windows are deleted once control is back in the event loop; this is that moment.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Application app;
    Forms forms{app};
    // Runs installProgram during construction, after app and forms exist, so each test body starts
    // with the program installed.
    bool programInstalled = (installProgram(forms), true);
};

// The window kinds by the flags that make them.
enum class Kind { Borderless, FixedDialog, SizableNoBoxes, Sizable, MdiChild };

struct Inventory {
    const char* name;
    // Loads the window through Forms, or makes one (then the test owns it) to see it as designed.
    std::function<QWidget*(Forms&)> load;
    // True when load returns a plain new window, which the test must delete. False when Forms
    // holds it, where deleting it here would destroy it twice.
    bool made;
    Kind kind;
    const char* caption;
    int width;   // twips
    int height;  // twips
    bool icon;   // carries the application's icon
};

// Checks the flags and size limits that tell one kind from another. The two dialog-like kinds both
// carry CustomizeWindowHint, so it is the size limits that separate them: equal minimum and
// maximum means the user can't resize.
void expectKind(QWidget* window, Kind kind) {
    const Qt::WindowFlags flags = window->windowFlags();
    switch (kind) {
    case Kind::Borderless:
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        break;
    case Kind::FixedDialog:
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        break;
    case Kind::SizableNoBoxes:
        EXPECT_NE(window->minimumSize(), window->maximumSize());
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::FramelessWindowHint));
        break;
    case Kind::Sizable:
        EXPECT_NE(window->minimumSize(), window->maximumSize());
        // Without CustomizeWindowHint the window keeps the platform's default decorations,
        // including the minimise and maximise boxes that SizableNoBoxes must lack.
        EXPECT_FALSE(flags & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint));
        break;
    case Kind::MdiChild: {
        // A widget added to an MDI area is wrapped in a QMdiSubWindow, which becomes its parent.
        // The ASSERT guards the dereference below and leaves this helper alone, not the calling
        // test.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->mdiArea(), nullptr);
        break;
    }
    }
}

TEST_F(SmallWindows, EachWindowHasItsKindCaptionDesignSizeAndIconRule) {
    // Rows marked true skip the load because it would change what is measured or ask something:
    // the title's load shortens it, frmMDI's maximises it, and frmEditor's brings up a message box
    // when no settings are saved. The windows that Forms loads stay loaded for the later rows.
    const Inventory windows[] = {
        {"title", [](Forms& f) -> QWidget* { return new title(f); }, true, Kind::Borderless, "", 7335, 6630, true},
        {"AboutBox", [](Forms& f) -> QWidget* { return &f.load<AboutBox>(); }, false, Kind::FixedDialog,
         "About KV Marlin Multimedia", 5925, 2580, false},
        // The design's 1920 twips and a row for our own Cancel button.
        {"StatusDlg", [](Forms& f) -> QWidget* { return &f.load<StatusDlg>(); }, false, Kind::SizableNoBoxes, "", 4800,
         2400, false},
        {"Form2", [](Forms& f) -> QWidget* { return &f.load<Form2>(); }, false, Kind::Borderless, "Form2", 6615, 3735,
         false},
        {"frmMDI", [](Forms& f) -> QWidget* { return new frmMDI(f); }, true, Kind::Sizable, "KV Lumen", 10920, 3570,
         true},
        {"ture", [](Forms& f) -> QWidget* { return &f.load<frmMDI>().newPicture(); }, false, Kind::MdiChild, "", 6585, 3270,
         true},
        {"Form1", [](Forms& f) -> QWidget* { return &f.load(Form1::formName); }, false, Kind::MdiChild, "", 4725, 2700,
         true},
        {"frmEditor", [](Forms& f) -> QWidget* { return new frmEditor(f); }, true, Kind::Sizable, "", 7710, 4290, true},
        {"WinSeek", [](Forms& f) -> QWidget* { return &f.load<WinSeek>(); }, false, Kind::SizableNoBoxes,
         "Auto-add Hyperlinks", 4035, 3345, true},
    };
    const QImage appIcon = art::picture(art::Id::AppIcon);
    for (const Inventory& expected : windows) {
        SCOPED_TRACE(expected.name);
        QWidget* window = expected.load(forms);
        ASSERT_NE(window, nullptr);
        // Takes ownership of a made window right after the null check, so it is deleted at the end
        // of its round; for a window of Forms it holds null and does nothing.
        std::unique_ptr<QWidget> made(expected.made ? window : nullptr);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(expected.caption));
        EXPECT_EQ(window->size(), ui::toPixels(QSize(expected.width, expected.height)));
        expectKind(window, expected.kind);
        // The attribute tells whether the window was given an icon of its own. windowIcon() can't
        // show that, since it falls back to the application's icon when none was set.
        EXPECT_EQ(window->testAttribute(Qt::WA_SetWindowIcon), expected.icon);
        if (expected.icon) {
            // Both images are brought to one format because QImage's comparison also depends on
            // the format, not on the colours alone.
            EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                      appIcon.convertToFormat(QImage::Format_ARGB32));
        }
        // The windows without an icon have no system menu to show one in (the about box keeps the
        // default one of its control box).
        if (!expected.icon && std::string(expected.name) != "AboutBox") {
            // Of the listed windows this reaches StatusDlg and Form2.
            EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
        }
    }
}

TEST_F(SmallWindows, ModalWindows) {
    EXPECT_TRUE(forms.load<AboutBox>().isModal());
    EXPECT_TRUE(forms.load<WinSeek>().isModal());
    EXPECT_FALSE(forms.load<Form2>().isModal());
}

// The expected position of a window with a double frame and a caption, by the Basic formula.
QPoint centredFixedDialog(const QRect& screen, QSize client) {
    // Works in twips, 15 to the pixel, and halves with integer division as the formula does, so
    // the result can differ from centring in pixels. The frame adds 4 pixels on each side, and the
    // 19-pixel caption adds to the height.
    const int outerWidth = ui::toTwips(client.width() + 4 + 4);
    const int outerHeight = ui::toTwips(client.height() + 4 + 19 + 4);
    const int left = (ui::toTwips(screen.width()) - outerWidth) / 2;
    const int top = (ui::toTwips(screen.height()) - outerHeight) / 2;
    // The formula yields an offset within the screen; adding the corner moves it onto a screen
    // that doesn't start at 0, 0, such as a second monitor at x = 1920.
    return screen.topLeft() + QPoint(ui::toPixels(left), ui::toPixels(top));
}

TEST_F(SmallWindows, AboutBoxCentresOnAnyScreen) {
    AboutBox& box = forms.load<AboutBox>();
    // The cases are a plain screen, one with its origin away from zero, and one smaller than the
    // box. On the last, the top is (2250 - 2985) / 2 = -367 twips, so the box must be allowed to
    // start above the screen's edge.
    for (const QRect& screen : {QRect(0, 0, 640, 480), QRect(1920, 0, 1280, 1024), QRect(0, 0, 400, 150)}) {
        SCOPED_TRACE(screen.width());
        box.centreOn(screen);
        EXPECT_EQ(box.pos(), centredFixedDialog(screen, box.size()));
    }
    // 640 x 480: the 6045 x 2985 twips frame stands at 1777, 2107 twips.
    box.centreOn(QRect(0, 0, 640, 480));
    // 1777 / 15 and 2107 / 15 both leave a fraction, which is dropped to give 118 and 140.
    EXPECT_EQ(box.pos(), QPoint(118, 140));
}

TEST_F(SmallWindows, AboutBoxElementsStandWhereTheFormHasThem) {
    AboutBox& box = forms.load<AboutBox>();
    EXPECT_EQ(ui::twipsGeometry(box.Icon), (ui::TwipsRect{1320, 375, 480, 480}));
    EXPECT_EQ(box.Icon->picture().size(), QSize(32, 32));
    struct Text {
        ui::Label* label;
        QString caption;
        QPoint at;
        QColor colour;
        int pixelSize;
        bool italic;
    };
    const QColor white(255, 255, 255);
    // The monogram shadows lie 15 and 10 twips below their letters, yet both come out one pixel
    // lower: 345 and 350 fall in row 23, 360 in row 24.
    for (const Text& t : {
             Text{box.MonogramK, "K", {1920, 345}, QColor(0, 0, 255), 32, false},
             Text{box.MonogramKShadow, "K", {1920, 360}, white, 32, false},
             Text{box.MonogramV, "V", {2280, 350}, QColor(255, 0, 0), 32, false},
             Text{box.MonogramVShadow, "V", {2280, 360}, white, 32, false},
             Text{box.ProductName, "Marlin", {2760, 360}, QColor(255, 255, 0), 32, true},
             Text{box.Version, "Version 8.0", {2520, 960}, QColor(128, 0, 128), 11, false},
         }) {
        SCOPED_TRACE(t.label->objectName().toStdString());
        EXPECT_EQ(t.label->caption(), t.caption);
        EXPECT_EQ(t.label->pos(), ui::toPixels(t.at));
        EXPECT_EQ(t.label->foreColor(), t.colour);
        EXPECT_EQ(t.label->font().pixelSize(), t.pixelSize);
        EXPECT_TRUE(t.label->font().bold());
        EXPECT_EQ(t.label->font().italic(), t.italic);
    }
    EXPECT_EQ(box.Cmd_OK->text(), "OK");
    EXPECT_EQ(ui::twipsGeometry(box.Cmd_OK), (ui::TwipsRect{4800, 1920, 855, 435}));

    // The frame's four lines: light grey top and left, dark grey right, black bottom.
    const QImage image = box.grab().toImage();
    // In pixels the frame runs from 64 to 336 across and from 8 to 104 down.
    const int left = ui::toPixels(960), top = ui::toPixels(120), right = ui::toPixels(5040),
              bottom = ui::toPixels(1560);
    // Each line is sampled at its middle, here x = 200 and y = 56, away from the corners where two
    // lines of different colour meet.
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    EXPECT_EQ(QColor(image.pixel(midX, top)), QColor(224, 224, 224));
    EXPECT_EQ(QColor(image.pixel(left, midY)), QColor(224, 224, 224));
    EXPECT_EQ(QColor(image.pixel(right, midY)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(image.pixel(midX, bottom)), QColor(0, 0, 0));
}

TEST_F(SmallWindows, AboutBoxOkAndCloseUnloadIt) {
    // Unloading takes the window out of Forms and hides it at once, but the object lives until its
    // deferred deletion. The QPointer lets the test look at it in between and then see it turn
    // null.
    QPointer<AboutBox> box = &forms.load<AboutBox>();
    box->show();
    box->Cmd_OK->click();
    EXPECT_EQ(forms.find<AboutBox>(), nullptr);
    EXPECT_FALSE(box->isVisible());
    flushDeletions();
    EXPECT_TRUE(box.isNull());

    // The control box's Close and Escape unload it too, rather than leave it hidden but loaded.
    forms.load<AboutBox>().show();
    forms.find<AboutBox>()->close();
    EXPECT_EQ(forms.find<AboutBox>(), nullptr);
    forms.load<AboutBox>().show();
    // QDialog answers Escape by calling reject(), which by default just hides the dialog and sends
    // no close event, so this path needs its own check.
    forms.find<AboutBox>()->reject();
    EXPECT_EQ(forms.find<AboutBox>(), nullptr);
}

TEST_F(SmallWindows, PictureViewerFrameHoldsSeveralPicturesAndOnePlayer) {
    frmMDI& frame = forms.load<frmMDI>();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
    QPointer<ture> first = &frame.newPicture();
    QPointer<ture> second = &frame.newPicture();
    QPointer<ture> third = &frame.newPicture();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(frame.pictures().size(), 3u);
    EXPECT_EQ(frame.pictures()[0], first.data());
    EXPECT_EQ(frame.pictures()[2], third.data());
    for (ture* picture : frame.pictures()) {
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(qobject_cast<QMdiSubWindow*>(picture->parentWidget())->mdiArea(), frame.mdiArea());
        EXPECT_EQ(picture->size(), ui::toPixels(QSize(6585, 3270)));
    }
    QPointer<Form1> player = &Form1::load(forms);
    // A second load hands back the same player, whereas each newPicture() call adds another
    // window.
    EXPECT_EQ(&Form1::load(forms), player.data());
    // Three pictures and the player make four subwindows; pictures() leaves the player out, so it
    // stays at three before and after the player is unloaded.
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 4);
    EXPECT_EQ(frame.pictures().size(), 3u);

    Form1::unload(forms);
    EXPECT_EQ(Form1::find(forms), nullptr);
    EXPECT_EQ(frame.pictures().size(), 3u);

    // Unloading the frame closes its children with it.
    forms.unload<frmMDI>();
    EXPECT_EQ(forms.find<frmMDI>(), nullptr);
    // Nothing is deleted before this point, so the pointers may turn null only after the flush.
    // The player, unloaded earlier, must be gone by then as well.
    flushDeletions();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(third.isNull());
    EXPECT_TRUE(player.isNull());
}

TEST_F(SmallWindows, PictureViewerFrameStartsAtItsDesignPlaceThenMaximises) {
    // Made directly instead of through Forms, so Form_Load has not run and the design position and
    // size can still be read before it maximises the frame.
    frmMDI frame(forms);
    EXPECT_EQ(frame.pos(), ui::toPixels(QPoint(60, 645)));
    EXPECT_EQ(frame.size(), ui::toPixels(QSize(10920, 3570)));
    EXPECT_FALSE(frame.isVisible());
    frame.Form_Load();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
}

TEST_F(SmallWindows, ClosingAWindowUnloadsIt) {
    forms.load<frmMDI>().close();
    EXPECT_EQ(forms.find<frmMDI>(), nullptr);
    {
        // The reader's load sequence tells that no reader settings are saved yet.
        basic::ScriptedSession user;
        // The script is installed just for this block, and its answer is queued before the load
        // that asks for it. The windows closed further down run without one.
        basic::ScopedScript installed(user);
        user.Answer(basic::Button::Ok);
        forms.load<frmEditor>().show();
        forms.find<frmEditor>()->close();
    }
    EXPECT_EQ(forms.find<frmEditor>(), nullptr);
    forms.load<WinSeek>().show();
    forms.find<WinSeek>()->close();
    EXPECT_EQ(forms.find<WinSeek>(), nullptr);
    // The progress window and the utility window have no control box: only their code closes them.
    forms.load<StatusDlg>().show();
    // The close request must be refused: the window stays loaded and also stays on screen, so a
    // copy under way keeps its progress display.
    forms.find<StatusDlg>()->close();
    EXPECT_NE(forms.find<StatusDlg>(), nullptr);
    EXPECT_TRUE(forms.find<StatusDlg>()->isVisible());
}

TEST_F(SmallWindows, EndClosesEveryWindowWithoutUnloadHandlers) {
    forms.load<Form2>().show();
    // Loaded but not shown, so end() is also tried on a hidden window; the next line adds a frame
    // with a child in it.
    forms.load<AboutBox>();
    forms.load<frmMDI>().newPicture();
    QPointer<Form2> dialog = forms.find<Form2>();
    // Cleared first, so that a mark found after end() could have come only from an unload handler
    // run in between.
    app.refreshPending = false;
    // Forms forgets the windows at once, while the objects wait for deferred deletion, as with a
    // normal unload.
    forms.end();
    EXPECT_EQ(forms.find<Form2>(), nullptr);
    EXPECT_EQ(forms.find<AboutBox>(), nullptr);
    EXPECT_EQ(forms.find<frmMDI>(), nullptr);
    // Form2's unload handler would have set the refresh mark.
    EXPECT_FALSE(app.refreshPending);
    flushDeletions();
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace kvml

int main(int argc, char** argv) {
    // Must come before QApplication is built, since that is when Qt picks its platform plugin. A
    // value already in the environment wins, so the tests can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // One QApplication serves the whole run, because Qt allows a single instance and widgets can't
    // exist without it. It is built after InitGoogleTest has taken its own flags out of argv, and
    // it outlives every fixture.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
