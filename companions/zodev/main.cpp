// zodev: the CD player program that KVML's CD command starts. "zodev --play-cdaudio" hands the
// audio CD in the drive to the desktop's CD player (the application the desktop plays audio CDs
// with) and ends; when the desktop has none, it says so plainly, in a message box when it runs on
// a display and on standard error.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "basic/dialogs.h"
#include "basic/qt_dialogs.h"
#include "cd_player.h"
#include "mci/cd_player.h"

namespace {

const char kUsage[] =
    "usage: zodev --play-cdaudio\n"
    "\n"
    "Plays the audio CD in the drive with the desktop's CD player: the application the desktop opens\n"
    "audio CDs (x-content/audio-cdda) or cdda:// addresses with. Exit status: 0 when the player was\n"
    "started (zodev becomes the player), 1 when there is none or it could not be started, 2 for a\n"
    "usage error.\n";

bool OnDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

int SayPlainly(int argc, char** argv, const std::string& text) {
    std::fprintf(stderr, "zodev: %s\n", text.c_str());
    if (OnDisplay()) {
        QApplication app(argc, argv);
        basic::QtDialogs dialogs;
        basic::ScopedDialogs current(dialogs);
        basic::MsgBox(text, 48, "CD player");
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1] != mci::kCdPlayerArgument) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto command = zodev::CdPlayerCommand();
    if (!command) return SayPlainly(argc, argv, zodev::kNoPlayerText);
    std::vector<char*> args;
    for (const std::string& word : *command) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    // The player takes over this process, so that it runs as the program KVML started.
    execvp(args[0], args.data());
    return SayPlainly(argc, argv, "The CD player " + (*command)[0] + " could not be started.");
}
