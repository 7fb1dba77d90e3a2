// What the media's part offers the archive tools: playing a file from the archive directory page,
// and making a single-file archive ("x-file") from the selected file.
#pragma once

#include <functional>
#include <string>

#include <QString>

namespace kvml {

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // The archive page's labels that the play shows on: its "Files" caption (the length, and
    // "Files" again when play ends) and its path label (the play status, "" when play ends).
    struct PageLabels {
        std::function<void(const QString&)> setFilesCaption;
        std::function<void(const QString&)> setPathLabel;
    };

    // Plays `file` as the archive page's open button does: wave, aif, muz and MIDI files and
    // avi movies through the media control interface, mov and mpg handed to the program
    // "player"; the length goes to the page's caption.
    virtual void playFromArchivePage(const std::string& file, PageLabels labels) = 0;

    // Makes the x-file of the browser's selected entry (the archive panel's "Single file"
    // button; the menu command also warns about large files first).
    virtual void makeSingleFile() = 0;
};

}  // namespace kvml
