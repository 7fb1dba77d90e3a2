#include "host_tools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kvmcom {

ToolRun runTool(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                const std::vector<std::string>& environment, std::string_view input, bool keepOutput, int seconds) {
    ToolRun run;
    if (argv.empty()) return run;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return run;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return run;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (::chdir(directory.c_str()) != 0) ::_exit(127);
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(in[0], 0);
        ::dup2(keepOutput ? out[1] : null, 1);
        ::dup2(null, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return run;
    }
    // The input is small (answers to prompts); a program that does not read it gets a broken pipe.
    ::signal(SIGPIPE, SIG_IGN);
    std::string_view rest = input;
    while (!rest.empty()) {
        const ssize_t done = ::write(in[1], rest.data(), rest.size());
        if (done <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(done));
    }
    ::close(in[1]);

    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    bool open = true, killed = false;
    char buffer[65536];
    int status = 0;
    while (true) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (!killed && now.tv_sec - start.tv_sec >= seconds) {
            ::kill(-pid, SIGKILL);
            killed = true;
        }
        if (open) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) > 0) {
                const ssize_t got = ::read(out[0], buffer, sizeof buffer);
                if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
                else if (got == 0 || errno != EINTR) open = false;
            }
        } else {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            ::usleep(20000);
        }
    }
    ::close(out[0]);
    if (!killed && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace kvmcom
