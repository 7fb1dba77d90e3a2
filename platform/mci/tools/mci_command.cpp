// kvml_mci_command: sends each argument as one media command string, in order, in one session,
// and prints each reply (or the error's text) on a line of its own. "wait ALIAS" (ours, not a
// command string) waits until the device has stopped playing, for scripts and benchmarks.
//
//   kvml_mci_command "open song.wav type waveaudio alias song" "status song length"
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "mci/session.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: kvml_mci_command COMMAND...\n"
                   "Sends each COMMAND as a media command string and prints its reply or error text.\n"
                   "\"wait ALIAS\" waits until ALIAS is no longer playing. KVML_MCI_AUDIO_SINK=fakesink\n"
                   "plays into nothing.\n",
                   stderr);
        return 2;
    }
    mci::Session session;
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        if (command.starts_with("wait ")) {
            const std::string alias = command.substr(5);
            while (session.Command("status " + alias + " mode") == "playing") std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        std::printf("%s\n", session.Command(command).c_str());
    }
    return 0;
}
