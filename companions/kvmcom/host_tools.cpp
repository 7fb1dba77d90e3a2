/*
 * Runs one program in a child process and waits for it, returning its exit status and, on request,
 * what it printed. The parent writes the input to a pipe, closes it, polls until the child ends or
 * its time is up, and only then reads the output file.
 */
#include "host_tools.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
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
    // Standard output goes to an anonymous file, read once the program has ended: an archiver
    // that writes its listing a field at a time is much slower into a pipe.
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return run;
    const int out = keepOutput ? ::memfd_create("kvmcom-output", MFD_CLOEXEC) : -1;
    if (keepOutput && out < 0) {
        ::close(in[0]);
        ::close(in[1]);
        return run;
    }
    // The pointers refer to the strings in argv, and execvp needs the null at the end.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (::chdir(directory.c_str()) != 0) ::_exit(127);
        // putenv keeps the pointer itself; the string lives on in the child's copy of memory until
        // the program is started.
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(in[0], 0);
        ::dup2(keepOutput ? out : null, 1);
        ::dup2(null, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (pid < 0) {
        ::close(in[1]);
        if (out >= 0) ::close(out);
        return run;
    }
    // The input is small (answers to prompts); a program that does not read it gets a broken pipe.
    ::signal(SIGPIPE, SIG_IGN);
    std::string_view rest = input;
    while (!rest.empty()) {
        // A write may take only part of the input, so the rest is offered again.
        const ssize_t done = ::write(in[1], rest.data(), rest.size());
        if (done <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(done));
    }
    ::close(in[1]);

    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    bool killed = false;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // The negative number addresses the process group the child made for itself, so its
        // helpers end too. The loop goes on until waitpid has collected the child.
        if (!killed && now.tv_sec - start.tv_sec >= seconds) {
            ::kill(-pid, SIGKILL);
            killed = true;
        }
        ::usleep(2000);
    }
    if (out >= 0) {
        // The child wrote through the same file offset, which therefore has to go back to the
        // start.
        char buffer[65536];
        ssize_t got;
        ::lseek(out, 0, SEEK_SET);
        while ((got = ::read(out, buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(got));
        ::close(out);
    }
    // A program ended by a signal or by the time limit keeps the status -1, though its output so
    // far is returned.
    if (!killed && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace kvmcom
