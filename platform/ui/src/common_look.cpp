/*
 * Builds one grey palette and gives it, with the form font, either to a single window or to the
 * whole application. Both routes take their colours from the same function, so they agree.
 */
#include "ui/common_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/look.h"

namespace ui {

QPalette lookPalette() {
    const QColor black = colour(Colour::Black);
    const QColor white = colour(Colour::White);
    const QColor lightGrey = colour(Colour::LightGrey);
    const QColor darkGrey = colour(Colour::DarkGrey);
    // The order is window text, button, light, dark, mid, text, bright text, base, window.
    QPalette palette(black, lightGrey, white, darkGrey, darkGrey, black, white, white, lightGrey);
    palette.setColor(QPalette::Midlight, colour(Colour::LighterGrey));
    palette.setColor(QPalette::Shadow, black);
    palette.setColor(QPalette::Highlight, colour(Colour::DarkBlue));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, black);
    // Only the disabled group turns grey here; the active and inactive groups keep their black
    // text.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, darkGrey);
    return palette;
}

void applyLook(QWidget* window) {
    window->setPalette(lookPalette());
    window->setFont(formFont());
    window->setBackgroundRole(QPalette::Window);
    // Without this a child widget would not paint its own background.
    window->setAutoFillBackground(true);
}

void applyApplicationLook() {
    // The current style stays when the factory returns null; otherwise the application takes
    // ownership of the new one.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
    QApplication::setPalette(lookPalette());
    QApplication::setFont(formFont());
}

}  // namespace ui
