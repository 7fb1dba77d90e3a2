// The main window's own commands: Help, the task list, the graphing program of File / Graph...,
// the media workshop and the .WAX sample note of the A/V menu.
#pragma once

#include "frame/frame_part.h"

namespace kvml {

class ProgramCommands : public FramePart {
public:
    explicit ProgramCommands(MainFrame& frame);

    void mnuHelpContents_Click();
    void mnuGraph_Click(bool directory);  // "Graph &files" (F7) and "&Graph Directory"
    void mnuMediaWorkshop_Click();
};

// The messages of the commands.
inline constexpr char kBreakupHelp[] =
    "   To binary breakup and merge files such as ZIP, AVI, WAV or other long files you may wish to breakup to "
    "mail or to backup, use the breakup using the UUE tab on the bottom of the window. The breakup and merge have "
    "been altered to now include binary (programs, pictures, sound, compressed files) as well as UUE files.";
inline constexpr char kWaxSample[] =
    "   The file sample.wax in the program directory is a sound packed as a single-file archive. Double-click it "
    "in the file list and it is unpacked beside itself and played; the packed file stays as it was.";
inline constexpr char kNoGraphProgram[] =
    "   The graphing program kvgraph could not be started. It is installed beside KVML itself.";
inline constexpr char kNoMediaWorkshop[] =
    "   No media workshop program is installed. Install one (Audacity, for example), or name your own for "
    "\"kvmedia\" in programs.dat in the Windows directory.";

}  // namespace kvml
