// The subsystems the open routine hands a file to. Each is built by its own feature; until it is,
// its entry point here does nothing (the open routine then simply ends), so nothing pretends to
// have opened a file. The main window passes an object whose overrides call the real features.
// A feature may raise dos::BasicError; the open routine's error rule applies to it.
#pragma once

#include <string>

namespace kvml {

class OpenSubsystems {
public:
    virtual ~OpenSubsystems() = default;

    // The last-loaded list (lastload.dat) records a file about to be opened. `specialView`: the
    // browser shows the favourites or the last-loaded view, whose names are full paths already.
    // The list file itself is never recorded (the list decides that).
    virtual void recordOpened(const std::string& /*file*/, bool /*specialView*/) {}

    // A saved list (.kvl) becomes the current list and is shown in the list viewer.
    virtual void loadSavedList(const std::string& /*file*/) {}

    // A single-file archive (exc, txx, dox, avx, wax, bmx; `ext` in lower case) is unpacked and
    // its content opened. txx and dox end in handToProgram with deleteAfterOpen (open_extension_setup.h).
    virtual void openSingleFileArchive(const std::string& /*file*/, const std::string& /*ext*/) {}

    // Media: a movie (avi, mov, mpg) in the player window; a MIDI file through the sequencer;
    // a sound (wav, aif, muz) as wave audio.
    virtual void showMoviePlayer(const std::string& /*file*/) {}
    virtual void playSequencer(const std::string& /*file*/) {}
    virtual void playWaveAudio(const std::string& /*file*/) {}

    // An archive (arc, arj, lzh, zoo) listed in the archive panel.
    virtual void listArchive(const std::string& /*file*/) {}

    // A picture shown in a new picture window.
    virtual void openPicture(const std::string& /*file*/) {}

    // "Open &text into Leafer window": a txx or txc file is unpacked beside itself first (the
    // unpacked text stays); then the reader window is loaded and shown with the file.
    virtual void unpackForReader(const std::string& /*file*/) {}
    virtual void showReader(const std::string& /*file*/) {}
};

}  // namespace kvml
