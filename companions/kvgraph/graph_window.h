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

class QLabel;
class QPushButton;
class QScrollArea;

namespace kvgraph {

// The bars: one row each, the name, a bar scaled to the largest entry (a row that could not be
// read says so in dark red instead), and the size and share.
class BarChart : public QWidget {
    Q_OBJECT

public:
    explicit BarChart(QWidget* parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    int rowHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Row> rows_;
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

    QLabel* lblProgress;
    QScrollArea* scrChart;
    BarChart* chart;
    QLabel* lblTotal;
    QPushButton* cmdCancel;

signals:
    void countFinished();

private:
    void cmdCancel_Click();
    void showProgress(const Progress& progress);
    void showTally(const Tally& tally);

    std::filesystem::path directory_;
    std::string name_;
    Mode mode_;
    CountOptions options_;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    bool finished_ = false;
};

}  // namespace kvgraph
