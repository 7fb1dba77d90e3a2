// The movie window control in a real (offscreen) window: file name, commands, position and
// length in frames, speed, zoom and the size it takes, its play bar, and a file it cannot play.
#include "mci/mci_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include "dos/current_dir.h"
#include "mci/errors.h"
#include "mci/movie_widget.h"
#include "mci/session.h"
#include "media_files.h"

namespace mci {
namespace {

// Keeps the event loop running for the whole time, so timers and playback updates go on, which a
// plain sleep would prevent.
void ProcessEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Returns as soon as the condition holds, and gives up at the time limit so a stuck movie fails
// the test instead of hanging it. The last check catches a condition met during the final round of
// events.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (done()) return true;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

Options FakeOutput() {
    Options options;
    // GStreamer's fakesink discards what it gets, so the tests need no sound device.
    options.audioSink = "fakesink";
    return options;
}

TEST(MciWindow, PlaysAMovieAndSizesItselfToItsZoom) {
    testing::ScratchDir dir;
    // The movie has 30 frames at 20 a second, so it lasts 1.5 s; the space in its name must
    // survive the trip through the open command.
    testing::Movie(dir / "my clip.avi", 30, 20, "jpegenc", "avimux", 96, 64);
    Session session(FakeOutput());
    MciWindow window(session);
    window.show();
    // Connected before the file is set, so the signal sent while opening is recorded.
    QSignalSpy sized(&window, &MciWindow::sizeChanged);

    window.setFileName(QString::fromStdString(dir / "my clip.avi"));
    ASSERT_TRUE(window.isOpen()) << window.lastError().toStdString();
    EXPECT_EQ(window.length(), 30);
    EXPECT_EQ(window.position(), 0);
    ASSERT_GE(sized.count(), 1);
    EXPECT_EQ(sized.last().at(0).toInt(), 96);
    EXPECT_EQ(window.pictureSize(), QSize(96, 64));
    EXPECT_EQ(window.height(), 64 + window.playBarHeight());

    window.setZoom(200);
    EXPECT_EQ(sized.last().at(0).toInt(), 192);
    EXPECT_EQ(window.pictureSize(), QSize(192, 128));
    // Zoom applies to the picture alone: 64 doubles to 128, while the play bar keeps its height.
    EXPECT_EQ(window.size(), QSize(192, 128 + window.playBarHeight()));
    EXPECT_EQ(window.picture().geometry(), QRect(0, 0, 192, 128));

    // Frame steps as the player window makes them: position - 1 and position + 1.
    window.setPosition(10);
    EXPECT_EQ(window.position(), 10);
    window.setPosition(window.position() + 1);
    EXPECT_EQ(window.position(), 11);
    window.setPosition(window.position() - 1);
    EXPECT_EQ(window.position(), 10);
    // A position before the start is expected to land on 0, not to be refused.
    window.setPosition(-5);
    EXPECT_EQ(window.position(), 0);

    EXPECT_EQ(window.setCommand("play from 0"), "");
    EXPECT_EQ(session.Command("status " + window.alias() + " mode"), "playing");
    auto* track = window.findChild<QSlider*>();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->maximum(), 30);
    // Shows that the play bar follows playback. Frame 5 is due after about 250 ms, so the limit
    // leaves ample room.
    ASSERT_TRUE(ProcessEventsUntil([&] { return track->value() >= 5; }, 3000));
    EXPECT_EQ(window.setCommand("stop"), "");
    const std::int64_t stopped = window.position();
    // At 20 frames a second, 200 ms would be about 4 frames, enough to reveal a movie that is
    // still running.
    ProcessEventsFor(200);
    EXPECT_EQ(window.position(), stopped);
    EXPECT_EQ(window.setCommand("play"), "");
    ASSERT_TRUE(ProcessEventsUntil([&] { return session.Command("status " + window.alias() + " mode") == "stopped"; }, 4000));
    // The end position equals the length, one past the last frame's number, 29.
    EXPECT_EQ(window.position(), 30);
    // At the end, play starts again from the beginning.
    EXPECT_EQ(window.setCommand("play"), "");
    ProcessEventsFor(200);
    EXPECT_LT(window.position(), 30);
    EXPECT_EQ(window.setCommand("fly"), QString::fromStdString(ErrorText(kUnrecognizedCommand)));

