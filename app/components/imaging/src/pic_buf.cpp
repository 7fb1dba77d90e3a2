/*
 * Shows a picture in a scrolling view that can zoom, stretch, size itself to the picture, print,
 * and exchange images with the clipboard; a small second widget loads a few older formats by
 * extension. Setters store their state and end in relayout(), which sizes the widget, clamps the
 * offset, copies it to the scroll bars and asks for a repaint. The offset is kept in picture
 * pixels while the scroll bars count zoomed pixels, so the two are converted through zoom() in
 * both directions. Mouse events leave as signals carrying button and shift bits.
 */
#include "imaging/pic_buf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "dos/current_dir.h"
#include "imaging/kit_error.h"
#include "imaging/picture_files.h"

namespace kvml {
namespace {

// The bits add up, so left and right held together give 3.
int buttonOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}
int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

// With mouse tracking off, moves arrive only while a button is held down.
PicBuf::PicBuf(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Zoom and offset carry over to the new picture; relayout() then pulls the offset back inside if
// the new one is smaller.
void PicBuf::setPicture(imaging::Picture picture) {
    picture_ = std::move(picture);
    relayout();
}

// For a picture altered in place: its size may have changed, so the layout is worked out again as
// well as the view repainted.
void PicBuf::pictureChanged() { relayout(); }

void PicBuf::setAutoSize(bool on) {
    autoSize_ = on;
    relayout();
}

// Stretching resets the offset to 0 in clampOffsets(), so switching it off again shows the picture
// from its top left corner.
void PicBuf::setStretch(bool on) {
    stretch_ = on;
    relayout();
}

// Mode 0 shows no bars, 1 the horizontal one, 2 the vertical one, and other values both, each only
// when there is something to scroll.
void PicBuf::setScrollBars(int mode) {
    scrollBars_ = mode;
    const Qt::ScrollBarPolicy policy = mode == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(mode == 0 || mode == 2 ? Qt::ScrollBarAlwaysOff : policy);
    setVerticalScrollBarPolicy(mode == 0 || mode == 1 ? Qt::ScrollBarAlwaysOff : policy);
    relayout();
}

// The checks come before the fields are set, so a refused ratio leaves the old zoom standing. The
// 1e-9 lets 1/10 and 10/1 through despite rounding.
void PicBuf::setZoom(int numerator, int denominator) {
    if (numerator < 1 || denominator < 1) throw imaging::KitError(imaging::kitRatioRefused);
    const double ratio = static_cast<double>(numerator) / denominator;
    if (ratio < 0.1 - 1e-9 || ratio > 10.0 + 1e-9) throw imaging::KitError(imaging::kitRatioRefused);
    // A side must keep at least one pixel: 5 pixels at 1/10 come to 0 and are refused. A picture
    // set later is not checked against the zoom, which is why relayout() has its own minimum of 1.
    if (!picture_.isNull() &&
        (static_cast<long long>(picture_.width()) * numerator / denominator < 1 ||
         static_cast<long long>(picture_.height()) * numerator / denominator < 1))
        throw imaging::KitError(imaging::kitRatioRefused);
    zoomNum_ = numerator;
    zoomDen_ = denominator;
    relayout();
}

// Multiplies in 64 bits before dividing, then drops the fraction: 101 pixels at 1/2 make 50.
int PicBuf::zoomedWidth() const { return static_cast<int>(static_cast<long long>(picture_.width()) * zoomNum_ / zoomDen_); }
int PicBuf::zoomedHeight() const { return static_cast<int>(static_cast<long long>(picture_.height()) * zoomNum_ / zoomDen_); }

// Takes picture pixels. The first clamp only makes the values fit an int; clampOffsets() then
// finds the real limits and must run before the scroll bars are set from the result.
void PicBuf::reposition(long long x, long long y) {
    offsetX_ = static_cast<int>(std::clamp<long long>(x, INT_MIN / 2, INT_MAX / 2));
    offsetY_ = static_cast<int>(std::clamp<long long>(y, INT_MIN / 2, INT_MAX / 2));
    clampOffsets();
    syncScrollBars();
    viewport()->update();
}

// The largest offset is the zoomed overhang turned back into picture pixels: 1000 pixels at zoom 2
// in a view of 500 give (2000 - 500) / 2 = 750. A picture smaller than the view gets 0.
void PicBuf::clampOffsets() {
    if (picture_.isNull() || stretch_) {
        offsetX_ = offsetY_ = 0;
        return;
    }
    const double r = zoom();
    const int maxX = std::max(0, static_cast<int>(std::floor((zoomedWidth() - viewport()->width()) / r)));
    const int maxY = std::max(0, static_cast<int>(std::floor((zoomedHeight() - viewport()->height()) / r)));
    offsetX_ = std::clamp(offsetX_, 0, maxX);
    offsetY_ = std::clamp(offsetY_, 0, maxY);
}

// Setting a bar's range or value calls scrollContentsBy(), which would overwrite the offset with a
// rounded one: at zoom 1/2 offset 7 gives bar value 4, which reads back as 8. syncing_ blocks that
// way back.
void PicBuf::syncScrollBars() {
    syncing_ = true;
    const bool scrolls = !stretch_ && !picture_.isNull();
    const int hRange = scrolls ? std::max(0, zoomedWidth() - viewport()->width()) : 0;
    const int vRange = scrolls ? std::max(0, zoomedHeight() - viewport()->height()) : 0;
    horizontalScrollBar()->setRange(0, hRange);
    verticalScrollBar()->setRange(0, vRange);
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(offsetX_ * zoom())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(offsetY_ * zoom())));
    syncing_ = false;
}

