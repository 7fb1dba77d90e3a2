// SSCommand: a 3-D push button with a caption, a picture or both (the picture above the caption).
// Up, it has a black outline and a raised bevel of the bevel width on a light grey face; down, the
// bevel gives way to a dark grey line along its top and left and the content moves down and to the
// right. It follows the pointer while the left button is held on it, raises Click on a release
// over it, and takes Space, Enter and the access key of its caption ("&Ok") from the keyboard.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include "ui/control.h"

namespace ui {

class SSCommand : public Control {
    Q_OBJECT

public:
    explicit SSCommand(QWidget* parent = nullptr);
    SSCommand(const QString& caption, QWidget* parent);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    bool outline() const { return outline_; }
    void setOutline(bool on);

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);

    // Whether the button is drawn down now.
    bool isDown() const { return down_; }

protected:
    void showPressed() override;
    void showReleased() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDown(bool down);

    QString caption_;
    QPixmap picture_;
    int bevelWidth_ = 2;
    bool outline_ = true;
    QColor foreColor_;
    bool down_ = false;
    bool spaceDown_ = false;
    int shortcutId_ = 0;
};

}  // namespace ui
