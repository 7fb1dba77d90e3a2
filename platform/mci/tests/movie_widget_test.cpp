// The movie widget in a real (offscreen) window: a movie sent to its handle shows its pictures
// there, and the widget tells its picture's size.
#include "mci/movie_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <vector>

#include "mci/session.h"
#include "mci/video_target.h"
#include "gstreamer_end.h"
#include "media_files.h"

namespace mci {
namespace {

void ProcessEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(MovieWidget, ShowsTheMoviesPicturesAndTellsTheirSize) {
    testing::ScratchDir dir;
    testing::Movie(dir / "clip.avi", 20, 20, "jpegenc", "avimux", 96, 64);
    Options options;
    options.audioSink = "fakesink";
    Session session(options);
    ASSERT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias clip"), "");

    MovieWidget widget;
    widget.resize(192, 128);
    widget.show();
    QSignalSpy sized(&widget, &MovieWidget::sourceSizeChanged);
    ASSERT_EQ(session.Command("window clip handle " + std::to_string(widget.handle())), "");
    ASSERT_EQ(session.Command("play clip from 0"), "");
    ProcessEventsFor(400);
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).toSize(), QSize(96, 64));
    EXPECT_EQ(widget.sourceSize(), QSize(96, 64));

    // The picture is drawn scaled to the widget: the test source's first bar is white.
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(192, 128));
    const QColor corner = shown.pixelColor(4, 4);
    EXPECT_GT(corner.lightness(), 200);
    // The second bar is yellow: red and green, no blue (the channels are in their places).
    const QColor yellow = shown.pixelColor(192 * 3 / 14, 20);
    EXPECT_GT(yellow.red(), 150);
    EXPECT_GT(yellow.green(), 150);
    EXPECT_LT(yellow.blue(), 100);
    // And the sixth red: red alone.
    const QColor red = shown.pixelColor(192 * 11 / 14, 20);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 100);
    EXPECT_LT(red.blue(), 100);
    EXPECT_EQ(session.Command("close clip"), "");
}

std::vector<MovieWidget*> MovieWindows() {
    std::vector<MovieWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MovieWindow") found.push_back(qobject_cast<MovieWidget*>(w));
    return found;
}

TEST(DefaultMovieWindow, AMovieWithoutAWindowPlaysInOneOfItsOwn) {
    testing::ScratchDir dir;
    testing::Movie(dir / "clip.avi", 20, 20, "jpegenc", "avimux", 96, 64);
    InstallDefaultMovieWindows();
    Options options;
    options.audioSink = "fakesink";
    Session session(options);
    ASSERT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias Clip"), "");
    ASSERT_EQ(MovieWindows().size(), 1u);
    MovieWidget* own = MovieWindows().front();
    EXPECT_EQ(own->windowTitle(), "Clip");
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->size(), QSize(96, 64));
    ASSERT_EQ(session.Command("play clip from 0"), "");
    ProcessEventsFor(300);
    EXPECT_FALSE(own->picture().isNull());

    // Given a window, the movie leaves its own, which closes; "handle default" brings one back.
    MovieWidget other;
    ASSERT_EQ(session.Command("window clip handle " + std::to_string(other.handle())), "");
    EXPECT_TRUE(MovieWindows().empty());
    ProcessEventsFor(200);
    EXPECT_FALSE(other.picture().isNull());
    ASSERT_EQ(session.Command("window clip handle default"), "");
    EXPECT_EQ(MovieWindows().size(), 1u);
    EXPECT_EQ(session.Command("close clip"), "");
    EXPECT_TRUE(MovieWindows().empty());
    SetDefaultWindowMaker({});
}

} // namespace
} // namespace mci

int main(int argc, char** argv) {
    // Offscreen unless told otherwise, also when the tests are only being listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new mci::testing::GStreamerEnd);
    return RUN_ALL_TESTS();
}
