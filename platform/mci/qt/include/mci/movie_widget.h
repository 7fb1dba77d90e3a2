// A widget that shows a movie's pictures: it registers itself as a video target, and the command
// "window ALIAS handle " + handle() sends the movie there. The picture is drawn scaled to the
// widget; sourceSizeChanged tells when the movie's own picture size becomes known or changes.
#pragma once

#include <QImage>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace mci {

class MovieWidget : public QWidget {
    Q_OBJECT
public:
    explicit MovieWidget(QWidget* parent = nullptr);
    ~MovieWidget() override;

    // The handle for "window ALIAS handle H".
    std::int64_t handle() const { return handle_; }
    // The picture shown last (null before the first) and its own size.
    const QImage& picture() const { return picture_; }
    QSize sourceSize() const { return picture_.size(); }

signals:
    void sourceSizeChanged(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeFrame();

    struct Slot;
    std::shared_ptr<Slot> slot_;
    std::int64_t handle_ = 0;
    QImage picture_;
    std::uint64_t shown_ = 0;
    QTimer poll_;
};

// Gives every movie opened without a window a top-level movie window of its own, titled with its
// alias and sized to its picture, as the old interface did; it closes with the device. Call once
// the application object exists.
void InstallDefaultMovieWindows();

} // namespace mci
