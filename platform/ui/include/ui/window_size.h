// Window sizes and centring.
//
// Two sizes are told apart. The design size of a window (the window inventory's sizes, and the
// size of a borderless window) is taken as its client-area size: the layout tables measure from
// the client area, and their controls only fit that way (the about box's OK button reaches 2355
// of its 2580 twips, the progress bar 1695 of 1920). A size the code sets or reads at run time, as
// the Basic Width and Height properties have it (the main window's 7060 x 4830, the player
// window's computed size, the centring formulas), is the outer size: frame, caption and menu bar
// included. The window manager draws its own frame, so outer sizes are turned into client sizes
// with the chrome of the period's VGA screen: whatever the desktop, the client area, which holds
// the layout, comes out as it did.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace ui {

enum class Border { None, FixedSingle, Sizable, FixedDouble };

// What surrounds a window's client area.
struct WindowChrome {
    Border border = Border::Sizable;
    bool caption = true;
    bool menuBar = false;
};

// The pixels the chrome takes on each side of the client area: 4 for a sizable or double frame,
// 1 for a single one, 19 for the caption bar and 19 for the menu bar.
QMargins chromeMargins(const WindowChrome& chrome);

// The client area, in pixels, of a window whose outer size is width x height twips.
QSize clientPixelsForOuter(const WindowChrome& chrome, int width, int height);

// Gives a window the design size width x height twips as its client area.
void setDesignSize(QWidget* window, int width, int height);
// Gives a window the outer size width x height twips (Width and Height set by code).
void setOuterSize(QWidget* window, const WindowChrome& chrome, int width, int height);
// The outer size of a window in twips, as Width and Height read: its client area plus the chrome.
QSize outerSize(const QWidget* window, const WindowChrome& chrome);

// The size of the screen the window is on, in twips (Screen.Width, Screen.Height).
QSize screenSize(const QWidget* window);

// Where a window of the outer size `outer` stands centred on a screen of the size `screen`, both
// in twips: left = (screen width - width) \ 2, top = (screen height - height) \ 2.
QPoint centredPosition(QSize screen, QSize outer);

// Moves the window's frame to the centred position on its screen.
void centreOnScreen(QWidget* window, const WindowChrome& chrome);

}  // namespace ui
