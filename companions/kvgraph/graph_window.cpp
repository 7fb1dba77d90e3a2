/*
 * Runs the count on a worker thread and shows its progress and result in a window. The worker does
 * not touch a widget: it posts calls to the window's own thread, where showProgress and then
 * showTally run. The atomic cancel_ goes the other way, set by the button or the destructor and
 * read by the count. showTally ends the run, hands the rows to the chart and announces
 * countFinished through the event loop. The chart measures its rows once when they are set and
 * paints only those in view.
 */
#include "graph_window.h"

#include <algorithm>
#include <chrono>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/common_look.h"
#include "ui/look.h"

namespace kvgraph {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

constexpr int kMargin = 4;
constexpr int kGap = 8;

}  // namespace

QColor barColour(std::size_t index) {
    // Dark and bright in turn so that neighbouring bars differ clearly.
    static const QColor colours[] = {
        ui::colour(ui::Colour::Blue),     ui::colour(ui::Colour::DarkRed), ui::colour(ui::Colour::Green),
        ui::colour(ui::Colour::Purple),   ui::colour(ui::Colour::Yellow),  ui::colour(ui::Colour::DarkBlue),
        ui::colour(ui::Colour::Red),      QColor(0, 128, 128) /* teal */, QColor(255, 0, 255) /* magenta */,
        ui::colour(ui::Colour::DarkGreen), QColor(0, 255, 255) /* cyan */, QColor(128, 128, 0) /* olive */,
        ui::colour(ui::Colour::DarkGrey), ui::colour(ui::Colour::White),
    };
    // There are 14 colours, so row 14 starts again with the colour of row 0.
    return colours[index % std::size(colours)];
}

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    // Without this the palette's white would not be painted behind the rows.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::colour(ui::Colour::White));
    setPalette(palette);
}

void BarChart::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    // Measured once here, not at each paint: a chart may hold a row for each of 100,000 files.
    const QFontMetrics metrics = fontMetrics();
    sizeWidth_ = 0;
    shareWidth_ = 0;
    largest_ = 0;
    for (const Row& row : rows_) {
        sizeWidth_ = std::max(sizeWidth_, metrics.horizontalAdvance(qt(row.size)));
        shareWidth_ = std::max(shareWidth_, metrics.horizontalAdvance(qt(row.share)));
        largest_ = std::max(largest_, row.bytes);
    }
    // The size hint depends on the number of rows, so the layout has to be told before the chart
    // is resized and repainted.
    updateGeometry();
    adjustSize();
    update();
}

int BarChart::rowHeight() const { return fontMetrics().height() + 6; }

QSize BarChart::sizeHint() const {
    // An empty chart keeps the height of one row.
    return {200, 2 * kMargin + static_cast<int>(std::max<std::size_t>(rows_.size(), 1)) * rowHeight()};
}

void BarChart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int height = rowHeight();
    // Columns: the name, the bar, the size and share.
    const int sizeWidth = sizeWidth_;
    const int shareWidth = shareWidth_;
    const int figuresWidth = sizeWidth + kGap + shareWidth;
    const int inner = width() - 2 * kMargin;
    // With a width of 500 and figures 150 wide, inner is 492 and the name gets 147. The bar area
    // then starts at 159 and is 179 wide, ending at 338, one gap before the figures at 346. The
    // minimums of 60 and 10 keep both columns present in a narrow window, where they may overlap
    // the figures.
    const int nameWidth = std::max(60, inner * 3 / 10);
    const int barLeft = kMargin + nameWidth + kGap;
    const int barWidth = std::max(10, inner - nameWidth - figuresWidth - 2 * kGap);
    const std::uint64_t largest = largest_;

    // Only the rows in the part to paint.
    const QRect dirty = event->rect();
    // Takes in a row more at each end to allow for the rounding of the division; the test in the
    // loop drops those outside. With rows 20 high and a part from 104 to 143, rows 4 to 7 are
    // tried and row 7, starting at 144, is skipped.
    const std::size_t first = static_cast<std::size_t>(std::max(0, (dirty.top() - kMargin) / height - 1));
    const std::size_t end = std::min(rows_.size(), static_cast<std::size_t>(std::max(0, (dirty.bottom() - kMargin) / height + 2)));
    for (std::size_t i = first; i < end; ++i) {
        const Row& row = rows_[i];
        const int top = kMargin + static_cast<int>(i) * height;
        if (top > dirty.bottom() || top + height < dirty.top()) continue;
        const QRect line(kMargin, top, inner, height);
        painter.setPen(ui::colour(ui::Colour::Black));
        // A name may hold a line feed or a tab: it stays on its row.
        painter.drawText(QRect(kMargin, top, nameWidth, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(qt(row.name), Qt::ElideMiddle, nameWidth));
        painter.drawText(line.adjusted(0, 0, -(shareWidth + kGap), 0), Qt::AlignRight | Qt::AlignVCenter,
                         qt(row.size));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, qt(row.share));
        int barEnd = barLeft;
        if (row.bytes > 0 && largest > 0) {
            const double fraction = static_cast<double>(row.bytes) / static_cast<double>(largest);
            // Rounded to the nearest pixel, but at least 1, so that a tiny entry beside a huge one
            // still shows a bar.
            const int length = std::max(1, static_cast<int>(fraction * barWidth + 0.5));
            const QRect bar(barLeft, top + 3, length, height - 7);
            painter.fillRect(bar, barColour(i));
            painter.drawRect(bar);
            barEnd = bar.right() + kGap;
        }
        if (!row.note.empty()) {
            // The note gets what the bar leaves of its column. A bar of full length makes this
            // negative, hence the clamping to 0 below.
            const int room = barLeft + barWidth - barEnd;
            painter.setPen(ui::colour(ui::Colour::DarkRed));
            painter.drawText(QRect(barEnd, top, std::max(0, room), height), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(qt(row.note), Qt::ElideRight, std::max(0, room)));
        }
    }
}

