// Starting a host program that runs on by itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace shell {

struct StartOutcome {
    pid_t pid = -1;  // the started program's process id
    int error = 0;   // errno of a start that failed, 0 when the program runs
    // A watched program that ended within its watch: true, with its wait status.
    bool ended = false;
    int status = 0;

    bool started() const { return error == 0; }
    // Ended within the watch other than by exiting with status 0.
    bool failedAtOnce() const;
};

// Starts command[0] (an absolute path; no search) with the other words as its arguments, and
// returns once it runs or has failed to. The program inherits the current directory and the
// environment. It is detached: started through an intermediate process that ends at once and
// is reaped here, it belongs to init (or the nearest subreaper) and to a session of its own, so
// it leaves no zombie behind, outlives us and takes no signals from our terminal. Its standard
// input, output and error are /dev/null, so nothing it writes mixes into our output, and it
// inherits no other file of ours. Its signal mask and dispositions are the defaults.
//
// `watch` above zero waits up to that long for the program to end, for a program that says
// whether it succeeded by its exit status and ends soon (the desktop's opener hands the file on
// and exits). The program is detached all the same; one still running when the watch is over
// runs on, and counts as started.
StartOutcome startDetached(const std::vector<std::string>& command,
                           std::chrono::milliseconds watch = std::chrono::milliseconds(0));

}  // namespace shell
