/*
 * Builds the about box from fixed positions in twips, centres it on its screen and paints a frame
 * around the logo. Form_Load does the centring and showModal then runs the box. OK, Escape and the
 * title bar's Close all end in forms_.unload, so the box has one way out and is not merely hidden.
 */
#include "windows/about_box.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "art/art.h"
#include "frame/forms.h"
#include "ui/common_look.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace kvml {

namespace {

// Border and title bar as counted by ui::outerSize when centring. It has to agree with the window
// flags in the constructor, or the box would stand off centre.
constexpr ui::WindowChrome kChrome{ui::Border::FixedDouble, true, false};

// Makes one transparent, self-sizing label at x, y in twips. Transparency matters for the
// monogram, where letter and shadow overlap. The parent owns the label.
ui::Label* label(QWidget* parent, const char* name, const QString& caption, const QFont& font, const QColor& colour,
                 int x, int y) {
    auto* control = new ui::Label(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setFont(font);
    control->setBackStyle(ui::BackStyle::Transparent);
    control->setForeColor(colour);
    control->setAutoSize(true);
    control->setCaption(caption);
    ui::moveTo(control, x, y);
    return control;
}

}  // namespace

AboutBox::AboutBox(Forms& forms)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      forms_(forms) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About KV Marlin Multimedia"));
    ui::applyLook(this);
    setFont(ui::font(ui::Face::MsSerif, 8.25, ui::Bold));
    // At 15 twips to the pixel this is 395 by 172 pixels, the client area without border and
    // title.
    setFixedSize(ui::toPixels(QSize(5925, 2580)));
    setModal(true);

    Icon = new ui::Image(this);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setStretch(true);
    ui::place(Icon, 1320, 380, 480, 480);
    Icon->setPicture(QPixmap::fromImage(art::picture(art::Id::AppIcon)));

    const QFont monogram = ui::font(ui::Face::TimesNewRoman, 24, ui::Bold);
    const QColor white = ui::colour(ui::Colour::White);
    // Each shadow is made before its letter, because Qt stacks later siblings on top. The other
    // way round, white would cover the coloured letters.
    MonogramKShadow = label(this, "MonogramKShadow", QStringLiteral("K"), monogram, white, 1920, 360);
    MonogramK = label(this, "MonogramK", QStringLiteral("K"), monogram, ui::colour(ui::Colour::Blue), 1920, 345);
    MonogramVShadow = label(this, "MonogramVShadow", QStringLiteral("V"), monogram, white, 2280, 360);
    MonogramV = label(this, "MonogramV", QStringLiteral("V"), monogram, ui::colour(ui::Colour::Red), 2280, 350);
    ProductName = label(this, "ProductName", QStringLiteral("Marlin"),
                        ui::font(ui::Face::TimesNewRoman, 24, ui::Bold | ui::Italic), ui::colour(ui::Colour::Yellow),
                        2760, 360);
    Version = label(this, "Version", QStringLiteral("Version 8.0"), font(), ui::colour(ui::Colour::Purple), 2520, 960);

    Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
    Cmd_OK->setObjectName(QStringLiteral("Cmd_OK"));
    ui::place(Cmd_OK, 4800, 1920, 855, 435);
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
}

void AboutBox::Form_Load() {
    // A window may have no screen; it then stays where it is.
    if (const QScreen* screen = this->screen()) centreOn(screen->geometry());
}

void AboutBox::showModal() { exec(); }

void AboutBox::centreOn(const QRect& screen) {
    const QSize screenTwips(ui::toTwips(screen.width()), ui::toTwips(screen.height()));
    const QPoint position = ui::centredPosition(screenTwips, ui::outerSize(this, kChrome));
    // The centred position counts from 0,0, so the screen's own corner is added. On a second
    // screen that begins at x = 1920, the box would otherwise open on the first.
    move(screen.topLeft() + ui::toPixels(position));
}

void AboutBox::Cmd_OK_Click() { forms_.unload<AboutBox>(); }

// The frame from 960,120 to 5040,1560: light top and left, dark grey right, black bottom.
void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int left = ui::toPixels(960);
    const int top = ui::toPixels(120);
    const int right = ui::toPixels(5040);
    const int bottom = ui::toPixels(1560);
    // The order decides the shared corners: the right edge is drawn over the end of the top line,
    // and the black bottom line over both lower corners.
    painter.setPen(ui::colour(ui::Colour::LighterGrey));
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.setPen(ui::colour(ui::Colour::DarkGrey));
    painter.drawLine(right, top, right, bottom);
    painter.setPen(ui::colour(ui::Colour::Black));
    painter.drawLine(left, bottom, right, bottom);
}

// The control box's Close and Escape unload the box as OK does.
void AboutBox::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from hiding the window by itself; the unload alone takes it
    // away.
    event->ignore();
    forms_.unload<AboutBox>();
}

void AboutBox::reject() { forms_.unload<AboutBox>(); }

}  // namespace kvml
