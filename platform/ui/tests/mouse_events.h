// Real mouse events sent to widgets, as the window system would deliver them.
#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace ui::test {

void press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton);
// A press and a release at the same place.
void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);

}  // namespace ui::test
