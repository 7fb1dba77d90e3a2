// An image as Basic has it: a picture, drawn at its own size (the control then takes the picture's
// size) or, with stretch, scaled to the control's size. Where the picture is transparent, or where
// there is none, what lies behind the control shows through.
#pragma once

#include <QPixmap>

#include "ui/control.h"

namespace ui {

class Image : public Control {
    Q_OBJECT

public:
    explicit Image(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    bool stretch() const { return stretch_; }
    void setStretch(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
};

}  // namespace ui
