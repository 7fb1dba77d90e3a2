// Test helper: a writer process killed in the middle of writing its temporary file.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace basic::testing {

// Forks a child that creates the file `temporaryOf(its pid)` and writes part of it, then kills
// the child with SIGKILL while it waits, and reaps it. Returns the pid the child had.
inline pid_t killedWriter(const std::function<std::filesystem::path(pid_t)>& temporaryOf) {
    int ready[2];
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "pipe";
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const std::filesystem::path temp = temporaryOf(::getpid());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 || ::write(fd, "half", 4) != 4 || ::write(ready[1], "x", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    EXPECT_EQ(got, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(temporaryOf(child)));
    return child;
}

}  // namespace basic::testing
