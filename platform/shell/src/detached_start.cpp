#include "shell/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

namespace shell {
namespace {

// What the intermediate process and the program report through the pipe.
struct Report {
    int kind;   // kPid or kError
    int value;  // the program's pid, or errno
};
constexpr int kPid = 1;
constexpr int kError = 2;
constexpr int kEnded = 3;  // a watched program ended: its wait status

// Only async-signal-safe calls between fork and exec.
void report(int fd, int kind, int value) {
    const Report r{kind, value};
    [[maybe_unused]] const ssize_t n = ::write(fd, &r, sizeof r);
}

[[noreturn]] void runProgram(char* const argv[], int reportFd, int openMax) {
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);

    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) {
        report(reportFd, kError, errno);
        ::_exit(127);
    }
    for (int fd = 0; fd <= 2; ++fd)
        if (null != fd) ::dup2(null, fd);
    if (null > 2) ::close(null);
    // Every other file closes on exec; the report pipe already does.
    if (::close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < openMax; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    ::execv(argv[0], argv);
    report(reportFd, kError, errno);
    ::_exit(127);
}

}  // namespace

bool StartOutcome::failedAtOnce() const { return ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }

StartOutcome startDetached(const std::vector<std::string>& command, std::chrono::milliseconds watch) {
    StartOutcome out;
    const long watchMs = static_cast<long>(watch.count());
    if (command.empty() || command.front().empty()) {
        out.error = ENOENT;
        return out;
    }
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // For kernels without close_range: the descriptors to mark one by one.
    const long openMax = std::min(::sysconf(_SC_OPEN_MAX), 65536L);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        out.error = errno;
        return out;
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        out.error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return out;
    }
    if (middle == 0) {
        ::close(fds[0]);
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) runProgram(argv.data(), fds[1], static_cast<int>(openMax));
        report(fds[1], program < 0 ? kError : kPid, program < 0 ? errno : program);
        // Watching: the program is this process's child until this process ends, so it can be
        // waited for here, and is reaped here when it ends in time.
        for (long waited = 0; program > 0 && waited < watchMs; waited += 20) {
            int status = 0;
            const pid_t done = ::waitpid(program, &status, WNOHANG);
            if (done == program) {
                report(fds[1], kEnded, status);
                break;
            }
            if (done < 0 && errno != EINTR) break;
            const struct timespec pause {0, 20'000'000};
            ::nanosleep(&pause, nullptr);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Reports until both ends are gone: the intermediate process has ended, and the program
    // has either replaced itself (closing its end on exec) or written why it could not.
    Report r{};
    bool gotPid = false;
    while (true) {
        const ssize_t n = ::read(fds[0], &r, sizeof r);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof r)) break;
        if (r.kind == kPid) out.pid = r.value, gotPid = true;
        if (r.kind == kError) out.error = r.value;
        if (r.kind == kEnded) out.ended = true, out.status = r.value;
    }
    ::close(fds[0]);
    if (!gotPid && out.error == 0) out.error = ECHILD;
    return out;
}

}  // namespace shell