GraphWindow::GraphWindow(std::filesystem::path directory, std::string name, Mode mode, CountOptions options,
                         QWidget* parent)
    : QWidget(parent),
      directory_(std::move(directory)),
      name_(std::move(name)),
      mode_(mode),
      options_(std::move(options)) {
    ui::applyLook(this);
    setWindowTitle(qt(kvgraph::windowTitle(name_, mode_)));
    resize(520, 360);

    lblProgress = new QLabel(qt(progressLine({}, mode_)), this);
    chart = new BarChart;
    scrChart = new QScrollArea(this);
    // The scroll area takes ownership of the chart, which was made without a parent for that
    // reason.
    scrChart->setWidget(chart);
    // Lets the chart follow the width of the view, so no horizontal scroll bar is needed; its
    // minimum height still makes long charts scroll.
    scrChart->setWidgetResizable(true);
    scrChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblTotal = new QLabel(this);
    lblTotal->setWordWrap(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTotal, 1);
    buttons->addWidget(cmdCancel, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblProgress);
    layout->addWidget(scrChart, 1);
    layout->addLayout(buttons);
}

GraphWindow::~GraphWindow() {
    // The order matters: the flag makes the count stop early, and the join then waits for it. The
    // worker uses members of this window, and destroying a thread that is still joinable would end
    // the program.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void GraphWindow::start() {
    // A window counts once. The thread is joinable while the count runs, and finished_ takes over
    // after showTally has joined it.
    if (worker_.joinable() || finished_) return;
    CountOptions options = options_;
    options.cancel = &cancel_;
    // Shared because the callback is copied along with the options; all copies then keep the same
    // time of the last report. Only the worker uses it.
    auto last = std::make_shared<std::chrono::steady_clock::time_point>();
    // The progress line is brought up to date a few times a second, not after every entry.
    options.progress = [this, last](const Progress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (now - *last < std::chrono::milliseconds(100)) return;
        *last = now;
        // Called on the worker thread, so the label is updated through the window's event queue.
        // The figures are captured by value, as the count goes on changing its own.
        QMetaObject::invokeMethod(this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
    };
    worker_ = std::thread([this, options = std::move(options)] {
        Tally tally = count(directory_, mode_, options);
        // Posted to the window: dropped with the window when it is gone before it arrives.
        QMetaObject::invokeMethod(this, [this, tally = std::move(tally)] { showTally(tally); },
                                  Qt::QueuedConnection);
    });
}

void GraphWindow::cmdCancel_Click() {
    // The same button reads "Close" by then.
    if (finished_) {
        close();
        return;
    }
    // Only asks the count to stop. The window stays open until showTally brings the partial
    // figures and enables the button again.
    cancel_ = true;
    cmdCancel->setEnabled(false);
    lblProgress->setText(QStringLiteral("Cancelling..."));
}

void GraphWindow::showProgress(const Progress& progress) {
    // Reports queued before the click can still arrive after it and would overwrite
    // "Cancelling...".
    if (finished_ || cancel_) return;
    lblProgress->setText(qt(progressLine(progress, mode_)));
}

void GraphWindow::showTally(const Tally& tally) {
    // Posting the tally is the last thing the worker does, so this wait is short.
    if (worker_.joinable()) worker_.join();
    finished_ = true;
    // Goes by the tally, not by cancel_: a click that comes after the count has completed still
    // ends in "Done".
    lblProgress->setText(qt(tally.cancelled ? "Cancelled: the figures are partial." : "Done: " + name_));
    chart->setRows(chartRows(tally, name_));
    lblTotal->setText(qt(totalLine(tally, mode_)));
    cmdCancel->setText(QStringLiteral("Close"));
    cmdCancel->setEnabled(true);
    // Said once the new rows are laid out (the scroll bar of a long chart shown), so that a
    // screenshot taken then shows the window as the user sees it.
    QMetaObject::invokeMethod(this, &GraphWindow::countFinished, Qt::QueuedConnection);
}

}  // namespace kvgraph
