/*
 * Drives GraphWindow and BarChart through Qt and reads back the rows, labels, buttons and pixels a
 * user would see. The window tests build a tree of known sizes under the scratch root, start a
 * count on it and compare the outcome once countFinished has arrived. Where a directory must be
 * refused or the count held half way, CountOptions::openDirectory stands in for opendir. The
 * BarChart tests need no count: they set rows directly and render the widget into a QImage.
 */
#include "graph_window.h"

#include <cerrno>
#include <fstream>
#include <future>
#include <tuple>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QCheckBox>
#include <QTest>
#include <sys/stat.h>

#include "ui/look.h"
#include "ui/ss_command.h"

#include "scratch_tree.h"

namespace kvgraph {
namespace {

// The root is new for each test, so the expected totals hold just what that test wrote.
class GraphWindowTest : public testing::ScratchTree {
protected:
    // Waits for the count; the test's own timeout guards against a count that never ends.
    static void waitForCount(GraphWindow& window) {
        // The spy must exist before start(), or a count that ends quickly could signal before
        // anyone listens.
        QSignalSpy finished(&window, &GraphWindow::countFinished);
        // A failed wait below returns from this helper alone; the calling test carries on with its
        // own checks.
        window.start();
        while (finished.isEmpty()) ASSERT_TRUE(finished.wait(60000));
    }

    // Asks the file system for the space in use, since the blocks a file takes differ between file
    // systems and cannot be written down as constants. st_blocks counts units of 512 bytes
    // whatever the file system's own block size is.
    std::uint64_t diskSize(const std::filesystem::path& relative) const {
        struct stat info {};
        EXPECT_EQ(::stat((root / relative).c_str(), &info), 0);
        return static_cast<std::uint64_t>(info.st_blocks) * 512u;
    }

    // Keeps the order of the rows, so a comparison checks the sorting as well as the names.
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
    // "inside" never shows up in the figures, because its parent refuses to open. That leaves four
    // directories: music, music/more, docs and locked.
    directory("locked/inside");
    CountOptions options;
    const auto locked = root / "locked";
    // The refusal is staged in the opener because permission bits would not stop a test run as
    // root.
    options.openDirectory = [locked](const std::filesystem::path& dir) -> DIR* {
        if (dir == locked) {
            // The reason in errno matters: EACCES makes the directory unreadable, while the tally
            // tests expect ENOENT to be passed over.
            errno = EACCES;
            return nullptr;
        }
        return ::opendir(dir.c_str());
    };
    // The second argument is only the name on show, in the title and the progress line; the count
    // itself works on root.
    GraphWindow window(root, "C:\\TREE", Mode::Directories, options);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Graph directory - C:\\TREE");
    EXPECT_EQ(window.cmdCancel->caption(), "Cancel");
    waitForCount(window);

    // The sizes on disk first, as du counts them; the check box turns to the files' lengths.
    EXPECT_EQ(window.measure(), Measure::Disk);
    EXPECT_FALSE(window.chkApparent->isChecked());
    EXPECT_EQ(window.chart->rows()[0].name, "music");
    // The directories' own blocks are left out: the two songs alone make up the figure for music.
    EXPECT_EQ(window.chart->rows()[0].size,
              sizeText(diskSize("music/song.wav") + diskSize("music/more/other.wav")));
    // No wait follows the click, because the rows are sorted and worded anew from the count
    // already made.
    window.chkApparent->click();
    EXPECT_EQ(window.measure(), Measure::Apparent);

    // By length the order is 50,000, 4,000, 1,000 and 0 bytes; the refused directory keeps its row
    // though nothing in it was counted.
    EXPECT_EQ(shownNames(window), (std::vector<std::string>{"music", "docs", "(files in this directory)", "locked"}));
    const auto& rows = window.chart->rows();
    EXPECT_EQ(rows[0].size, "50,000 bytes");
    // The share is of the whole total: 50,000 / 55,000 = 0.909.
    EXPECT_EQ(rows[0].share, "90.9%");
    EXPECT_EQ(rows[1].size, "4,000 bytes");
    EXPECT_EQ(rows[3].note, "could not be read");
    EXPECT_EQ(window.lblTotal->text(),
              "Total: 55,000 bytes in 4 files and 4 directories; 1 directory could not be read");
    EXPECT_EQ(window.lblProgress->text(), "Done: C:\\TREE");
    EXPECT_EQ(window.cmdCancel->caption(), "Close");
    EXPECT_TRUE(window.isFinished());
    EXPECT_GE(window.chart->height(), 4 * window.chart->rowHeight());

