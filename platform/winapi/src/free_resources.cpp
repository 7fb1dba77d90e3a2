/*
 * Measures how full four pools of the host are and reports the free part of each in percent. Each
 * share function reads a use count and a limit from /proc, the control group files or getrlimit,
 * and freeShare turns the pair into a percentage. A limit that is missing or unreadable leaves its
 * pool at 100, so that it cannot pull down the minimum getFreeSystemResources takes. The figures
 * are read one after another while the system runs, so they are a snapshot and not exact.
 */
#include "winapi/free_resources.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winapi {
namespace {

// The free share of a pool, in whole percent.
int freeShare(std::uint64_t used, std::uint64_t limit) {
    // A limit of 0 leaves no room, and the division below could not take it.
    if (limit == 0) return 0;
    // Use can exceed a limit that was lowered later; the unsigned subtraction would then wrap
    // round.
    if (used >= limit) return 0;
    // 100 used of 1024 gives 92400 / 1024, which is 90 after rounding down.
    return static_cast<int>((limit - used) * 100 / limit);
}

std::string readText(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty text, which number() then turns into nothing.
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::uint64_t> number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    std::uint64_t value = 0;
    // Reading stops at the first character that is no digit, so "235 12039" gives 235 and a
    // trailing newline does no harm, while "max" gives nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data()) return std::nullopt;
    return value;
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The descriptors this process has open, not counting the one used to list them.
std::uint64_t openDescriptors() {
    DIR* d = ::opendir("/proc/self/fd");
    if (d == nullptr) return 0;
    // opendir itself holds a descriptor that shows up in the listing.
    const std::string own = std::to_string(::dirfd(d));
    std::uint64_t n = 0;
    while (const dirent* e = ::readdir(d))
        if (allDigits(e->d_name) && e->d_name != own) ++n;
    ::closedir(d);
    return n;
}

int fileHandleShare() {
    rlimit lim{};
    // The soft limit is the one that counts, since it is where opening a file starts to fail.
    if (::getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return 100;
    return freeShare(openDescriptors(), lim.rlim_cur);
}

// The tasks (threads) of the processes whose /proc entry the real user owns. A process's
// "task" directory has one link for each of its threads and two of its own.
std::uint64_t userTasks() {
    DIR* d = ::opendir("/proc");
    if (d == nullptr) return 0;
    const uid_t me = ::getuid();
    std::uint64_t n = 0;
    while (const dirent* e = ::readdir(d)) {
        if (!allDigits(e->d_name)) continue;
        const std::string dir = std::string("/proc/") + e->d_name;
        struct stat st {};
        // A process may end between the listing and this call; it is then passed over.
        if (::stat(dir.c_str(), &st) != 0 || st.st_uid != me) continue;
        struct stat tasks {};
        // Five links mean three threads. When the count cannot be had, the process still counts as
        // one task.
        n += ::stat((dir + "/task").c_str(), &tasks) == 0 && tasks.st_nlink > 2 ? tasks.st_nlink - 2 : 1;
    }
    ::closedir(d);
    return n;
}

int userProcessShare() {
    rlimit lim{};
    // The limit does not bind root.
    if (::getuid() == 0 || ::getrlimit(RLIMIT_NPROC, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return 100;
    return freeShare(userTasks(), lim.rlim_cur);
}

// The directories of the pids controller that hold this process: its own control group and
// every group above it, which all limit it.
std::vector<std::filesystem::path> pidsGroups() {
    std::vector<std::filesystem::path> out;
    const std::string table = readText("/proc/self/cgroup");
    std::size_t at = 0;
    while (at < table.size()) {
        const std::size_t end = std::min(table.find('\n', at), table.size());
        const std::string_view line = std::string_view(table).substr(at, end - at);
        at = end + 1;
        // "hierarchy:controllers:path"; the unified hierarchy has number 0 and no controllers.
        const std::size_t c1 = line.find(':');
        // Only the first two colons separate fields; the path may hold more of them.
        const std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(c1 + 1, c2 - c1 - 1);
        std::filesystem::path base;
        if (line.substr(0, c1) == "0" && controllers.empty())
            base = "/sys/fs/cgroup";
        else if (controllers == "pids" || controllers.starts_with("pids,") || controllers.ends_with(",pids") ||
                 controllers.find(",pids,") != std::string_view::npos)
            base = "/sys/fs/cgroup/pids";
        else
            continue;
        // The leading "/" has to go, because joining an absolute path would replace the base
        // instead of extending it.
        const std::filesystem::path below = std::filesystem::path(line.substr(c2 + 1)).relative_path();
        std::filesystem::path group = below.empty() ? base : (base / below).lexically_normal();
        // Climbs to the base: for "/user.slice/a.scope" it adds that group, then user.slice, then
        // the base itself. The length test ends the climb when ".." in the path has led out of the
        // base.
        while (true) {
            out.push_back(group);
            if (group == base || group.string().size() <= base.string().size()) break;
            group = group.parent_path();
        }
    }
    return out;
}

int controlGroupShare() {
    int share = 100;
    for (const auto& group : pidsGroups()) {
        const auto max = number(readText(group / "pids.max"));  // "max" means no limit
        const auto current = number(readText(group / "pids.current"));
        // A group without both figures sets no bound here, and of the others the tightest decides,
        // since a new task must fit into all of them.
        if (max && current) share = std::min(share, freeShare(*current, *max));
    }
    return share;
}

int systemTaskShare() {
    // /proc/loadavg: "0.10 0.88 0.90 2/235 12039", the fourth field is running/all tasks.
    const std::string loadavg = readText("/proc/loadavg");
    const std::size_t slash = loadavg.find('/');
    if (slash == std::string::npos) return 100;
    const auto tasks = number(std::string_view(loadavg).substr(slash + 1));
    const auto threadsMax = number(readText("/proc/sys/kernel/threads-max"));
    const auto pidMax = number(readText("/proc/sys/kernel/pid_max"));
    if (!tasks || (!threadsMax && !pidMax)) return 100;
    // A limit that could not be read becomes the largest number, so the other one decides. With
    // 235 tasks and a limit of 32768 the share is 99.
    const std::uint64_t limit = std::min(threadsMax.value_or(UINT64_MAX), pidMax.value_or(UINT64_MAX));
    return freeShare(*tasks, limit);
}

}  // namespace

ResourceShares resourceShares() {
    ResourceShares s;
    s.fileHandles = fileHandleShare();
    s.userProcesses = userProcessShare();
    s.controlGroup = controlGroupShare();
    s.systemTasks = systemTaskShare();
    return s;
}

int getFreeSystemResources() {
    const ResourceShares s = resourceShares();
    // Shares of 90, 100, 45 and 99 give 45: the fullest pool is the one that runs out first.
    return std::min({s.fileHandles, s.userProcesses, s.controlGroup, s.systemTasks});
}

}  // namespace winapi
