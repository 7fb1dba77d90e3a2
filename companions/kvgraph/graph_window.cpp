/*
 * Runs a count on a worker thread and shows its result as a bar chart. start() hands count() to
 * the worker, which touches no widget: progress and the finished tally come back as queued calls,
 * so showProgress() and showTally() run on the window's thread. Both store what they get and go on
 * to showFigures(), which turns it into text or chart rows for the current measure. The atomic
 * cancel_ is set by the window and polled by the worker. The chart measures its texts once, when
 * rows are set, and derives columns, row heights and paint positions from those widths.
 */
#include "graph_window.h"

#include <algorithm>
#include <chrono>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QCheckBox>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/common_look.h"
#include "ui/look.h"
#include "ui/ss_command.h"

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
    // The 14 colours repeat: index 14 is blue again, like index 0.
    return colours[index % std::size(colours)];
}

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::colour(ui::Colour::White));
    setPalette(palette);
    QSizePolicy policy = sizePolicy();
    // QScrollArea looks for this flag in the size policy, and only then asks heightForWidth() for
    // the height that wrapped notes need.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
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
    // No real width is -1, so layRows() cannot return early. Otherwise as many new rows at the
    // same width would keep the heights of the old notes.
    laidWidth_ = -1;
    layRows(width());
    updateGeometry();
    adjustSize();
    update();
}

int BarChart::rowHeight() const { return fontMetrics().height() + 6; }

// The name takes three tenths of the inner width and the bars what the figures leave over. At
// width 500 with size texts of 90 and shares of 40, inner is 492, the name 147, the bars start at
// 159 and may be 191 wide, ending at 350. The floors of 60 and 10 keep both columns positive in a
// narrow chart.
BarChart::Columns BarChart::columns(int width) const {
    const int figuresWidth = sizeWidth_ + kGap + shareWidth_;
    const int inner = width - 2 * kMargin;
    const int nameWidth = std::max(60, inner * 3 / 10);
    const int barLeft = kMargin + nameWidth + kGap;
    return {nameWidth, barLeft, std::max(10, inner - nameWidth - figuresWidth - 2 * kGap)};
}

// The extra height a row's note needs below its bar: none when it fits after the bar.
int BarChart::noteHeight(const Row& row, int width) const {
    if (row.note.empty()) return 0;
    const Columns c = columns(width);
    const QFontMetrics metrics = fontMetrics();
    int barEnd = c.barLeft;
    if (row.bytes > 0 && largest_ > 0) {
        const double fraction = static_cast<double>(row.bytes) / static_cast<double>(largest_);
        // Must follow the bar length in paintEvent(). This end lies one pixel further right than
        // the one there, since QRect::right() is left + width - 1, so a note found to fit here
        // also fits when painted.
        barEnd += std::max(1, static_cast<int>(fraction * c.barWidth + 0.5)) + kGap;
    }
    if (metrics.horizontalAdvance(qt(row.note)) <= c.barLeft + c.barWidth - barEnd) return 0;
    const int room = std::max(10, width - kMargin - c.barLeft);
    // The rectangle is tall enough not to limit the wrapping. The added 2 also keeps the result
    // above zero, which paintEvent() relies on to tell a wrapped note from one after the bar.
    return metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, qt(row.note)).height() + 2;
}

void BarChart::layRows(int width) {
    // Cheap to call from each paint and resize: the work is done again only for another width or
    // another number of rows.
    if (width == laidWidth_ && tops_.size() == rows_.size() + 1) return;
    laidWidth_ = width;
    tops_.assign(1, kMargin);
    tops_.reserve(rows_.size() + 1);
    const int height = rowHeight();
    // Each entry is the end of the row before it. Three rows 20 high, the second with a note of
    // 16, give 4, 24, 60, 80.
    for (const Row& row : rows_) tops_.push_back(tops_.back() + height + noteHeight(row, width));
}

int BarChart::rowTop(std::size_t index) const { return tops_.at(index); }
// The extra last entry of tops_ gives the last row a height too. Both lookups need layRows() to
// have run; at() throws for an index out of range.
int BarChart::heightOf(std::size_t index) const { return tops_.at(index + 1) - tops_.at(index); }

