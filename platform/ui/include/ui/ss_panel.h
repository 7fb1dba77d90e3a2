// SSPanel: a 3-D panel. From the outside in: the outer bevel, a gap of the border width in the
// back colour, the inner bevel; the caption is drawn inside, aligned as set, in the panel's font
// and fore colour.
#pragma once

#include <QColor>
#include <QString>

#include "ui/bevel.h"
#include "ui/control.h"

namespace ui {

class SSPanel : public Control {
    Q_OBJECT

public:
    explicit SSPanel(QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    Bevel bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return bevelInner_; }
    void setBevelInner(Bevel bevel);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);

    // The area inside the bevels, where the caption goes.
    QRect innerRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Bevel bevelOuter_ = Bevel::Raised;
    Bevel bevelInner_ = Bevel::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 3;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    QColor foreColor_;
    QColor backColor_;
};

}  // namespace ui
