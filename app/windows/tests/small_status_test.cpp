// The progress window: its texts, the bar's fill and percentage, the total kept in a tag.
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "frame/forms.h"
#include "main_parts.h"
#include "startup/application.h"
#include "ui/label.h"
#include "ui/twips.h"
#include "windows/status_dlg.h"

namespace kvml {
namespace {

class SmallStatus : public ::testing::Test {
protected:
    Application app;
    Forms forms{app};
    bool programInstalled = (installProgram(forms), true);
};

// The columns of the bar's top row that are yellow (the percentage is printed lower down).
int yellowColumns(QWidget* bar) {
    const QImage image = bar->grab().toImage();
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, 1)) == QColor(255, 255, 0)) ++count;
    return count;
}

// Whether the percentage's digits are drawn in black about the bar's centre.
bool hasTextInMiddle(QWidget* bar) {
    const QImage image = bar->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2 - 15; x < image.width() / 2 + 15; ++x)
            if (QColor(image.pixel(x, y)) == QColor(0, 0, 0)) return true;
    return false;
}

TEST_F(SmallStatus, OpenSetsCaptionKeepsTotalCentresAndShows) {
    StatusDlg& window = StatusDlg::Open(forms, "Copying files", 123456789012);
    EXPECT_EQ(forms.find<StatusDlg>(), &window);
    EXPECT_EQ(window.windowTitle(), "Copying files");
    EXPECT_EQ(window.total->property("Tag").toString(), "123456789012");
    EXPECT_FALSE(window.total->isVisibleTo(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.bytesDone(), 0);
    EXPECT_EQ(window.percent(), -1);
    // Centred with its frame: 4 pixels a side and a 19-pixel caption.
    const QRect screen = window.screen()->geometry();
    const int outerWidth = ui::toTwips(window.width() + 8);
    const int outerHeight = ui::toTwips(window.height() + 27);
    EXPECT_EQ(window.x(), ui::toPixels((ui::toTwips(screen.width()) - outerWidth) / 2));
    EXPECT_EQ(window.y(), ui::toPixels((ui::toTwips(screen.height()) - outerHeight) / 2));

    // A second run starts counting afresh.
    window.Update(5000);
    StatusDlg::Open(forms, "Again", 10000);
    EXPECT_EQ(window.bytesDone(), 0);
    EXPECT_EQ(window.windowTitle(), "Again");
}

TEST_F(SmallStatus, LayoutAndFileTexts) {
    StatusDlg& window = StatusDlg::Open(forms, "Copy", 100);
    EXPECT_EQ(ui::twipsGeometry(window.Label1), (ui::TwipsRect{240, 240, 4455, 495}));
    EXPECT_EQ(ui::twipsGeometry(window.Label2), (ui::TwipsRect{240, 720, 4335, 495}));
    EXPECT_EQ(ui::twipsGeometry(window.Picture2), (ui::TwipsRect{120, 1440, 4575, 255}));

    window.SetFiles("c:\\docs\\report.doc", "a:\\Report.doc");
    EXPECT_EQ(window.Label1->caption(), QString("Source file: \n\rC:\\DOCS\\REPORT.DOC"));
    EXPECT_EQ(window.Label2->caption(), QString("Destination file: \n\rA:\\REPORT.DOC"));

    // The frame lines: white along the top and left, dark grey along the bottom and right.
    const QImage image = window.grab().toImage();
    const int w = image.width(), h = image.height();
    for (const int inset : {0, 1}) {
        EXPECT_EQ(QColor(image.pixel(w / 2, inset)), QColor(255, 255, 255));
        EXPECT_EQ(QColor(image.pixel(inset, h / 2)), QColor(255, 255, 255));
        EXPECT_EQ(QColor(image.pixel(w / 2, h - 1 - inset)), QColor(128, 128, 128));
        EXPECT_EQ(QColor(image.pixel(w - 1 - inset, h / 2)), QColor(128, 128, 128));
    }
    EXPECT_EQ(QColor(image.pixel(w / 2, 2)), QColor(192, 192, 192));
}

TEST_F(SmallStatus, BarFillsWithTheShareDoneAndShowsThePercentage) {
    struct Case {
        std::int64_t total;
        std::int64_t bytes;  // reported by one Update after `before`
        std::int64_t before;
        int percent;
    };
    const Case cases[] = {
        {1000, 0, 0, 0},
        {1000, 450, 0, 45},
        {1000, 250, 200, 45},       // counted with what was done before
        {1000, 999, 0, 99},         // rounded down: only a finished copy shows 100
        {1000, 1000, 0, 100},
        {1000, 800, 700, 100},      // more than the total stays at 100
        {0, 4500000, 0, 45},        // a total of 0 counts as 10000000
        {0, 20000000, 0, 100},
        {std::int64_t{8} << 40, std::int64_t{4} << 40, 0, 50},  // 8 TB total
    };
    StatusDlg& window = StatusDlg::Open(forms, "Copy", 0);
    const int barWidth = window.Picture2->width();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.before << "+" << c.bytes);
        StatusDlg::Open(forms, "Copy", c.total);
        if (c.before != 0) window.Update(c.before);
        window.Update(c.bytes);
        EXPECT_EQ(window.percent(), c.percent);
        EXPECT_EQ(window.bytesDone(), c.before + c.bytes);
        EXPECT_EQ(yellowColumns(window.Picture2), barWidth * c.percent / 100);
        EXPECT_TRUE(hasTextInMiddle(window.Picture2));
    }
}

TEST_F(SmallStatus, PercentNeverOverflows) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(StatusDlg::percentOf(most / 2, most), 49);
    EXPECT_EQ(StatusDlg::percentOf(most, most), 100);
    EXPECT_EQ(StatusDlg::percentOf(most / 4, -1), 100);
    EXPECT_EQ(StatusDlg::percentOf(-5, 100), 0);
}

TEST_F(SmallStatus, CloseUnloads) {
    QPointer<StatusDlg> window = &StatusDlg::Open(forms, "Copy", 10);
    window->Close();
    EXPECT_EQ(forms.find<StatusDlg>(), nullptr);
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace kvml
