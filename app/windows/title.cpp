/*
 * Builds a frameless start window, paints its banner and hands over to the next window when a
 * timer fires. The constructor makes the controls and sets the timer's interval but leaves it
 * stopped; Form_Load sets position and size, runs the title stage of the start and only then
 * starts the timer. The timer's slot unloads this window and opens the next through the shared
 * Forms object. Positions and sizes are in twips and become pixels when they are applied or
 * painted.
 */
#include "windows/title.h"

#include <string>

#include <QIcon>
#include <QPainter>
#include <QTimer>

#include "art/art.h"
#include "dos/error.h"
#include "frame/forms.h"
#include "startup/start_sequence.h"
#include "ui/common_look.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/window_size.h"
#include "winapi/windows_directory.h"
#include "windows/frm_opensave.h"

namespace kvml {

namespace {

constexpr ui::WindowChrome kChrome{ui::Border::None, false, false};
constexpr int kWidth = 7335;
constexpr int kDesignHeight = 6630;
constexpr int kShownHeight = 3855;

// The banner: light grey with an etched frame inside its edge and an etched rule under the
// monogram and the picture.
class BannerWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto px = [](int twips) { return ui::toPixels(twips); };
        const QColor darkGrey = ui::colour(ui::Colour::DarkGrey);
        const QColor white = ui::colour(ui::Colour::White);
        const QColor black = ui::colour(ui::Colour::Black);

        // Grey first, then white one pixel right and down, gives the etched look. The offset is
        // added after the conversion from twips, so it stays one pixel at any scale.
        const QRect frame(QPoint(px(120), px(120)), QPoint(px(7110), px(3645)));
        painter.setPen(darkGrey);
        painter.drawRect(frame);
        painter.setPen(white);
        painter.drawRect(frame.translated(1, 1));

        // The white line runs directly under the black one, again offset in pixels, not twips.
        const int rule = px(3195);
        painter.setPen(black);
        painter.drawLine(px(960), rule, px(6300), rule);
        painter.setPen(white);
        painter.drawLine(px(960), rule + 1, px(6300), rule + 1);
    }
};

ui::Label* letter(QWidget* parent, const char* name, const char* caption, const QColor& colour, int x, int y) {
    auto* label = new ui::Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ui::font(ui::Face::TimesNewRoman, 24, ui::Bold));
    // The transparent back lets the white copy underneath show around the coloured letter.
    label->setBackStyle(ui::BackStyle::Transparent);
    label->setForeColor(colour);
    label->setAutoSize(true);
    label->setCaption(QString::fromLatin1(caption));
    ui::moveTo(label, x, y);
    return label;
}

}  // namespace

title::title(Forms& forms) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), forms_(forms) {
    setObjectName(QStringLiteral("title"));
    ui::applyLook(this);
    ui::setDesignSize(this, kWidth, kDesignHeight);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));

    BannerPanel = new BannerWidget(this);
    BannerPanel->setObjectName(QStringLiteral("BannerPanel"));
    BannerPanel->setAutoFillBackground(true);
    ui::resizeTo(BannerPanel, 7250, 3855);

    // Each letter stands on a white copy of itself 10 twips lower.
    const QColor white = ui::colour(ui::Colour::White);
    // Qt stacks later children above earlier siblings, so each shadow has to be created before its
    // letter.
    MonogramKShadow = letter(BannerPanel, "MonogramKShadow", "K", white, 1630, 1560);
    MonogramK = letter(BannerPanel, "MonogramK", "K", ui::colour(ui::Colour::Blue), 1630, 1550);
    MonogramVShadow = letter(BannerPanel, "MonogramVShadow", "V", white, 5320, 1560);
    MonogramV = letter(BannerPanel, "MonogramV", "V", ui::colour(ui::Colour::Red), 5320, 1550);

    Banner = new ui::Image(BannerPanel);
    Banner->setObjectName(QStringLiteral("Banner"));
    Banner->setStretch(true);
    ui::place(Banner, 2280, 840, 2685, 2055);
    Banner->setPicture(QPixmap::fromImage(art::picture(art::Id::TitleBanner)));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, &title::Timer1_Timer);
}

void title::Form_Load() {
    ui::moveTo(BannerPanel, 50, 50);
    // The size is set before the window is centred below, because the centred position depends on
    // it.
    ui::setOuterSize(this, kChrome, kWidth, kShownHeight);
    runTitleStage(forms_.app(), winapi::windowsDirectoryOrEmpty());
    ui::centreOnScreen(this, kChrome);
    Timer1->start();
}

void title::Timer1_Timer() {
    // A QTimer repeats until stopped, so it is stopped first and the hand-over runs once.
    Timer1->stop();
    // The reference is copied out of the member so that nothing after the unload reads through
    // this object; showMainWindow is static and needs no object either.
    Forms& forms = forms_;
    forms.unload<title>();
    if (showMainWindow)
        showMainWindow(forms);
    else
        forms.load<frmOpensave>().show();
}

}  // namespace kvml
