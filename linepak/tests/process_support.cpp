/*
 * Starts programs as child processes and collects their output, over two pipes for a one-shot run
 * or over a pseudo-terminal for a dialogue, and adds small file and text helpers for tests. Both
 * ways lay out arguments and environment before forking and end by reaping the child into one
 * status number. A terminal session gathers its output in one transcript: waiting and finishing
 * feed it through the same read step, and closing the terminal's descriptor marks the end of
 * output.
 */
#include "process_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace linepak::test {

namespace {

using Clock = std::chrono::steady_clock;

// Everything the child needs is built before fork, so the child only redirects and execs.
struct PreparedExec {
    // Owns the environment text that envp points into; argv points into the Command itself, which
    // must outlive this object.
    std::vector<std::string> envStrings;
    std::vector<char*> argv, envp;

    explicit PreparedExec(const Command& command) {
        // True for an inherited entry that must not reach the child. With "PATH=/x" in
        // command.env, the inherited "PATH=/bin" is dropped, so the child never sees two values
        // for one name.
        auto overridden = [&](std::string_view entry) {
            std::string_view name = entry.substr(0, entry.find('='));
            if (name == "LINEPAK_LIBRARY" || name == "LINEPAK_OPENER") return true;
            for (const std::string& e : command.env)
                if (std::string_view(e).substr(0, e.find('=')) == name) return true;
            return false;
        };
        for (char** e = environ; *e; ++e)
            if (!overridden(*e)) envStrings.emplace_back(*e);
        envStrings.insert(envStrings.end(), command.env.begin(), command.env.end());
        // Pointers are taken only once envStrings has stopped growing, because a reallocation
        // would move the strings and leave them dangling.
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
    }

    // Runs in the child. Errors go to descriptor 2, already redirected, so the test finds them in
    // the captured output, with status 126 for a bad directory and 127 for a program that did not
    // start.
    [[noreturn]] void exec(const Command& command) {
        if (!command.cwd.empty() && ::chdir(command.cwd.c_str()) != 0) {
            std::perror("chdir");
            ::_exit(126);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        std::perror(argv[0]);
        ::_exit(127);
    }
};

// A child killed by SIGKILL (9) gives 128 + 9 = 137.
int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

int reap(pid_t pid) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR) return -1;
    return statusOf(raw);
}

// Clamped at 0 because poll takes a negative timeout as "wait forever".
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

} // namespace

// If a pipe or the fork fails, the result goes back with status still -1 and no output.
RunResult run(const Command& command, std::chrono::seconds limit) {
    RunResult result;
    PreparedExec prepared(command);
    int outPipe[2], errPipe[2];
    // Close-on-exec drops the child's original pipe ends; the copies dup2 makes on 1 and 2 lack
    // the flag and survive. The parent must close its write ends too, or read would never report
    // end of file.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before exec changes directory, so a relative stdinPath is resolved against the
        // test process's directory, not command.cwd.
        int in = ::open(command.stdinPath.c_str(), O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(outPipe[1], 1) < 0 || ::dup2(errPipe[1], 2) < 0) ::_exit(126);
        prepared.exec(command);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (pid < 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return result;
    }

    // Both pipes are read together so that a full one never blocks the program.
    const Clock::time_point deadline = Clock::now() + limit;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        int ready = ::poll(fds, 2, msLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // Zero means the limit passed; a poll error other than EINTR is handled the same way.
        if (ready <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN; it must still be read to get the 0
            // that ends it.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[65536];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll skips entries with a negative descriptor, so the other pipe can go on
                // alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    result.status = reap(pid);
    return result;
}

TerminalSession::TerminalSession(const Command& command) {
    PreparedExec prepared(command);
    // The child gets the terminal as descriptors 0, 1 and 2, so command.stdinPath plays no part
    // here.
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) prepared.exec(command);
}

TerminalSession::~TerminalSession() {
    // After finish() pid_ is -1, so a process already reaped is not signalled again.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap(pid_);
    }
    if (master_ >= 0) ::close(master_);
}

// True means "keep going", not "got data": a timeout or an interrupted call returns true as well,
// so callers check their own deadline.
bool TerminalSession::readSome(int timeoutMs) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        transcript_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0 && errno == EINTR) return true;
    // EIO: every holder of the terminal's other side has closed it.
    ::close(master_);
    master_ = -1;
    return false;
}

bool TerminalSession::waitFor(std::string_view text, std::chrono::seconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // Searching the whole transcript from matched_ finds text split across two reads. In "a>
        // b> ", the first wait for "> " leaves matched_ at 3, and the second matches at 4.
        if (auto at = transcript_.find(text, matched_); at != std::string::npos) {
            matched_ = at + text.size();
            return true;
        }
        if (Clock::now() >= deadline || !readSome(msLeft(deadline))) return false;
    }
}

void TerminalSession::send(std::string_view text) {
    // A write may take only part of the text, so the rest is retried; on an error it is dropped
    // without a report.
    while (!text.empty() && master_ >= 0) {
        ssize_t n = ::write(master_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

int TerminalSession::finish(std::chrono::seconds limit) {
    if (pid_ <= 0) return -1;
    const Clock::time_point deadline = Clock::now() + limit;
    // Reading on to the end also keeps the program from blocking on a full terminal buffer.
    while (Clock::now() < deadline && readSome(msLeft(deadline))) {
    }
    if (master_ >= 0) ::kill(pid_, SIGKILL); // still holding the terminal after the limit
    int status = reap(pid_);
    pid_ = -1;
    return status;
}

void TempDirTest::SetUp() {
    // mkdtemp replaces the X's in place, so the string holds the real name only after the call.
    std::string pattern = (fs::temp_directory_path() / "linepak-peers-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    dir_ = pattern;
}

void TempDirTest::TearDown() {
    std::error_code ignored;
    // dir_ is empty when SetUp failed, and then there is nothing to remove; a removal error does
    // not fail the test.
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A marker instead of an empty string keeps a missing file from comparing equal to an empty
    // one.
    if (!in) return "<missing " + path.string() + ">";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT returns from this function only; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string testData(std::size_t size, unsigned seed) {
    // The generator's sequence is fixed by the C++ standard, so the same size and seed give the
    // same bytes on each run.
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>(size >= 256 && i < 256 ? i : gen() & 0xFF);
    return s;
}

std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> found;
    // Directories are walked but not listed, so an empty one leaves no trace in the result.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) found.insert(fs::relative(entry.path(), root).string());
    return found;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // A final line end adds no empty line: "a\r\nb\n" gives "a" and "b".
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.push_back(line);
    }
    return result;
}

} // namespace linepak::test
