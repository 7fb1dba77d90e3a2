/*
 * Runs the real window over scratch directories and reads back its labels, button and chart rows.
 * Each window test builds a tree, starts the count and lets the event loop run until countFinished
 * arrives, since the counting happens on another thread. Replacing openDirectory lets a test
 * refuse a directory, or hold the count still while it looks at the window halfway. One further
 * test paints the chart by itself and compares images.
 */
#include "graph_window.h"

#include <cerrno>
#include <future>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "scratch_tree.h"

namespace kvgraph {
namespace {

class GraphWindowTest : public testing::ScratchTree {
protected:
    // Waits for the count; the test's own timeout guards against a count that never ends.
    static void waitForCount(GraphWindow& window) {
        // The spy has to exist before start(), or a signal sent early would be missed and the loop
        // below would wait for one that never comes.
        QSignalSpy finished(&window, &GraphWindow::countFinished);
        window.start();
        while (finished.isEmpty()) ASSERT_TRUE(finished.wait(60000));
    }

    static std::vector<std::string> shownNames(const GraphWindow& window) {
        std::vector<std::string> names;
        for (const Row& row : window.chart->rows()) names.push_back(row.name);
        return names;
    }
};

TEST_F(GraphWindowTest, ShowsTheSubdirectoriesLargestFirstWithTheTotal) {
    file("readme.txt", 1000);
    file("music/song.wav", 30000);
    file("music/more/other.wav", 20000);
    file("docs/letter.doc", 4000);
    directory("locked/inside");
    CountOptions options;
    const auto locked = root / "locked";
    // The refusal is simulated through errno, so it also works when the tests run as root. The
    // path is captured by value, which leaves the counting thread nothing of the test's to share.
    options.openDirectory = [locked](const std::filesystem::path& dir) -> DIR* {
        if (dir == locked) {
            errno = EACCES;
            return nullptr;
        }
        return ::opendir(dir.c_str());
    };
    GraphWindow window(root, "C:\\TREE", Mode::Directories, options);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Graph directory - C:\\TREE");
    EXPECT_EQ(window.cmdCancel->text(), "Cancel");
    waitForCount(window);

    // Sizes are 50,000, 4,000, 1,000 and 0. "music" includes the 20,000 bytes in its subdirectory.
    EXPECT_EQ(shownNames(window), (std::vector<std::string>{"music", "docs", "(files in this directory)", "locked"}));
    const auto& rows = window.chart->rows();
    EXPECT_EQ(rows[0].size, "50,000 bytes");
    // 50,000 of 55,000 is 90.909...%, rounded to one decimal.
    EXPECT_EQ(rows[0].share, "90.9%");
    EXPECT_EQ(rows[1].size, "4,000 bytes");
    EXPECT_EQ(rows[3].note, "could not be read");
    // The four directories are music, more, docs and locked. "inside" is missing because locked
    // was never opened, yet locked itself was met and so counts.
    EXPECT_EQ(window.lblTotal->text(),
              "Total: 55,000 bytes in 4 files and 4 directories; 1 directory could not be read");
    EXPECT_EQ(window.lblProgress->text(), "Done: C:\\TREE");
    EXPECT_EQ(window.cmdCancel->text(), "Close");
    EXPECT_TRUE(window.isFinished());
    EXPECT_GE(window.chart->height(), 4 * window.chart->rowHeight());

    // Once the count is over, the same button closes the window instead of cancelling.
    window.cmdCancel->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GraphWindowTest, ManyFilesScroll) {
    // Adding 100 gives every name three digits. The sizes run from 1 to 60, so file160.txt must
    // come first, and the total is 60 * 61 / 2 = 1830.
    for (int i = 1; i <= 60; ++i) file("file" + std::to_string(100 + i) + ".txt", static_cast<std::uintmax_t>(i));
    GraphWindow window(root, root.string(), Mode::Files);
    window.show();
    waitForCount(window);
    ASSERT_EQ(window.chart->rows().size(), 60u);
    EXPECT_EQ(window.chart->rows().front().name, "file160.txt");
    EXPECT_EQ(window.chart->rows().back().name, "file101.txt");
    EXPECT_EQ(window.lblTotal->text(), "Total: 1,830 bytes in 60 files");
    QApplication::processEvents();
    EXPECT_GT(window.scrChart->verticalScrollBar()->maximum(), 0);
}

TEST_F(GraphWindowTest, TheWindowIsLaidOutWhenItSaysTheCountIsDone) {
    // What --screenshot saves the moment the count is done shows the scroll bar of a long chart.
    for (int i = 1; i <= 60; ++i) file("file" + std::to_string(i), static_cast<std::uintmax_t>(i));
    GraphWindow window(root, root.string(), Mode::Files);
    window.show();
    bool scrollBarShown = false;
    // The scroll bar is read inside the slot. Reading it after waitForCount could pass merely
    // because later events had finished the layout.
    QObject::connect(&window, &GraphWindow::countFinished, &window,
                     [&] { scrollBarShown = window.scrChart->verticalScrollBar()->isVisible(); });
    waitForCount(window);
    EXPECT_TRUE(scrollBarShown);
}

TEST(BarChart, ANameWithALineFeedStaysOnItsRow) {
    // Renders a chart of two rows without a window. The second row is there so that a name
    // spilling over its own row would change the picture.
    auto paint = [](const std::string& name) {
        BarChart chart;
        chart.resize(400, 60);
        chart.setRows({{.name = name, .bytes = 10, .size = "10 bytes", .share = "100.0%"},
                       {.name = "next", .bytes = 5, .size = "5 bytes", .share = "50.0%"}});
        QImage image(chart.size(), QImage::Format_RGB32);
        chart.render(&image);
        return image;
    };
    // Image equality compares the pixels, so a line feed has to be drawn exactly like a blank.
    EXPECT_TRUE(paint("new\nline") == paint("new line"));
    EXPECT_FALSE(paint("new\nline") == paint("new lime"));  // the comparison sees the name
}

TEST_F(GraphWindowTest, CancelStopsTheCountAndMarksThePartialResult) {
    file("first/a", 10);
    file("first/b", 20);
    // The count waits in the opening of "first" until Cancel has been clicked.
    std::promise<void> entered;
    // These promises are declared before the window and so outlive it, which matters because the
    // opener refers to entered from the counting thread.
    std::promise<void> release;
    // A std::function needs a copyable callable. A shared_future can be captured by copy, a plain
    // future cannot.
    std::shared_future<void> released = release.get_future().share();
    CountOptions options;
    const auto first = root / "first";
    options.openDirectory = [&entered, released, first](const std::filesystem::path& dir) {
        if (dir == first) {
            entered.set_value();
            released.wait();
        }
        return ::opendir(dir.c_str());
    };
    GraphWindow window(root, "C:\\TREE", Mode::Directories, options);
    window.show();
    // waitForCount would not do here, as the test has to act between the start and the end of the
    // count.
    QSignalSpy finished(&window, &GraphWindow::countFinished);
    window.start();
    entered.get_future().wait();
    // "first" was counted before it was opened, and its progress is on its way.
    QApplication::processEvents();
    EXPECT_EQ(window.lblProgress->text(), "Counting... 0 files, 1 directory, 0 bytes");
    window.cmdCancel->click();
    // The button stays disabled from the click until the count has really stopped.
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    // Cancel is already set when the opener returns, so neither "a" nor "b" is counted and the
    // total stays at 0 bytes in 0 files.
    release.set_value();
    while (finished.isEmpty()) ASSERT_TRUE(finished.wait(60000));

    EXPECT_EQ(window.lblTotal->text(), "Total: 0 bytes in 0 files and 1 directory (cancelled: partial result)");
    EXPECT_EQ(window.lblProgress->text(), "Cancelled: the figures are partial.");
    // The directory that was being counted keeps its row in the partial result.
    EXPECT_EQ(shownNames(window), std::vector<std::string>{"first"});
    EXPECT_TRUE(window.cmdCancel->isEnabled());
    EXPECT_EQ(window.cmdCancel->text(), "Close");
}

}  // namespace
}  // namespace kvgraph
