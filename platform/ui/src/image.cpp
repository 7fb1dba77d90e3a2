/*
 * Shows a pixmap, either stretched over the whole widget or at its own size from the top left
 * corner, in which case the widget resizes itself to the picture.
 */
#include "ui/image.h"

#include <QPainter>

namespace ui {

Image::Image(QWidget* parent) : Control(parent) {}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    fitToPicture();
    update();
}

void Image::setStretch(bool on) {
    stretch_ = on;
    fitToPicture();
    update();
}

// Counts in device-independent pixels: 64 pixels at ratio 2 give 32.
QSize Image::sizeHint() const { return picture_.isNull() ? size() : picture_.deviceIndependentSize().toSize(); }

void Image::fitToPicture() {
    if (!stretch_ && !picture_.isNull()) resize(sizeHint());
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (stretch_) {
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.drawPixmap(0, 0, picture_);
    }
}

}  // namespace ui
