// The picture buffer control PicBuf: holds one picture, shows it zoomed, stretched or scrolled,
// and hands it to the ik* functions (ik.h), the clipboard and the printer.
#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QRect>
#include <QString>

#include "imaging/picture.h"

class QPainter;

namespace kvml {

class PicBuf : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PicBuf(QWidget* parent = nullptr);

    // The file name for ikLoad and ikStore: a DOS path, relative ones taken against the current
    // drive and directory.
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // The picture: its size in pixels, bits per pixel and colour count (2 to the bits). All 0
    // while the buffer is empty.
    int pictureWidth() const { return picture_.width(); }
    int pictureHeight() const { return picture_.height(); }
    int bitsPerPixel() const { return picture_.isNull() ? 0 : picture_.bitsPerPixel; }
    long long colors() const { return picture_.isNull() ? 0 : imaging::colourCount(picture_.bitsPerPixel); }
    const imaging::Picture& picture() const { return picture_; }
    // Takes a picture (from GVBOXVBX, a paste, an operation); the view goes back inside it.
    void setPicture(imaging::Picture picture);
    imaging::Picture& pictureForChange() { return picture_; }
    // Shows the changes made through pictureForChange.
    void pictureChanged();

    // Auto-size: the control takes the size of the shown (zoomed) picture.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // Stretch: the picture fills the control, whatever its zoom.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    // Scroll-bar mode: 0 none, 3 both (shown when the picture is larger than the control).
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int mode);

    // The zoom ratio numerator / denominator (10 and 10 show the picture 1 : 1). A ratio below
    // 1/10 or above 10, or one that makes the shown picture smaller than a pixel, is refused
    // with kitRatioRefused and the ratio stays as it was.
    int zoomNumerator() const { return zoomNum_; }
    int zoomDenominator() const { return zoomDen_; }
    void setZoom(int numerator, int denominator);
    double zoom() const { return static_cast<double>(zoomNum_) / zoomDen_; }
    // The shown picture's size in screen pixels: the picture's size times the ratio, truncated.
    int zoomedWidth() const;
    int zoomedHeight() const;

    // The view's offset into the picture, in picture pixels (ikrepos); kept inside the picture.
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }
    void reposition(long long x, long long y);

    int jpegQuality() const { return jpegQuality_; }
    void setJpegQuality(int quality) { jpegQuality_ = quality; }

    // Selection and target rectangles in picture pixels (left, top, width, height), and the
    // paste mode that ikassign's paste uses.
    QRect selection() const { return selection_; }
    void setSelection(const QRect& r) { selection_ = r; }
    QRect target() const { return target_; }
    void setTarget(const QRect& r) { target_ = r; }
    int pasteMode() const { return pasteMode_; }
    void setPasteMode(int mode) { pasteMode_ = mode; }

    // The print rectangle in printer pixels; handing over the printer's painter (its device
    // context) prints the picture into it.
    QRect printRect() const { return printRect_; }
    void setPrintRect(const QRect& r) { printRect_ = r; }
    void setHdc(QPainter& printer);

    // The clipboard: paste takes its picture (kitNoClipboardPicture when it holds none), copy
    // puts the picture or the selection on it.
    void paste();
    void copy() const;
    void copySelection() const;

    // A point of the control (screen pixels) in picture pixels.
    QPoint toPicture(QPoint point) const;

    // A focus rectangle drawn over the picture in the control's pixels; drawing the same one
    // again takes it away, as an inverting rectangle does.
    void drawFocusRect(const QRect& rect);
    QList<QRect> focusRects() const { return focusRects_; }

    QSize sizeHint() const override;

signals:
    // Button (1 left, 2 right, 4 middle), shift state (1 shift, 2 ctrl, 4 alt), and the point in
    // the control's pixels.
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    // The control asks to be closed (a double click).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void relayout();
    void clampOffsets();
    void syncScrollBars();

    QString fileName_;
    imaging::Picture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    int scrollBars_ = 0;
    int zoomNum_ = 10;
    int zoomDen_ = 10;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int jpegQuality_ = 75;
    QRect selection_;
    QRect target_;
    int pasteMode_ = 0;
    QRect printRect_;
    QList<QRect> focusRects_;
    bool syncing_ = false;
};

// The second picture control: reads the old paint formats (cut, img, lbm, mac, msp, pic) from
// its file name; the picture is then handed to a PicBuf (PicBuf::setPicture).
class GVBOXVBX : public QWidget {
    Q_OBJECT

public:
    explicit GVBOXVBX(QWidget* parent = nullptr);

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    // Loads the file named by the file name. 53 when it is missing, kitUnknownFormat for other
    // formats, kitUnreadable for a damaged file.
    void load();
    const imaging::Picture& picture() const { return picture_; }

private:
    QString fileName_;
    imaging::Picture picture_;
};

}  // namespace kvml
