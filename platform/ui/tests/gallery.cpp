// Draws the controls in the common look into a PNG, to be looked at: a frame, panels, 3-D buttons,
// picture buttons up and pressed, labels in the faces and colours the layouts use.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <tuple>

#include "ui/common_look.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/picture_button.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"
#include "ui/ss_panel.h"
#include "ui/twips.h"
#include "ui/window_size.h"

namespace {

// A 28 x 20 button picture in the 16-colour style: a raised face with a small glyph; its pressed
// twin is sunken with the glyph one pixel down and right.
QPixmap buttonPicture(bool pressed) {
    QPixmap pixmap(28, 20);
    pixmap.fill(ui::colour(ui::Colour::LightGrey));
    QPainter p(&pixmap);
    const QColor light = ui::colour(pressed ? ui::Colour::DarkGrey : ui::Colour::White);
    const QColor dark = ui::colour(pressed ? ui::Colour::White : ui::Colour::DarkGrey);
    p.fillRect(0, 0, 28, 1, light);
    p.fillRect(0, 0, 1, 20, light);
    p.fillRect(0, 19, 28, 1, dark);
    p.fillRect(27, 0, 1, 20, dark);
    const int shift = pressed ? 1 : 0;
    p.fillRect(9 + shift, 5 + shift, 10, 10, ui::colour(ui::Colour::Yellow));
    p.fillRect(11 + shift, 7 + shift, 6, 6, ui::colour(ui::Colour::DarkBlue));
    return pixmap;
}

ui::Label* label(QWidget* parent, const QString& text, int x, int y, const QFont& font, ui::Colour fore) {
    auto* l = new ui::Label(text, parent);
    l->setFont(font);
    l->setForeColor(ui::colour(fore));
    l->setBackStyle(ui::BackStyle::Transparent);
    l->setAutoSize(true);
    ui::moveTo(l, x, y);
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");

    QWidget form;
    ui::applyLook(&form);
    ui::setDesignSize(&form, 7060, 4830);

    // The button row: two up, the third pressed (its twin shown).
    for (int i = 0; i < 3; ++i) {
        auto* b = new ui::PictureButton(&form);
        b->setPicture(buttonPicture(false));
        ui::place(b, 1260 + 480 * i, 120, 420, 300);
        if (i == 2) {
            auto* twin = new ui::Image(&form);
            twin->setPicture(buttonPicture(true));
            ui::moveTo(twin, 1260 + 480 * i, 120);
            twin->show();
            twin->raise();
        }
    }
    // Buttons without a twin: up, and pressed (sunken edge).
    for (int i = 0; i < 2; ++i) {
        auto* b = new ui::PictureButton(&form);
        QPixmap face(33, 17);
        face.fill(ui::colour(ui::Colour::LightGrey));
        b->setPicture(face);
        ui::place(b, 2880 + 600 * i, 120, 495, 255);
        auto* caption = label(&form, "\\..", 2880 + 600 * i + 150, 150, ui::formFont(), ui::Colour::Black);
        b->addCaption(caption);
        if (i == 1) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(b, &press);
        }
    }

    auto* hint = label(&form, "Open selected program, file or directory", 1920, 480, ui::font(ui::Face::MsSansSerif, 8.25),
                       ui::Colour::Black);
    hint->setAutoSize(false);
    ui::place(hint, 1920, 480, 3135, 255);
    hint->setAlignment(ui::Alignment::Center);
    hint->setBackStyle(ui::BackStyle::Opaque);
    hint->setBackColor(ui::colour(ui::Colour::LighterGrey));

    label(&form, "Selected &file's name:", 120, 960, ui::formFont(), ui::Colour::Black);
    label(&form, "Show files...", 2400, 960, ui::formFont(), ui::Colour::DarkBlue);
    label(&form, "NP", 3960, 960, ui::formFont(), ui::Colour::Green);
    label(&form, "X", 4440, 960, ui::formFont(), ui::Colour::Yellow);
    label(&form, "Version 8.0", 4800, 960, ui::formFont(), ui::Colour::Purple);
    label(&form, "About: MS Serif", 120, 1260, ui::font(ui::Face::MsSerif, 8.25, ui::Bold), ui::Colour::Black);
    label(&form, "Red", 2400, 1260, ui::font(ui::Face::System, 9.75, ui::Bold), ui::Colour::Red);
    label(&form, "Make Directory", 3240, 1200, ui::font(ui::Face::MsSansSerif, 18, ui::Bold), ui::Colour::Yellow);

    // The monogram over its white shadow, and the product name.
    for (const auto& [letter, x, colourName] : {std::tuple{"K", 240, ui::Colour::Blue}, {"V", 600, ui::Colour::Red}}) {
        label(&form, letter, x, 1680, ui::font(ui::Face::TimesNewRoman, 24, ui::Bold), ui::Colour::White);
        label(&form, letter, x, 1665, ui::font(ui::Face::TimesNewRoman, 24, ui::Bold), colourName);
    }
    label(&form, "Marlin", 1080, 1680, ui::font(ui::Face::TimesNewRoman, 24, ui::Bold | ui::Italic), ui::Colour::Yellow);

    // A 3-D frame with two 3-D buttons in it, one held down.
    auto* frame = new ui::SSFrame(&form);
    frame->setCaption("Set Speed");
    ui::place(frame, 3480, 1680, 2415, 1095);
    auto* ok = new ui::SSCommand("ok", frame);
    ui::place(ok, 240, 360, 855, 435);
    auto* cancel = new ui::SSCommand("cancel", frame);
    ui::place(cancel, 1320, 360, 855, 435);
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cancel, &press);
    }

    // Status panels, raised and inset, and a lighter panel with a double bevel.
    const char* captions[] = {"Page 1", "of 12 pages", "480 lines"};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new ui::SSPanel(&form);
        panel->setCaption(captions[i]);
        panel->setBevelOuter(i == 1 ? ui::Bevel::Inset : ui::Bevel::Raised);
        ui::place(panel, 120 + 1380 * i, 2880, 1215, 255);
    }
    auto* lighter = new ui::SSPanel(&form);
    lighter->setBackColor(ui::colour(ui::Colour::LighterGrey));
    lighter->setBevelWidth(2);
    lighter->setBevelInner(ui::Bevel::Inset);
    lighter->setCaption("Would you like to password protect this file?");
    lighter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::place(lighter, 120, 3240, 4200, 615);

    // A 3-D picture button with a caption, and a focused one.
    auto* open = new ui::SSCommand(&form);
    QPixmap icon(32, 32);
    icon.fill(ui::colour(ui::Colour::DarkGreen));
    open->setPicture(icon);
    open->setCaption("Open");
    ui::place(open, 4560, 3120, 1073, 855);
    auto* focused = new ui::SSCommand("&Ok", &form);
    ui::place(focused, 5760, 3240, 975, 375);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    focused->setFocus();

    const QImage image = form.grab().toImage();
    const QImage zoomed = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!zoomed.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
