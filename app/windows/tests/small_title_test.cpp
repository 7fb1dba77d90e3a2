// The title window: its banner, the title stage its load runs, and the timer that hands over to
// the main window.
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "basic/scripted_session.h"
#include "frame/forms.h"
#include "main_parts.h"
#include "startup/application.h"
#include "temp_drives.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/twips.h"
#include "windows/title.h"

namespace kvml {
namespace {

// Scratch drives with a Windows directory (C:\windows) whose KVML.ini names C:\kvprog\system.
class SmallTitle : public dos::testing::TempDrives {
protected:
    // The base fixture runs first because the directories made here stand on its drive path c. The
    // members below are already built by then, so the variable is set after installProgram but
    // before a test loads the title.
    void SetUp() override {
        TempDrives::SetUp();
        // An unset variable leaves the optional empty, so TearDown can tell "was not set" from
        // "was set to an empty string" and put back exactly what it found.
        if (const char* old = std::getenv("KVML_WINDOWS")) savedWindows_ = old;
        ::setenv("KVML_WINDOWS", (c / "windows").c_str(), 1);
        std::filesystem::create_directories(c / "kvprog" / "system");
        writeFile(c / "windows" / "KVML.ini", "C:\\kvprog\\system\r\n");
    }

    // The order mirrors SetUp: the windows go first, while the environment and the scratch drives
    // still stand, and the base fixture finishes last.
    void TearDown() override {
        // The hook is static and outlives the test, while the lambdas put in it capture locals by
        // reference. Left in place, a later tick would write through dangling references.
        title::showMainWindow = nullptr;
        forms.reset();
        if (savedWindows_)
            ::setenv("KVML_WINDOWS", savedWindows_->c_str(), 1);
        else
            ::unsetenv("KVML_WINDOWS");
        TempDrives::TearDown();
    }

    // Delivers the pending deleteLater requests of all objects at once, without running an event
    // loop.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The declaration order matters: the script is installed before anything that could ask the
    // user, and app precedes the Forms built on it. Destruction runs the other way round.
    basic::ScriptedSession script;
    basic::ScopedScript installed{script};
    Application app;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>(app);
    // The comma expression runs installProgram while the fixture is being built and then yields
    // true; the flag itself carries no information.
    bool programInstalled = (installProgram(*forms), true);

private:
    std::optional<std::string> savedWindows_;
};

TEST_F(SmallTitle, LoadFindsTheProgramDirectoryTakesItsShownHeightCentresAndStartsTheTimer) {
    title& window = forms->load<title>();
    EXPECT_EQ(app.programDirectory, "C:\\kvprog\\system");
    EXPECT_TRUE(script.events().empty());
    // The load cuts the height to the banner panel's 3855 twips; a title that is made but not
    // loaded is 6630 twips high.
    EXPECT_EQ(window.size(), ui::toPixels(QSize(7335, 3855)));
    EXPECT_EQ(window.BannerPanel->pos(), ui::toPixels(QPoint(50, 50)));
    EXPECT_EQ(window.BannerPanel->size(), ui::toPixels(QSize(7250, 3855)));
    // Centred on the screen; a borderless window's frame is its client area.
    const QRect screen = window.screen()->geometry();
    EXPECT_NEAR(window.x() - screen.x(), (screen.width() - window.width()) / 2, 1);
    EXPECT_NEAR(window.y() - screen.y(), (screen.height() - window.height()) / 2, 1);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 4000);
    // Loading again keeps the one window and runs nothing again.
    EXPECT_EQ(&forms->load<title>(), &window);
}

TEST_F(SmallTitle, WithoutKvmlIniTheStageSaysSoAndTheWindowStillComesUp) {
    std::filesystem::remove(c / "windows" / "KVML.ini");
    // The answer is queued before the load because the message box comes up inside it.
    script.Answer(basic::Button::Ok);
    title& window = forms->load<title>();
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.messageBoxes()[0].title, "Not in your windows dir");
    EXPECT_TRUE(script.problems().empty());
    EXPECT_EQ(app.programDirectory, "C:\\");  // where the stage started
    EXPECT_TRUE(window.Timer1->isActive());
}