// Adds the heights up afresh and leaves tops_ alone, because a layout may ask about widths that
// the chart never gets. An empty chart still takes the height of one row.
int BarChart::heightForWidth(int width) const {
    int total = kMargin;
    const int height = rowHeight();
    for (const Row& row : rows_) total += height + noteHeight(row, width);
    return std::max(total, kMargin + rowHeight()) + kMargin;
}

// Uses the rows as laid out at the current width. It is also the minimum size, so a long chart
// scrolls instead of being squeezed.
QSize BarChart::sizeHint() const {
    const int end = tops_.empty() ? kMargin : tops_.back();
    return {200, std::max(end, kMargin + rowHeight()) + kMargin};
}

void BarChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int before = tops_.empty() ? 0 : tops_.back();
    layRows(width());
    // The size hint depends on the rows only through their end, so a resize that leaves it where
    // it was needs no new layout pass.
    if (tops_.back() != before) updateGeometry();
}

void BarChart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Ensures that tops_ holds its closing entry before the search below uses end() - 1, and that
    // the heights belong to this width.
    layRows(width());
    const QFontMetrics metrics = fontMetrics();
    const int height = rowHeight();
    // Columns: the name, the bar, the size and share.
    const int shareWidth = shareWidth_;
    const int inner = width() - 2 * kMargin;
    const Columns c = columns(width());
    const std::uint64_t largest = largest_;

    // Only the rows in the part to paint.
    const QRect dirty = event->rect();
    // Finds the first row starting below the top of the dirty part and steps back one. With tops
    // 4, 24, 60, 80 and a dirty top of 30 that is 60, so painting starts at the row at 24. Above
    // the first row the step back gives -1, raised to 0.
    const auto firstTop = std::upper_bound(tops_.begin(), tops_.end() - 1, dirty.top());
    const std::size_t first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, firstTop - tops_.begin() - 1));
    for (std::size_t i = first; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const int top = tops_[i];
        if (top > dirty.bottom()) break;
        const QRect line(kMargin, top, inner, height);
        painter.setPen(ui::colour(ui::Colour::Black));
        // A name may hold a line feed or a tab: it stays on its row.
        painter.drawText(QRect(kMargin, top, c.nameWidth, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(qt(row.name), Qt::ElideMiddle, c.nameWidth));
        painter.drawText(line.adjusted(0, 0, -(shareWidth + kGap), 0), Qt::AlignRight | Qt::AlignVCenter,
                         qt(row.size));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, qt(row.share));
        int barEnd = c.barLeft;
        if (row.bytes > 0 && largest > 0) {
            const double fraction = static_cast<double>(row.bytes) / static_cast<double>(largest);
            // An entry that is not empty gets at least one pixel, however small its share of the
            // largest.
            const int length = std::max(1, static_cast<int>(fraction * c.barWidth + 0.5));
            // The outline reaches one pixel past this rectangle, so height - 7 leaves three pixels
            // free above and below: in a row 20 high it runs from 3 to 16.
            const QRect bar(c.barLeft, top + 3, length, height - 7);
            painter.fillRect(bar, barColour(i));
            // The pen is still black here, and this outline is what shows a white bar on the white
            // background.
            painter.drawRect(bar);
            barEnd = bar.right() + kGap;
        }
        if (!row.note.empty()) {
            painter.setPen(ui::colour(ui::Colour::DarkRed));
            // Plain height means that noteHeight() returned 0: the note fits between the bar and
            // the figures.
            if (heightOf(i) == height) {
                painter.drawText(QRect(barEnd, top, c.barLeft + c.barWidth - barEnd, height),
                                 Qt::AlignLeft | Qt::AlignVCenter, qt(row.note));
            } else {
                painter.drawText(QRect(c.barLeft, top + height - 2, width() - kMargin - c.barLeft, heightOf(i) - height),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qt(row.note));
            }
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

    lblProgress = new QLabel(qt(progressLine({}, mode_, measure_)), this);
    chart = new BarChart;
    scrChart = new QScrollArea(this);
    scrChart->setWidget(chart);
    // The chart follows the width of the viewport, so its columns and wrapped notes are worked out
    // again as the window is resized.
    scrChart->setWidgetResizable(true);
    scrChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblTotal = new QLabel(this);
    lblTotal->setWordWrap(true);
    chkApparent = new QCheckBox(QStringLiteral("&Apparent sizes"), this);
    chkApparent->setToolTip(QStringLiteral("Show the files' lengths instead of what they take on the disk"));
    connect(chkApparent, &QCheckBox::toggled, this,
            [this](bool on) { setMeasure(on ? Measure::Apparent : Measure::Disk); });
    // The program's 3-D command button, at its usual 1215 x 375 twips.
    cmdCancel = new ui::SSCommand(QStringLiteral("Cancel"), this);
    // At 15 pixels' worth of twips each, 1215 / 15 is 81 and 375 / 15 is 25.
    cmdCancel->setFixedSize(81, 25);
    connect(cmdCancel, &ui::Control::clicked, this, [this] { cmdCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTotal, 1);
    buttons->addWidget(chkApparent, 0, Qt::AlignTop);
    buttons->addWidget(cmdCancel, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblProgress);
    layout->addWidget(scrChart, 1);
    layout->addLayout(buttons);
}

void GraphWindow::setMeasure(Measure measure) {
    measure_ = measure;
    // Without this, setChecked() would emit toggled and call setMeasure() again from within
    // itself.
    const QSignalBlocker quiet(chkApparent);
    chkApparent->setChecked(measure == Measure::Apparent);
    showFigures();
}

void GraphWindow::showFigures() {
    if (!finished_) {
        // Once cancelled, the line keeps saying "Cancelling..." even when the measure is switched.
        if (!cancel_) lblProgress->setText(qt(progressLine(progress_, mode_, measure_)));
        return;
    }
    chart->setRows(chartRows(tally_, name_, measure_));
    lblTotal->setText(qt(totalLine(tally_, mode_, measure_)));
}

GraphWindow::~GraphWindow() {
    // Set before the join, so that the worker stops at its next check. The join must come before
    // the members go: the worker uses them, and destroying a joinable std::thread ends the
    // program.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void GraphWindow::start() {
    if (worker_.joinable() || finished_) return;
    CountOptions options = options_;
    options.cancel = &cancel_;
    // Shared, because std::function may copy the callback and the copies must go by the same last
    // time.
    auto last = std::make_shared<std::chrono::steady_clock::time_point>();
    // The progress line is brought up to date a few times a second, not after every entry.
    options.progress = [this, last](const Progress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (now - *last < std::chrono::milliseconds(100)) return;
        *last = now;
        // Takes a copy of the counts, as the worker goes on changing its own while the call waits
        // in the queue.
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
    if (finished_) {
        close();
        return;
    }
    // Only asks the worker to stop. The partial tally still arrives through showTally(), which
    // turns the disabled button into Close.
    cancel_ = true;
    cmdCancel->setEnabled(false);
    lblProgress->setText(QStringLiteral("Cancelling..."));
}

void GraphWindow::showProgress(const Progress& progress) {
    // Progress queued before the click can still arrive after it, and would overwrite
    // "Cancelling...".
    if (finished_ || cancel_) return;
    progress_ = progress;
    showFigures();
}

void GraphWindow::showTally(const Tally& tally) {
    // Posting the tally was the worker's last step, so this wait is short.
    if (worker_.joinable()) worker_.join();
    // Must be set before showFigures(), which otherwise would only write the progress line.
    finished_ = true;
    // Goes by the tally, not by cancel_: a click that came after the count had ended leaves the
    // figures complete.
    lblProgress->setText(qt(tally.cancelled ? "Cancelled: the figures are partial." : "Done: " + name_));
    tally_ = tally;
    showFigures();
    cmdCancel->setCaption(QStringLiteral("Close"));
    cmdCancel->setEnabled(true);
    // Said once the new rows are laid out (the scroll bar of a long chart shown), so that a
    // screenshot taken then shows the window as the user sees it.
    QMetaObject::invokeMethod(this, &GraphWindow::countFinished, Qt::QueuedConnection);
}

}  // namespace kvgraph
