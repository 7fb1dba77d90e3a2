// A picture button: an image that acts as a button.
//
// A button with a pressed-look twin (an image of its own, usually hidden) shows the twin at its
// place while the left button is down and hides it again on release, before MouseUp and Click are
// raised, so the command connected to them runs with the button drawn up. A button without a twin
// draws a 3-D edge on its picture: raised at rest, sunken while pressed. Run the command from
// Click (a left release on the button or its caption label); a double-click presses it twice.
#pragma once

#include <QPointer>

#include "ui/bevel.h"
#include "ui/image.h"

namespace ui {

class PictureButton : public Image {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    // The twin takes the button's place while pressed; it is hidden now and lets the mouse through.
    void setTwin(Image* twin);
    Image* twin() const { return twin_; }

    // The edge of a button without a twin while it is up (Raised by default, or None when its
    // picture draws its own).
    void setRestingBevel(Bevel bevel);
    // The edge it shows now.
    Bevel bevel() const;

protected:
    void showPressed() override;
    void showReleased() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<Image> twin_;
    Bevel restingBevel_ = Bevel::Raised;
    bool sunken_ = false;
};

}  // namespace ui
