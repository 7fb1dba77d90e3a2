// A label as Basic has it: a caption drawn in the control's font and fore colour, on its back colour
// or on whatever lies behind it, with auto-size, alignment, and Click and DblClick.
//
// Line breaks: CR LF, LF CR, and a lone CR or LF each end a line. An "&" marks the next letter as
// the access key and is not drawn ("&&" draws one "&"). Without auto-size, lines that do not fit
// the width wrap at word boundaries and what does not fit the height is cut off. With auto-size
// the label keeps its left and top and takes the size of its caption: the width of its longest
// line, or, with word wrap, its own width and the height the wrapped caption needs.
#pragma once

#include <QColor>
#include <QString>

#include "ui/control.h"

namespace ui {

enum class Alignment { Left, Right, Center };
enum class BackStyle { Transparent, Opaque };

class Label : public Control {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QString& caption, QWidget* parent);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle style);

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textFlags() const;
    QString displayText() const;  // the caption with its line breaks made "\n"
    void fitToCaption();

    QString caption_;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    Alignment alignment_ = Alignment::Left;
    BackStyle backStyle_ = BackStyle::Opaque;
    QColor foreColor_;
    QColor backColor_;
};

}  // namespace ui
