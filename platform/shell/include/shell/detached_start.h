// Starting a host program that runs on by itself.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace shell {

struct StartOutcome {
    pid_t pid = -1;  // the started program's process id
    int error = 0;   // errno of a start that failed, 0 when the program runs

    bool started() const { return error == 0; }
};

// Starts command[0] (an absolute path; no search) with the other words as its arguments, and
// returns once it runs or has failed to. The program inherits the current directory and the
// environment. It is detached: started through an intermediate process that ends at once and
// is reaped here, it belongs to init (or the nearest subreaper) and to a session of its own, so
// it leaves no zombie behind, outlives us and takes no signals from our terminal. Its standard
// input, output and error are /dev/null, so nothing it writes mixes into our output, and it
// inherits no other file of ours. Its signal mask and dispositions are the defaults.
StartOutcome startDetached(const std::vector<std::string>& command);

}  // namespace shell
