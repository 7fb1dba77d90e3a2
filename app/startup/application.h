// The state the whole program shares: where its files are, the settings read at start, and the
// marks through which one window asks another to do something when it next can.
#pragma once

#include <string>
#include <vector>

#include "prompt/prompt_actions.h"

namespace kvml {

// The user settings kept in the program directory's setting files, as read at start.
struct Settings {
    std::string colourMode;        // kvpsetup.dat: "2" converts 24-bit pictures to 256 colours
    std::string undeleteProgram;   // kvundel.dat
    std::string antiVirusProgram;  // kvav.dat
    bool showExtensions = true;    // showext.dat: only "no" turns it off
    std::string grabBagDirectory;  // grabbag.dat
    // The New menu: home directory + "\" + each newmenu.dat line, then "^-" and "^&Edit New menu items".
    std::vector<std::string> newMenu;
};

class Application {
public:
    // DOS paths (C:\KVPROG\SYSTEM). The program directory holds every setting, list and command
    // file and the companion programs; the home directory is its parent.
    std::string programDirectory;
    std::string homeDirectory;
    Settings settings;

    // Set by the open routine, the prompt dialog's close-down, the search window and the main
    // window's load: the main window refreshes its browser when it is next activated.
    bool refreshPending = false;
    // A file another part of the program asks the open routine to open.
    std::string pendingOpen;
    // The directory `kvml DIR` or `kvml FILE` names: the main window browses it when it loads;
    // and the file, which it then opens as a double-click would.
    std::string startDirectory;
    std::string startOpen;
    // The DOS path of the text that the last "Open &text into Leafer window" of a .txx unpacked
    // for the reader, which the reader deletes when it closes; "" when nothing was unpacked.
    std::string readerUnpacked;

    // What the prompt dialog's OK does, by the first five characters of its title. The features
    // that own an action add it here; it starts with the setup actions ("Undel", "Anti-").
    PromptActions promptActions;

    Application();
};

} // namespace kvml