TEST_F(SmallTitle, BannerHasTheMonogramOverItsShadowsAndThePicture) {
    title& window = forms->load<title>();
    struct Letter {
        ui::Label* letter;
        ui::Label* shadow;
        QString caption;
        QColor colour;
        QPoint at;  // twips
    };
    for (const Letter& l : {Letter{window.MonogramK, window.MonogramKShadow, "K", QColor(0, 0, 255), {1630, 1550}},
                            Letter{window.MonogramV, window.MonogramVShadow, "V", QColor(255, 0, 0), {5320, 1550}}}) {
        SCOPED_TRACE(l.caption.toStdString());
        EXPECT_EQ(l.letter->caption(), l.caption);
        EXPECT_EQ(l.shadow->caption(), l.caption);
        EXPECT_EQ(l.letter->foreColor(), l.colour);
        EXPECT_EQ(l.shadow->foreColor(), QColor(255, 255, 255));
        EXPECT_EQ(l.letter->pos(), ui::toPixels(l.at));
        // Ten twips are less than a pixel, yet at 15 twips to the pixel 1550 falls in row 103 and
        // 1560 in row 104, so the shadow shows one pixel lower.
        EXPECT_EQ(l.shadow->pos(), ui::toPixels(l.at + QPoint(0, 10)));
        EXPECT_EQ(l.letter->font().pixelSize(), 32);
        EXPECT_TRUE(l.letter->font().bold());
        // The letter is drawn over its shadow.
        const QObjectList& stack = window.BannerPanel->children();
        // Qt paints siblings in the order of the children list, so a higher index means nearer the
        // front.
        EXPECT_GT(stack.indexOf(l.letter), stack.indexOf(l.shadow));
    }
    EXPECT_EQ(window.Banner->picture().size(), QSize(133, 99));
    EXPECT_EQ(window.Banner->geometry(), ui::toPixels(ui::TwipsRect{2280, 840, 2685, 2055}));
}

TEST_F(SmallTitle, TimerUnloadsTheTitleThenBringsUpTheMainWindow) {
    bool titleGoneWhenMainCame = false;
    int mainWindowCalls = 0;
    title::showMainWindow = [&](Forms& f) {
        ++mainWindowCalls;
        titleGoneWhenMainCame = f.find<title>() == nullptr;
    };
    QPointer<title> window = &forms->load<title>();
    window->show();
    // Calls the slot by name in place of a four-second wait. The object lives in this thread, so
    // the slot has finished when invokeMethod returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.data(), "Timer1_Timer"));
    EXPECT_EQ(mainWindowCalls, 1);
    EXPECT_TRUE(titleGoneWhenMainCame);
    EXPECT_EQ(forms->find<title>(), nullptr);
    ASSERT_FALSE(window.isNull());  // deleted once control is back in the event loop
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Timer1->isActive());
    flushDeletions();
    EXPECT_TRUE(window.isNull());
}

TEST_F(SmallTitle, TimerFiresOnItsOwnOnce) {
    int mainWindowCalls = 0;
    title::showMainWindow = [&](Forms&) { ++mainWindowCalls; };
    // The load has already started the timer; setting the interval of a running QTimer restarts it
    // with the new one.
    forms->load<title>().Timer1->setInterval(1);  // the same timer, without four seconds of test time
    QTimer deadline;
    deadline.setSingleShot(true);
    // Bounds the wait at five seconds, so a timer that fails to fire gives a failed expectation
    // instead of a hang.
    deadline.start(5000);
    while (mainWindowCalls == 0 && deadline.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(mainWindowCalls, 1);
    EXPECT_EQ(forms->find<title>(), nullptr);
    // No second tick comes.
    QTimer settle;
    settle.setSingleShot(true);
    // Thirty milliseconds are many times the 1 ms interval, so a timer still repeating would have
    // raised the count by then.
    settle.start(30);
    while (settle.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(mainWindowCalls, 1);
}

}  // namespace
}  // namespace kvml
