#include "windows/status_dlg.h"

#include <algorithm>
#include <charconv>

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

#include "frame/forms.h"
#include "ui/common_look.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {

constexpr ui::WindowChrome kChrome{ui::Border::Sizable, true, false};
constexpr std::int64_t kTotalWhenZero = 10000000;
constexpr int kDesignHeight = 1920 + 480;
// Open writes the property under this name and tagNumber reads it back, so both must use the same
// one.
const char* const kTag = "Tag";

// The bar: light grey, filled in yellow from the left over the share done, with the percentage
// centred on it.
class ProgressBar : public QWidget {
public:
    using QWidget::QWidget;

    int percent = -1;  // nothing drawn yet

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ui::colour(ui::Colour::LightGrey));
        if (percent < 0) return;
        // Multiplying first keeps the whole-number division from giving 0: a bar 300 pixels wide
        // at 33 percent is filled for 99.
        painter.fillRect(QRect(0, 0, width() * percent / 100, height()), ui::colour(ui::Colour::Yellow));
        painter.setPen(ui::colour(ui::Colour::Black));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
    }
};

ui::Label* label(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* control = new ui::Label(parent);
    control->setObjectName(QString::fromLatin1(name));
    ui::place(control, x, y, width, height);
    return control;
}

// Gives 0 when the tag is missing, has no leading digits or is too large, since from_chars then
// leaves the value alone; percentOf puts its own total in place of 0.
std::int64_t tagNumber(const ui::Label* label) {
    const std::string text = label->property(kTag).toString().toStdString();
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

StatusDlg::StatusDlg(Forms& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), forms_(forms) {
    setObjectName(QStringLiteral("StatusDlg"));
    ui::applyLook(this);
    // The design's 1920 twips, and a row for the Cancel button.
    ui::setDesignSize(this, 4800, kDesignHeight);

    Label1 = label(this, "Label1", 240, 240, 4455, 495);
    Label2 = label(this, "Label2", 240, 720, 4335, 495);
    Picture2 = new ProgressBar(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    ui::place(Picture2, 120, 1440, 4575, 255);
    total = label(this, "total", 0, 0, 0, 0);
    total->hide();
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::place(cmdCancel, (4800 - 975) / 2, 1860, 975, 375);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void StatusDlg::cmdCancel_Click() {
    cancelled_ = true;
    cmdCancel->setEnabled(false);
}

StatusDlg& StatusDlg::Open(Forms& forms, const std::string& caption, std::int64_t totalBytes) {
    StatusDlg& window = forms.load<StatusDlg>();
    window.setWindowTitle(QString::fromStdString(caption));
    window.total->setProperty(kTag, QString::number(totalBytes));
    window.bytesDone_ = 0;
    window.cancelled_ = false;
    window.cmdCancel->setEnabled(true);
    ui::centreOnScreen(&window, kChrome);
    window.show();
    return window;
}

void StatusDlg::SetFiles(const std::string& source, const std::string& destination) {
    const QString breakLine = QStringLiteral("\n\r");
    Label1->setCaption(QStringLiteral("Source file: ") + breakLine + QString::fromStdString(source).toUpper());
    Label2->setCaption(QStringLiteral("Destination file: ") + breakLine + QString::fromStdString(destination).toUpper());
    // Painted with the next pass of the event loop, which runs while the bytes move.
    Label1->update();
    Label2->update();
}

int StatusDlg::percentOf(std::int64_t done, std::int64_t totalBytes) {
    if (totalBytes <= 0) totalBytes = kTotalWhenZero;
    if (done <= 0) return 0;
    // Beyond this point the result is 0 to 99, so 999 of 1000 bytes give 99 and only a finished
    // total gives 100.
    if (done >= totalBytes) return 100;
    // Exact for any 64-bit sizes: the product takes up to 71 bits.
    __extension__ typedef __int128 Wide;
    return static_cast<int>(static_cast<Wide>(done) * 100 / totalBytes);
}

void StatusDlg::Update(std::int64_t bytes) {
    auto* bar = static_cast<ProgressBar*>(Picture2);
    bar->percent = percentOf(bytes + bytesDone_, tagNumber(total));
    bytesDone_ += bytes;
    // Painted with the next pass of the event loop: a list of many small files would otherwise
    // spend more time drawing the bar than copying.
    bar->update();
}

void StatusDlg::ShowWriting(std::int64_t bytes) {
    auto* bar = static_cast<ProgressBar*>(Picture2);
    const int shown = percentOf(bytes + bytesDone_, tagNumber(total));
    if (shown == bar->percent) return;
    bar->percent = shown;
    bar->update();
}

int StatusDlg::percent() const { return static_cast<const ProgressBar*>(Picture2)->percent; }

void StatusDlg::Close() { forms_.unload<StatusDlg>(); }

// Lines two pixels wide along the edges: white top and left, dark grey bottom and right.
void StatusDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 2, ui::colour(ui::Colour::White));
    painter.fillRect(0, 0, 2, h, ui::colour(ui::Colour::White));
    // Drawn after the white lines, so the corners at the top right and bottom left come out dark
    // grey.
    painter.fillRect(0, h - 2, w, 2, ui::colour(ui::Colour::DarkGrey));
    painter.fillRect(w - 2, 0, 2, h, ui::colour(ui::Colour::DarkGrey));
}

// The window has no control box: the copy that opened it closes it.
void StatusDlg::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace kvml