    // Copied before closing, so the session can still be asked about the same name afterwards.
    const std::string alias = window.alias();
    window.setCommand("close");
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(session.IsOpen(alias));
}

TEST(MciWindow, NamesWithQuotesAndKeywordsInThem) {
    testing::ScratchDir dir;
    Session session(FakeOutput());
    MciWindow window(session);
    // Named as the player window names them: bare names in the current directory.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    dos::reloadDrives();
    // Covers quotes inside a name, a word of the open command ("type") between spaces, a name
    // wholly in quotes and one with a lone opening quote. The window is reused, so each file also
    // replaces the one before.
    for (const char* name : {"say \"hi\".avi", "blood type a.avi", "\"quoted\".avi", "\"odd.avi"}) {
        SCOPED_TRACE(name);
        testing::Movie(dir / name, 10, 10, "jpegenc", "avimux");
        window.setFileName(QString::fromUtf8(name));
        EXPECT_TRUE(window.isOpen()) << window.lastError().toStdString();
        EXPECT_EQ(window.length(), 10);
    }
}

TEST(MciWindow, PlayButtonAndSpeed) {
    testing::ScratchDir dir;
    testing::Movie(dir / "clip.avi", 30, 20, "jpegenc", "avimux");
    Session session(FakeOutput());
    MciWindow window(session);
    window.show();
    // Set while no file is open, so the window has to remember the speed and apply it on opening.
    window.setSpeed(2000);
    window.setFileName(QString::fromStdString(dir / "clip.avi"));
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(session.Command("status " + window.alias() + " speed"), "2000");
    auto* button = window.findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    QElapsedTimer timer;
    // Started before the click, so the measured time includes the start of playback.
    timer.start();
    button->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.position() == 30; }, 4000));
    // Twice the speed: 1.5 s of movie in about 0.75 s.
    EXPECT_LT(timer.elapsed(), 1400);
    // The upper limit lies below the 1.5 s of normal speed, and this lower one rules out a jump
    // straight to the end.
    EXPECT_GE(timer.elapsed(), 600);
}

TEST(MciWindow, AFileItCannotPlayLeavesItClosedWithTheErrorText) {
    testing::ScratchDir dir;
    // A valid AVI signature with no usable content behind it, so the failure must come from
    // reading the file and not from finding it.
    testing::Write(dir.path() / "noise.avi", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 1, 2, 3});
    testing::Movie(dir / "clip.avi", 10, 10, "jpegenc", "avimux", 96, 64);
    Session session(FakeOutput());
    MciWindow window(session);
    window.show();
    window.setFileName(QString::fromStdString(dir / "noise.avi"));
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.lastError().toStdString(), ErrorText(kInvalidFile));
    EXPECT_EQ(window.length(), 0);

    window.setFileName(QString::fromStdString(dir / "clip.avi"));
    ASSERT_TRUE(window.isOpen());
    // Makes sure there is a picture to lose; otherwise the checks after the next failure would
    // prove nothing.
    ASSERT_TRUE(window.picture().isVisible());
    // The movie before leaves no picture behind: only the play bar is left.
    window.setFileName(QString::fromStdString(dir / "none.avi"));
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.lastError().toStdString(), ErrorText(kFileNotFound));
    EXPECT_FALSE(window.picture().isVisible());
    EXPECT_EQ(window.pictureSize(), QSize(0, 0));
    // With no picture, the window shrinks to the bar, whatever height the previous movie gave it.
    EXPECT_EQ(window.height(), window.playBarHeight());
}

} // namespace
} // namespace mci
