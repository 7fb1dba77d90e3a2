/*
 * Drives one media device with text commands to a session and shows it as a picture, a play button
 * and a slider. setFileName closes the device before, opens the new file under a fresh alias and
 * fits the window to its picture; a non-empty alias_ is what marks the window as open. Send keeps
 * the text of a failure in lastError_. While a file is open a 100 ms timer runs UpdateBar, so the
 * bar follows the device. Relayout works out the geometry from source_ and zoom_, so it must run
 * after either changes.
 */
#include "mci/mci_window.h"

#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "mci/errors.h"
#include "mci/movie_widget.h"
#include "mci/session.h"

namespace mci {

namespace {

// Shared by the windows of the process and raised on failed opens too, so two windows in one
// session do not ask for the same alias.
int nextWindow = 1;

// Send hands back error text in place of a reply, so anything but plain digits counts as 0: "1250"
// gives 1250, "" and "-5" give 0.
std::int64_t NumberOf(const std::string& reply) {
    if (reply.empty() || reply.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(reply);
}

} // namespace

MciWindow::MciWindow(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), picture_(new MovieWidget(this)), playButton_(new QToolButton(this)), track_(new QSlider(Qt::Horizontal, this)) {
    playButton_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    playButton_->setAutoRaise(true);
    playButton_->setToolTip(tr("Play"));
    connect(playButton_, &QToolButton::clicked, this, &MciWindow::PlayOrStop);
    track_->setRange(0, 0);
    connect(track_, &QSlider::sliderPressed, this, [this] { tracking_ = true; });
    connect(track_, &QSlider::sliderReleased, this, [this] {
        // Cleared before the seek, because setPosition ends in UpdateBar, which leaves the slider
        // alone while tracking_ is set.
        tracking_ = false;
        setPosition(track_->value());
    });
    connect(picture_, &MovieWidget::sourceSizeChanged, this, [this](QSize size) {
        source_ = size;
        Relayout();
        emit sizeChanged(pictureSize().width());
    });
    barTimer_.setInterval(100);
    connect(&barTimer_, &QTimer::timeout, this, &MciWindow::UpdateBar);
    Relayout();
}

MciWindow::~MciWindow() {
    if (isOpen()) Send("close " + alias_);
}

// Returns the error text where the reply would be, so a caller that looks for a word such as
// "playing" simply finds no match. A success leaves lastError_ as it was.
std::string MciWindow::Send(const std::string& command, bool* failed) {
    std::string reply;
    const unsigned error = session_.SendString(command, reply);
    if (failed != nullptr) *failed = error != kNoError;
    if (error != kNoError) {
        lastError_ = QString::fromStdString(ErrorText(error));
        return ErrorText(error);
    }
    return reply;
}

void MciWindow::setFileName(const QString& file) {
    if (isOpen()) Send("close " + alias_);
    alias_.clear();
    file_ = file;
    // Cleared after the close above, so that a failed close is not taken for the error of the open
    // that follows.
    lastError_.clear();
    source_ = QSize();
    barTimer_.stop();
    track_->setRange(0, 0);
    // Until the new file's picture is known, nothing of the one before shows.
    Relayout();
    UpdateBar();
    if (file.isEmpty()) return;
    const QString lower = file.toLower();
    // The name's ending alone decides, whatever its case: "SONG.MID" opens as a sequencer.
    const char* type = lower.endsWith(".wav") ? "waveaudio" : (lower.endsWith(".mid") || lower.endsWith(".rmi")) ? "sequencer" : "avivideo";
    const std::string alias = "mciwindow" + std::to_string(nextWindow++);
    bool failed = false;
    // A quoted name runs to the next quote, so a name that holds one goes as it is: the open
    // reads a name up to its keywords.
    const std::string name = file.toStdString();
    const std::string element = name.find('"') == std::string::npos ? "\"" + name + "\"" : name;
    Send("open " + element + " type " + type + " alias " + alias, &failed);
    // alias_ is still empty here, so after a failed open isOpen() is false while fileName() keeps
    // the name that was tried.
    if (failed) return;
    alias_ = alias;
    if (std::string(type) == "avivideo") {
        Send("window " + alias_ + " handle " + std::to_string(picture_->handle()));
        if (speed_ != 1000) Send("set " + alias_ + " speed " + std::to_string(speed_));
        // The picture's own size is known once the movie stands ready.
        const std::string where = Send("where " + alias_ + " source");
        int x = 0, y = 0, w = 0, h = 0;
        // A reply such as "0 0 320 240" gives the size now. Otherwise source_ stays invalid until
        // the first picture arrives through sourceSizeChanged.
        if (std::sscanf(where.c_str(), "%d %d %d %d", &x, &y, &w, &h) == 4 && w > 0 && h > 0) {
            source_ = QSize(w, h);
            Relayout();
            emit sizeChanged(pictureSize().width());
        }
    }
    track_->setRange(0, static_cast<int>(std::min<std::int64_t>(length(), INT32_MAX)));
    barTimer_.start();
    UpdateBar();
}

QString MciWindow::setCommand(const QString& command) {
    if (!isOpen()) {
        lastError_ = QString::fromStdString(ErrorText(kInvalidDeviceName));
        return lastError_;
    }
    const std::string text = command.trimmed().toStdString();
    const auto blank = text.find(' ');
    const std::string verb = text.substr(0, blank);
    // The rest keeps its leading blank, so "play from 0" becomes "play", the alias and " from 0"
    // without further joining.
    const std::string rest = blank == std::string::npos ? "" : text.substr(blank);
    if (verb == "close") {
        Send("close " + alias_);
        alias_.clear();
        barTimer_.stop();
        UpdateBar();
        return {};
    }
    // Like the old control, a play at the end of the movie plays it again from the start.
    if (verb == "play" && rest.empty() && Send("status " + alias_ + " mode") == "stopped" && length() > 0 && position() >= length()) {
        const QString reply = QString::fromStdString(Send("play " + alias_ + " from 0"));
        UpdateBar();
        return reply;
    }
    const QString reply = QString::fromStdString(Send(verb + " " + alias_ + rest));
    UpdateBar();
    return reply;
}

std::int64_t MciWindow::position() { return isOpen() ? NumberOf(Send("status " + alias_ + " position")) : 0; }

void MciWindow::setPosition(std::int64_t position) {
    if (!isOpen()) return;
    const std::int64_t last = length();
    // With a length of 300, a request for 500 seeks to 300; with an unknown length it seeks to 0.
    Send("seek " + alias_ + " to " + std::to_string(std::clamp<std::int64_t>(position, 0, last)));
    UpdateBar();
}

std::int64_t MciWindow::length() { return isOpen() ? NumberOf(Send("status " + alias_ + " length")) : 0; }

// The speed is kept while nothing is open, and setFileName sends it to the next movie.
void MciWindow::setSpeed(int speed) {
    speed_ = speed;
    if (isOpen()) Send("set " + alias_ + " speed " + std::to_string(speed));
}

void MciWindow::setZoom(int percent) {
    if (percent <= 0) return;
    zoom_ = percent;
    Relayout();
    emit sizeChanged(pictureSize().width());
}

QSize MciWindow::pictureSize() const {
    if (!source_.isValid()) return QSize(0, 0);
    // Whole pixels, rounded down: a picture 321 wide at 50 percent is 160 wide.
    return QSize(source_.width() * zoom_ / 100, source_.height() * zoom_ / 100);
}

int MciWindow::playBarHeight() const { return std::max(playButton_->sizeHint().height(), track_->sizeHint().height()); }

QSize MciWindow::sizeHint() const {
    const QSize picture = pictureSize();
    const int barWidth = playButton_->sizeHint().width() + 120;
    return QSize(std::max(picture.width(), barWidth), picture.height() + playBarHeight());
}

void MciWindow::Relayout() {
    const QSize picture = pictureSize();
    const int bar = playBarHeight();
    // A layout that holds the window gives it its new size only when told the hint changed.
    updateGeometry();
    // Must come before the slider is placed, whose width is taken from the window's own.
    resize(sizeHint());
    picture_->setGeometry(0, 0, picture.width(), picture.height());
    picture_->setVisible(!picture.isEmpty());
    const int button = playButton_->sizeHint().width();
    playButton_->setGeometry(0, picture.height(), button, bar);
    track_->setGeometry(button, picture.height(), width() - button, bar);
}

// With no device open the position reads as 0, so the slider goes back to its start and the button
// is disabled.
void MciWindow::UpdateBar() {
    const bool playing = isOpen() && Send("status " + alias_ + " mode") == "playing";
    playButton_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    playButton_->setToolTip(playing ? tr("Stop") : tr("Play"));
    playButton_->setEnabled(isOpen());
    if (!tracking_) track_->setValue(static_cast<int>(std::min<std::int64_t>(position(), INT32_MAX)));
}

void MciWindow::PlayOrStop() {
    if (!isOpen()) return;
    // Goes through setCommand rather than Send, to get the restart at the end of a movie and a
    // fresh bar.
    if (Send("status " + alias_ + " mode") == "playing") setCommand("stop");
    else setCommand("play");
}

} // namespace mci
