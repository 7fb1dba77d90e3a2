/*
 * Deletes temporary files whose writing process has ended. The caller's writerOf turns a file name
 * into a process id, or into nothing for names to be left alone. As ids are reused,
 * writerHasEnded() also compares the start time of the process with the last change of the file.
 * Where this cannot be determined, the file stays.
 */
#include "basic/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace basic {
namespace {

// Seconds since the epoch at which the system started.
std::optional<long long> bootTime() {
    std::ifstream in("/proc/stat");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("btime ")) return std::strtoll(line.c_str() + 6, nullptr, 10);
    return std::nullopt;
}

struct ProcessState {
    char state = '?';
    unsigned long long startTicks = 0;  // clock ticks after boot
};

std::optional<ProcessState> processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    const std::size_t close = stat.rfind(')');  // the command name may hold blanks and brackets
    if (close == std::string::npos) return std::nullopt;
    // What follows the bracket starts with field 3, the state.
    std::istringstream fields(stat.substr(close + 1));
    ProcessState s;
    fields >> s.state;
    // Fields 4 to 21 come before the start time (field 22).
    std::string skip;
    for (int i = 4; i <= 21 && fields; ++i) fields >> skip;
    fields >> s.startTicks;
    if (!fields) return std::nullopt;
    return s;
}

}  // namespace

std::optional<pid_t> processIdOf(std::string_view digits) {
    // Ten digits are enough for INT_MAX, 2147483647, and cannot overflow the long long below.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(value);
}

bool writerHasEnded(pid_t pid, std::time_t changed) {
    // kill() sees every process, also those that /proc hides from us.
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    const auto process = processState(pid);
    if (!process) return false;  // cannot tell
    // A zombie still has its id, and kill() finds it, but it will write nothing more.
    if (process->state == 'Z' || process->state == 'X') return true;
    const auto boot = bootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (!boot || ticks <= 0) return false;
    // The boot time is given in whole seconds: allow for that and for coarse file times.
    const long long started = *boot + static_cast<long long>(process->startTicks / static_cast<unsigned long long>(ticks));
    // With a file changed at second 1000, a process started at 1003 must be a later user of the
    // id; one started at 1002 still counts as the writer.
    return started > static_cast<long long>(changed) + 2;
}

void removeStaleTemporaries(int directoryFd, const TemporaryWriter& writerOf) {
    // Opens the directory anew, because closedir() closes the descriptor it was given and the
    // caller's must stay open.
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* entries = ::fdopendir(fd);
    if (entries == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        const auto pid = writerOf(name);
        if (!pid) continue;
        struct stat st {};
        // Links are not followed, so a link or a directory with a matching name is left in place.
        if (::fstatat(directoryFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // Uses the change time, which a rename or a change of mode also moves forward.
        if (writerHasEnded(*pid, st.st_ctim.tv_sec)) ::unlinkat(directoryFd, entry->d_name, 0);
    }
    ::closedir(entries);
}

void removeStaleTemporaries(const std::filesystem::path& directory, const TemporaryWriter& writerOf) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    removeStaleTemporaries(fd, writerOf);
    ::close(fd);
}

}  // namespace basic
