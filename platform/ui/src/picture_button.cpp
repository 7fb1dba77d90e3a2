/*
 * An image that acts as a button and shows its pressed state in one of two ways. With a twin, a
 * second image is laid over it while pressed; without one, the bevel turns from its resting form
 * to inset.
 */
#include "ui/picture_button.h"

#include <QPainter>

namespace ui {

PictureButton::PictureButton(QWidget* parent) : Image(parent) { setDoubleClickIsPress(true); }

void PictureButton::setTwin(Image* twin) {
    twin_ = twin;
    if (twin_ == nullptr) return;
    twin_->hide();
    // The twin covers the button while it is pressed, and must not take the mouse release meant
    // for it.
    twin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    update();
}

void PictureButton::setRestingBevel(Bevel bevel) {
    restingBevel_ = bevel;
    update();
}

Bevel PictureButton::bevel() const {
    if (twin_ != nullptr) return Bevel::None;
    return sunken_ ? Bevel::Inset : restingBevel_;
}

void PictureButton::showPressed() {
    if (twin_ != nullptr) {
        QWidget* twinParent = twin_->parentWidget();
        QWidget* ownParent = parentWidget();
        // Widget positions are relative to the parent, so with different parents the position is
        // mapped through the screen.
        if (twinParent != nullptr && ownParent != nullptr && twinParent != ownParent) {
            twin_->move(twinParent->mapFromGlobal(ownParent->mapToGlobal(pos())));
        } else {
            twin_->move(pos());
        }
        twin_->raise();
        twin_->show();
        // Painted at once, because a press handler may keep the event loop busy.
        twin_->repaint();
        return;
    }
    sunken_ = true;
    repaint();
}

void PictureButton::showReleased() {
    if (twin_ != nullptr) twin_->hide();
    sunken_ = false;
    repaint();
}

void PictureButton::paintEvent(QPaintEvent* event) {
    Image::paintEvent(event);
    const Bevel edge = bevel();
    if (edge == Bevel::None) return;
    QPainter painter(this);
    drawBevel(painter, rect(), edge, 1);
}

}  // namespace ui
