/*
 * Converts between a window's outer size in twips and its client area in pixels, using fixed
 * widths for border, caption and menu bar instead of asking the window system. chromeMargins is
 * the one source of those widths, so setting an outer size and reading it back agree to the pixel.
 * Centring builds on the same outer size.
 */
#include "ui/window_size.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

#include "ui/twips.h"

namespace ui {

namespace {

constexpr int kFramePixels = 4;
constexpr int kSingleBorderPixels = 1;
constexpr int kCaptionPixels = 19;
constexpr int kMenuBarPixels = 19;

}  // namespace

QMargins chromeMargins(const WindowChrome& chrome) {
    int side = 0;
    switch (chrome.border) {
    case Border::None: side = 0; break;
    case Border::FixedSingle: side = kSingleBorderPixels; break;
    case Border::Sizable:
    case Border::FixedDouble: side = kFramePixels; break;
    }
    // A sizable window with caption and menu bar gets 4 + 19 + 19 = 42 pixels on top and 4 on the
    // other sides.
    const int top = side + (chrome.caption ? kCaptionPixels : 0) + (chrome.menuBar ? kMenuBarPixels : 0);
    return {side, top, side, side};
}

QSize clientPixelsForOuter(const WindowChrome& chrome, int width, int height) {
    const QMargins m = chromeMargins(chrome);
    // The size is rounded to pixels before the margins come off, and a window smaller than its
    // chrome gets an empty client area instead of a negative one.
    return {std::max(0, toPixels(width) - m.left() - m.right()), std::max(0, toPixels(height) - m.top() - m.bottom())};
}

// Takes the size as the client area, so no margins are subtracted here.
void setDesignSize(QWidget* window, int width, int height) { window->resize(toPixels(QSize(width, height))); }

void setOuterSize(QWidget* window, const WindowChrome& chrome, int width, int height) {
    window->resize(clientPixelsForOuter(chrome, width, height));
}

QSize outerSize(const QWidget* window, const WindowChrome& chrome) {
    const QMargins m = chromeMargins(chrome);
    return {toTwips(window->width() + m.left() + m.right()), toTwips(window->height() + m.top() + m.bottom())};
}

QSize screenSize(const QWidget* window) {
    const QScreen* screen = window->screen();
    // Without a screen the result is a default QSize, which is invalid (-1 x -1) and not zero.
    if (screen == nullptr) return {};
    const QSize pixels = screen->geometry().size();
    return {toTwips(pixels.width()), toTwips(pixels.height())};
}

QPoint centredPosition(QSize screen, QSize outer) {
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

void centreOnScreen(QWidget* window, const WindowChrome& chrome) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QPoint position = centredPosition(screenSize(window), outerSize(window, chrome));
    // The centred position counts from the screen's own corner, which need not be (0, 0) when
    // there are several screens.
    window->move(screen->geometry().topLeft() + toPixels(position));
}

}  // namespace ui
