#include "mci/movie_widget.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include <mutex>

#include "mci/video_target.h"

namespace mci {

// The newest picture, handed over from the streaming thread; the widget fetches it on its own
// thread.
struct MovieWidget::Slot : VideoTarget {
    std::mutex mutex;
    VideoFrame frame;
    std::uint64_t serial = 0;

    void Present(const VideoFrame& f) override {
        std::lock_guard lock(mutex);
        frame = f;
        ++serial;
    }
};

MovieWidget::MovieWidget(QWidget* parent) : QWidget(parent), slot_(std::make_shared<Slot>()) {
    handle_ = RegisterVideoTarget(slot_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fast enough for any movie's frame rate; the check is a lock and a compare.
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, &MovieWidget::TakeFrame);
    poll_.start();
}

MovieWidget::~MovieWidget() { UnregisterVideoTarget(handle_); }

void MovieWidget::TakeFrame() {
    VideoFrame frame;
    {
        std::lock_guard lock(slot_->mutex);
        if (slot_->serial == shown_) return;
        shown_ = slot_->serial;
        frame = slot_->frame;
    }
    if (!frame.pixels) return;
    const QSize before = picture_.size();
    // The pixels stay with the frame for as long as the image uses them.
    auto* keep = new std::shared_ptr<const std::vector<std::uint8_t>>(frame.pixels);
    picture_ = QImage(frame.pixels->data(), frame.width, frame.height, frame.width * 4, QImage::Format_RGB32,
                      [](void* held) { delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(held); }, keep);
    update();
    if (picture_.size() != before) emit sourceSizeChanged(picture_.size());
}

void MovieWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

void InstallDefaultMovieWindows() {
    SetDefaultWindowMaker([](const std::string& alias, int width, int height) {
        auto* window = new MovieWidget;
        window->setObjectName("MovieWindow");
        window->setWindowTitle(QString::fromStdString(alias));
        window->resize(width > 0 ? width : 320, height > 0 ? height : 240);
        window->show();
        // The window takes its picture's size when that becomes known or changes.
        QObject::connect(window, &MovieWidget::sourceSizeChanged, window, [window](QSize size) { window->resize(size); });
        // A device still open when the program ends goes after the application object: its window
        // is then left to the end of the process.
        QPointer<MovieWidget> guarded(window);
        return DefaultWindow{window->handle(), std::shared_ptr<void>(window, [guarded](void*) {
                                 if (QCoreApplication::instance() != nullptr && guarded) delete guarded.data();
                             })};
    });
}

} // namespace mci
