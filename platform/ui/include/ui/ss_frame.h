// SSFrame: a 3-D frame that groups controls: an etched rectangle (a dark grey line with a white
// one beside it; inset or raised) with the caption set into its top edge. The controls it holds
// are its children, placed in twips from its top-left corner.
#pragma once

#include <QColor>
#include <QString>

#include "ui/control.h"

namespace ui {

class SSFrame : public Control {
    Q_OBJECT

public:
    enum class Shadow { Inset, Raised };

    explicit SSFrame(QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    Shadow shadowStyle() const { return shadow_; }
    void setShadowStyle(Shadow shadow);

    // Left, right or centre, for the caption in the top edge.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);

    // Where the etched rectangle runs (its outer edge) and where the caption stands.
    QRect edgeRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Shadow shadow_ = Shadow::Inset;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor foreColor_;
    QColor backColor_;
};

}  // namespace ui