// A resize brings its own resizeEvent(), but none comes when the size already fits, so the offset
// and bars are brought up to date here too.
void PicBuf::relayout() {
    if (autoSize_ && !picture_.isNull()) {
        const QSize wanted(std::max(1, zoomedWidth()), std::max(1, zoomedHeight()));
        if (size() != wanted) resize(wanted);
    }
    clampOffsets();
    syncScrollBars();
    viewport()->update();
}

// The user moved a bar: its value is in zoomed pixels and is divided back into picture pixels,
// rounding down.
void PicBuf::scrollContentsBy(int, int) {
    if (syncing_) return;
    const double r = zoom();
    offsetX_ = static_cast<int>(std::floor(horizontalScrollBar()->value() / r));
    offsetY_ = static_cast<int>(std::floor(verticalScrollBar()->value() / r));
    clampOffsets();
    viewport()->update();
}

// The scroll limits depend on the viewport's size, so they are worked out anew after the base
// class has handled the event.
void PicBuf::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    clampOffsets();
    syncScrollBars();
}

QSize PicBuf::sizeHint() const {
    if (picture_.isNull()) return {100, 100};
    return {zoomedWidth(), zoomedHeight()};
}

void PicBuf::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, QColor(0xc0, 0xc0, 0xc0));
    if (!picture_.isNull()) {
        // A picture shown smaller than it is gets filtered; enlarged, its pixels stay sharp.
        if (stretch_) {
            // Shrinking in either direction is enough to turn the filter on.
            p.setRenderHint(QPainter::SmoothPixmapTransform,
                            area.width() < picture_.width() || area.height() < picture_.height());
            p.drawImage(area, picture_.image);
        } else {
            p.setRenderHint(QPainter::SmoothPixmapTransform, zoomNum_ < zoomDen_);
            // Only the part of the picture that lies in the view is scaled and drawn, so a
            // picture far larger than the screen costs no more than the screen.
            const double r = zoom();
            // shown is the whole zoomed picture in view coordinates, and source maps its visible
            // part back to picture pixels. At zoom 2 with offset 100, a 1000-pixel picture starts
            // at -200; a view of 300 then draws 150 source pixels from 100 on.
            const QRectF shown = QRectF(0, 0, zoomedWidth(), zoomedHeight()).translated(-offsetX_ * r, -offsetY_ * r);
            const QRectF visible = shown.intersected(QRectF(area));
            if (!visible.isEmpty()) {
                const QRectF source((visible.left() - shown.left()) / r, (visible.top() - shown.top()) / r,
                                    visible.width() / r, visible.height() / r);
                p.drawImage(visible, picture_.image, source);
            }
        }
    }
    if (!focusRects_.isEmpty()) {
        // White combined by XOR inverts what lies beneath, so the dots show on light and dark
        // alike. A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence
        // the -1.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QRect& r : focusRects_) p.drawRect(r.normalized().adjusted(0, 0, -1, -1));
    }
}

// Works as a toggle: a second call with an equal rectangle takes it away again.
void PicBuf::drawFocusRect(const QRect& rect) {
    if (const qsizetype i = focusRects_.indexOf(rect); i >= 0) focusRects_.removeAt(i);
    else focusRects_.append(rect);
    viewport()->update();
}

