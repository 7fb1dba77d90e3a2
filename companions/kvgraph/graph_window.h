// kvgraph's window: the progress line and Cancel while a worker thread counts, then the bar chart
// of the tally, largest first, and its total line.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QWidget>

#include "chart_text.h"
#include "tally.h"

class QCheckBox;
class QLabel;
class QScrollArea;

namespace ui {
class SSCommand;
}

namespace kvgraph {

// The bars: one row each, the name, a bar scaled to the largest entry, and the size and share. A
// row with a note (what could not be read) says it in dark red on a line of its own below the bar,
// wrapped where the window is narrow.
class BarChart : public QWidget {
    Q_OBJECT

public:
    explicit BarChart(QWidget* parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    int rowHeight() const;  // a row without a note
    // Where row `index` starts, from the top of the chart, and its height.
    int rowTop(std::size_t index) const;
    int heightOf(std::size_t index) const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The columns at a width: where the bars start and how wide they may be.
    struct Columns {
        int nameWidth, barLeft, barWidth;
    };
    Columns columns(int width) const;
    int noteHeight(const Row& row, int width) const;
    void layRows(int width);

    std::vector<Row> rows_;
    std::vector<int> tops_;  // rowTop of each row and, last, the end of the last row
    int laidWidth_ = -1;
    int sizeWidth_ = 0;   // the widest size text
    int shareWidth_ = 0;  // the widest share text
    std::uint64_t largest_ = 0;
};

// The bar colours: the period's 16 colours without the window's grey and the text's black.
QColor barColour(std::size_t index);

class GraphWindow : public QWidget {
    Q_OBJECT

public:
    // `options` may carry a directory opener; its progress and cancel are the window's own.
    GraphWindow(std::filesystem::path directory, std::string name, Mode mode, CountOptions options = {},
                QWidget* parent = nullptr);
    ~GraphWindow() override;

    // Starts the count on the worker thread.
    void start();
    bool isFinished() const { return finished_; }

    // What the figures show: the size on disk (the default) or the apparent size. The check box
    // switches between them, also once the count is done.
    Measure measure() const { return measure_; }
    void setMeasure(Measure measure);

    QLabel* lblProgress;
    QScrollArea* scrChart;
    BarChart* chart;
    QLabel* lblTotal;
    QCheckBox* chkApparent;
    ui::SSCommand* cmdCancel;

signals:
    void countFinished();

private:
    void cmdCancel_Click();
    void showProgress(const Progress& progress);
    void showTally(const Tally& tally);
    void showFigures();

    std::filesystem::path directory_;
    std::string name_;
    Mode mode_;
    Measure measure_ = Measure::Disk;
    CountOptions options_;
    Progress progress_;
    Tally tally_;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    bool finished_ = false;
};

}  // namespace kvgraph
