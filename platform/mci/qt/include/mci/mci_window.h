// The movie window control: a movie's picture with its play bar (a play/stop button and a track
// bar), driven through the media command strings of a session. It is used as the old window
// control was: give it a file name, send it commands ("play", "play from 0", "stop", "close"),
// read and set its position (in frames for a movie), read its length, set its speed (1000 is
// normal) and its zoom (percent of the picture's own size). It sizes itself to the zoomed picture
// and its play bar, and sizeChanged tells when the picture's size may have changed.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>

class QSlider;
class QToolButton;

namespace mci {

class MovieWidget;
class Session;

class MciWindow : public QWidget {
    Q_OBJECT
public:
    explicit MciWindow(Session& session, QWidget* parent = nullptr);
    ~MciWindow() override; // closes its device

    // Opens the file (closing the one before); "" only closes. A movie (any file but a wave or MIDI
    // file) opens as avivideo. The open's error text, or "", is lastError afterwards.
    void setFileName(const QString& file);
    QString fileName() const { return file_; }

    // Sends a command to the open file: "play", "play from 0", "stop", "close", "pause", ... (the
    // command string's verb and arguments, without the alias). Its reply or error text is returned
    // and kept as lastError when it failed. "play" at the end of the movie plays it from the start.
    QString setCommand(const QString& command);

    std::int64_t position();
    void setPosition(std::int64_t position); // a seek: the device stops there
    std::int64_t length();
    int speed() const { return speed_; }
    void setSpeed(int speed);
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    bool isOpen() const { return !alias_.empty(); }
    // The alias of its device in the session ("" when none is open).
    const std::string& alias() const { return alias_; }
    QString lastError() const { return lastError_; }
    // The picture at its zoom, and the play bar's height below it.
    QSize pictureSize() const;
    int playBarHeight() const;
    MovieWidget& picture() { return *picture_; }
    QSize sizeHint() const override;

signals:
    // The picture's size may have changed (its own size became known, or the zoom changed); the
    // argument is the picture's new width in pixels.
    void sizeChanged(int width);

private:
    std::string Send(const std::string& command, bool* failed = nullptr);
    void Relayout();
    void UpdateBar();
    void PlayOrStop();

    Session& session_;
    std::string alias_;
    QString file_;
    QString lastError_;
    int speed_ = 1000;
    int zoom_ = 100;
    QSize source_;
    MovieWidget* picture_;
    QToolButton* playButton_;
    QSlider* track_;
    QTimer barTimer_;
    bool tracking_ = false;
};

} // namespace mci