    // The button that cancels a running count closes the window once the count is over.
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GraphWindowTest, ManyFilesScroll) {
    // Numbering from 101 gives each name three digits, and file N holds N - 100 bytes. Largest
    // first therefore runs from file160 down to file101, and the total is 60 * 61 / 2 = 1,830.
    for (int i = 1; i <= 60; ++i) file("file" + std::to_string(100 + i) + ".txt", static_cast<std::uintmax_t>(i));
    GraphWindow window(root, root.string(), Mode::Files);
    // Files this small may take equal space on disk, so only their lengths give an order that can
    // be predicted.
    window.setMeasure(Measure::Apparent);
    window.show();
    waitForCount(window);
    ASSERT_EQ(window.chart->rows().size(), 60u);
    EXPECT_EQ(window.chart->rows().front().name, "file160.txt");
    EXPECT_EQ(window.chart->rows().back().name, "file101.txt");
    EXPECT_EQ(window.lblTotal->text(), "Total: 1,830 bytes in 60 files");
    // Lets pending layout events run before the scroll range is read.
    QApplication::processEvents();
    EXPECT_GT(window.scrChart->verticalScrollBar()->maximum(), 0);
}

TEST_F(GraphWindowTest, TheWindowIsLaidOutWhenItSaysTheCountIsDone) {
    // What --screenshot saves the moment the count is done shows the scroll bar of a long chart.
    for (int i = 1; i <= 60; ++i) file("file" + std::to_string(i), static_cast<std::uintmax_t>(i));
    GraphWindow window(root, root.string(), Mode::Files);
    window.show();
    bool scrollBarShown = false;
    // The visibility is read in answer to the signal, not after the wait, when later events might
    // have finished a layout that came too late.
    QObject::connect(&window, &GraphWindow::countFinished, &window,
                     [&] { scrollBarShown = window.scrChart->verticalScrollBar()->isVisible(); });
    waitForCount(window);
    EXPECT_TRUE(scrollBarShown);
}

// A sparse file of 64 MiB with one block written, beside 20,000 bytes written in full: on disk the
// written file is the larger, by length the sparse one; the box switches between the two without
// counting again.
TEST_F(GraphWindowTest, TheSizesOnDiskAndTheApparentSizesOfASparseFile) {
    file("written", 20000);
    {
        const auto path = root / "sparse";
        // The temporary stream is closed at the end of this statement, so the five bytes are in
        // the file before it is lengthened.
        std::ofstream(path, std::ios::binary) << "start";
        // Lengthening leaves a hole that takes no blocks where the file system supports it; 64 <<
        // 20 is 67,108,864 bytes.
        std::filesystem::resize_file(path, 64u << 20);
    }
    GraphWindow window(root, "C:\\SPARSE", Mode::Files);
    window.show();
    waitForCount(window);
    // Without sparse files the order on disk would be the other way round and the checks below
    // would mean nothing.
    ASSERT_LT(diskSize("sparse"), diskSize("written")) << "the file system keeps no sparse files";
    EXPECT_EQ(shownNames(window), (std::vector<std::string>{"written", "sparse"}));
    EXPECT_EQ(window.lblTotal->text(),
              QString::fromStdString("Total: " + sizeText(diskSize("sparse") + diskSize("written")) + " in 2 files"));
    QTest::mouseClick(window.chkApparent, Qt::LeftButton);
    EXPECT_EQ(window.measure(), Measure::Apparent);
    EXPECT_EQ(shownNames(window), (std::vector<std::string>{"sparse", "written"}));
    EXPECT_EQ(window.chart->rows()[0].size, "67,108,864 bytes");
    EXPECT_EQ(window.lblTotal->text(), "Total: 67,128,864 bytes in 2 files");
    // Setting the measure from code has to carry the check box along, just as the box sets the
    // measure.
    window.setMeasure(Measure::Disk);
    EXPECT_FALSE(window.chkApparent->isChecked());
    EXPECT_EQ(shownNames(window), (std::vector<std::string>{"written", "sparse"}));
}

// The note of what could not be read stays on its row where it fits after the bar, and takes
// lines of its own below the bar, wrapped, where it does not; it is never cut off.
TEST(BarChart, ANoteThatDoesNotFitAfterItsBarWrapsBelowIt) {
    const std::string note = "1,234 directories below could not be read";
    BarChart chart;
    // The second bar is drawn in dark red too: the note is on the third row.
    chart.setRows({{.name = "big", .bytes = 100, .size = "100 bytes", .share = "62.5%"},
                   {.name = "half", .bytes = 50, .size = "50 bytes", .share = "31.3%"},
                   {.name = "torn", .bytes = 10, .size = "10 bytes", .share = "6.3%", .note = note}});
    // Renders the chart at the given width and finds the topmost, bottommost and rightmost dark
    // red pixel from the third row down. With no such pixel it gives the image height, -1 and -1.
    auto redRows = [&chart](int width) {
        // The height has to be asked for each width, since a wrapped note makes its row taller.
        chart.resize(width, chart.heightForWidth(width));
        QImage image(chart.size(), QImage::Format_RGB32);
        chart.render(&image);
        // rgb() is fully opaque, as are the pixels of an RGB32 image, so the two can be compared
        // as whole values.
        const QRgb red = ui::colour(ui::Colour::DarkRed).rgb();
        int top = image.height(), bottom = -1, right = -1;
        for (int y = chart.rowTop(2); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == red) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
        return std::tuple{top, bottom, right};
    };
    const int line = chart.rowHeight();
    // At 900 pixels the note fits after the bar, so its red stays within the single line of the
    // row.
    auto [top, bottom, right] = redRows(900);
    EXPECT_EQ(chart.heightOf(2), line);
    EXPECT_GE(top, chart.rowTop(2));
    EXPECT_LT(bottom, chart.rowTop(2) + line);

    std::tie(top, bottom, right) = redRows(240);
    EXPECT_GT(chart.heightOf(2), 2 * line) << "the note takes two lines or more below the bar";
    EXPECT_GE(top, chart.rowTop(2) + line - 2);
    EXPECT_GT(bottom, chart.rowTop(2) + 2 * line - 4);
    EXPECT_LT(right, 240);
    // The third row is the last, so the chart ends 4 pixels below it, wrapped lines included.
    EXPECT_EQ(chart.height(), chart.rowTop(2) + chart.heightOf(2) + 4);
}

// A line feed must paint exactly as a space does. A name that broke in two would change the pixels
// of its own row or run into the next one.
TEST(BarChart, ANameWithALineFeedStaysOnItsRow) {
    auto paint = [](const std::string& name) {
        BarChart chart;
        chart.resize(400, 60);
        chart.setRows({{.name = name, .bytes = 10, .size = "10 bytes", .share = "100.0%"},
                       {.name = "next", .bytes = 5, .size = "5 bytes", .share = "50.0%"}});
        QImage image(chart.size(), QImage::Format_RGB32);
        chart.render(&image);
        return image;
    };
    EXPECT_TRUE(paint("new\nline") == paint("new line"));
    EXPECT_FALSE(paint("new\nline") == paint("new lime"));  // the comparison sees the name
}

TEST_F(GraphWindowTest, CancelStopsTheCountAndMarksThePartialResult) {
    file("first/a", 10);
    file("first/b", 20);
    // The count waits in the opening of "first" until Cancel has been clicked.
    std::promise<void> entered;
    std::promise<void> release;
    // A std::function must be copyable and a plain future is not, so the opener holds a shared
    // one.
    std::shared_future<void> released = release.get_future().share();
    CountOptions options;
    const auto first = root / "first";
    options.openDirectory = [&entered, released, first](const std::filesystem::path& dir) {
        if (dir == first) {
            // A promise can be set only once, so this relies on "first" being opened a single
            // time.
            entered.set_value();
            released.wait();
        }
        return ::opendir(dir.c_str());
    };
    GraphWindow window(root, "C:\\TREE", Mode::Directories, options);
    window.show();
    QSignalSpy finished(&window, &GraphWindow::countFinished);
    window.start();
    // Blocking here is possible because the count runs on another thread; progress it has sent
    // waits until events are processed.
    entered.get_future().wait();
    // "first" was counted before it was opened, and its progress is on its way.
    QApplication::processEvents();
    EXPECT_EQ(window.lblProgress->text(), "Counting... 0 files, 1 directory, 0 bytes");
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    // Released only after the click. Any earlier, the count could go on to a and b and reach 30
    // bytes instead of 0.
    release.set_value();
    while (finished.isEmpty()) ASSERT_TRUE(finished.wait(60000));

    EXPECT_EQ(window.lblTotal->text(), "Total: 0 bytes in 0 files and 1 directory (cancelled: partial result)");
    EXPECT_EQ(window.lblProgress->text(), "Cancelled: the figures are partial.");
    EXPECT_EQ(shownNames(window), std::vector<std::string>{"first"});
    EXPECT_TRUE(window.cmdCancel->isEnabled());
    EXPECT_EQ(window.cmdCancel->caption(), "Close");
}

}  // namespace
}  // namespace kvgraph