// Maps a view point to picture pixels without limiting it to the picture. Rounding down keeps a
// point just left of an unscrolled picture outside: -1 at zoom 2 gives -1, where truncation would
// give 0.
QPoint PicBuf::toPicture(QPoint point) const {
    if (picture_.isNull()) return point;
    if (stretch_) {
        const double sx = static_cast<double>(picture_.width()) / std::max(1, viewport()->width());
        const double sy = static_cast<double>(picture_.height()) / std::max(1, viewport()->height());
        return {static_cast<int>(point.x() * sx), static_cast<int>(point.y() * sy)};
    }
    const double r = zoom();
    return {static_cast<int>(std::floor(point.x() / r)) + offsetX_, static_cast<int>(std::floor(point.y() / r)) + offsetY_};
}

// Without a valid print rectangle the picture goes to the origin at one painter unit a pixel. The
// caller's painter settings are put back afterwards.
void PicBuf::setHdc(QPainter& printer) {
    if (picture_.isNull()) throw imaging::KitError(imaging::kitNoPicture);
    const QRect into = printRect_.isValid() ? printRect_ : QRect(QPoint(0, 0), picture_.image.size());
    printer.save();
    printer.setRenderHint(QPainter::SmoothPixmapTransform, true);
    printer.drawImage(into, picture_.image);
    printer.restore();
}

// The checks throw before setPicture(), so the old picture survives a failed paste.
void PicBuf::paste() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) throw imaging::KitError(imaging::kitNoClipboardPicture);
    if (static_cast<long long>(image.width()) * image.height() > imaging::maxPicturePixels) throw imaging::KitError(imaging::kitTooBig);
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Converting straight to RGB32 would bring out the colours hidden under transparent pixels, so
    // these are laid on white instead. The temporary painter ends with its statement, before the
    // image is handed on.
    if (image.hasAlphaChannel()) {
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, image);
        pixels = onWhite;
    }
    // A clipboard image of up to 8 bits keeps its depth; deeper ones count as 24.
    setPicture({std::move(pixels), image.depth() <= 8 ? image.depth() : 24});
}

void PicBuf::copy() const {
    if (picture_.isNull()) throw imaging::KitError(imaging::kitNoPicture);
    QGuiApplication::clipboard()->setImage(picture_.image);
}

// The selection is in picture pixels and may be drawn backwards or reach past the edge; only the
// part inside is copied, and an empty one is refused.
void PicBuf::copySelection() const {
    if (picture_.isNull()) throw imaging::KitError(imaging::kitNoPicture);
    const QRect part = selection_.normalized().intersected(picture_.image.rect());
    if (part.isEmpty()) throw imaging::KitError(imaging::kitBadArgument);
    QGuiApplication::clipboard()->setImage(picture_.image.copy(part));
}

// Press and release report the one button that changed, in view coordinates; toPicture() turns
// those into picture pixels.
void PicBuf::mousePressEvent(QMouseEvent* e) {
    emit mouseDown(buttonOf(e->button()), shiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
// A move changes no button, so the set of those held is reported.
void PicBuf::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(buttonOf(e->buttons()), shiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
void PicBuf::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(buttonOf(e->button()), shiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
// Qt delivers the second press of a double click here instead of to mousePressEvent(), so no
// mouseDown goes out for it, though its release still sends mouseUp.
void PicBuf::mouseDoubleClickEvent(QMouseEvent*) { emit closeRequested(); }

GVBOXVBX::GVBOXVBX(QWidget* parent) : QWidget(parent) {}

// Formats outside this list are refused before the file is read, even those readPictureFile()
// could take. The view returned points into the static format table, so it outlives the temporary
// extension string. picture_ changes only once reading has succeeded.
void GVBOXVBX::load() {
    const std::filesystem::path host = dos::locate(fileName_.toStdString()).host;
    const std::string_view format = imaging::formatOfExtension([&] {
        std::string ext = host.extension().string();
        return ext.empty() ? std::string() : ext.substr(1);
    }());
    if (format != "cut" && format != "img" && format != "lbm" && format != "iff" && format != "mac" && format != "msp" && format != "pic")
        throw imaging::KitError(imaging::kitUnknownFormat);
    picture_ = imaging::readPictureFile(host);
}

}  // namespace kvml
