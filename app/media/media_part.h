// The media's part of the main window: sounds and movies opened from the browser play through the
// media control interface (media_state.h), the status line pauses, resumes and stops them and
// shows the play status each second, and movies open in the player window Form1. It also opens
// and makes the single-file archives, and offers both to the archive tools (media_player.h).
#pragma once

#include <memory>
#include <string>

#include "frame/frame_part.h"
#include "frame/media_player.h"

namespace kvml {

class Forms;
struct OpenRequest;

namespace media {
class MediaState;
class UnpackedPrograms;
}

class MediaPart : public FramePart, public MediaPlayer {
public:
    explicit MediaPart(MainFrame& frame);
    ~MediaPart() override;

    // "Form1": the player window inside the picture viewer's frame.
    static void addWindows(Forms& forms);

    void load() override;

    // MediaPlayer
    void playFromArchivePage(const std::string& file, PageLabels labels) override;
    void makeSingleFile() override;

    // The sound or movie the main window tracks (for the status line and its timer).
    media::MediaState& state() { return *state_; }

    // The status line's click and double-click, and the timer's step.
    void statusLineClick();
    void statusLineDoubleClick();
    void timerTick();

private:
    void openSound(const OpenRequest& request, const char* type);
    void openMovie(const OpenRequest& request);
    void openSingleFileArchive(const OpenRequest& request);
    void unpackForReader(const OpenRequest& request);
    void showLength(const QString& text);
    void ended();
    // The archive page's "Files" caption and path label: as the page gave them with its first
    // play, else found by their names.
    PageLabels archivePage();
    // "Files" and "" again on the archive page when play ends.
    void resetArchivePage();
    void musicAndMoviesHelp();
    void aboutAudioVideo();
    void playCd();

    std::unique_ptr<media::MediaState> state_;
    std::unique_ptr<media::UnpackedPrograms> programs_;
    PageLabels pageLabels_;
};

}  // namespace kvml
