#include "window_place.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kvgraph {

namespace {

constexpr int kStep = 24;

bool running(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::filesystem::path windowStepDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    return std::filesystem::temp_directory_path();
}

int takeWindowStep(const std::filesystem::path& directory, pid_t pid) {
    const std::filesystem::path record = directory / ("kvgraph-windows-" + std::to_string(::getuid()));
    const std::filesystem::path lockName = record.string() + ".lock";
    const int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return 0;
    if (::flock(lock, LOCK_EX) != 0) {
        ::close(lock);
        return 0;
    }
    // Lines of "PID STEP" for the charts open now.
    std::map<int, pid_t> held;
    {
        std::ifstream in(record);
        pid_t other = 0;
        int step = 0;
        while (in >> other >> step)
            if (step >= 0 && other != pid && running(other)) held.emplace(step, other);
    }
    int step = 0;
    while (held.contains(step)) ++step;
    held.emplace(step, pid);

    std::ostringstream text;
    for (const auto& [s, p] : held) text << p << ' ' << s << '\n';
    const std::filesystem::path temporary = record.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        if (!out.flush()) step = 0;
    }
    std::error_code error;
    std::filesystem::rename(temporary, record, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        step = 0;
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return step;
}

QPoint windowPosition(const QRect& screen, const QSize& size, int step) {
    const QPoint centred(screen.left() + (screen.width() - size.width()) / 2,
                         screen.top() + (screen.height() - size.height()) / 2);
    // How many steps fit between the centre and the screen's right or bottom edge.
    const int room = std::min(screen.right() + 1 - (centred.x() + size.width()),
                              screen.bottom() + 1 - (centred.y() + size.height()));
    const int steps = std::max(1, room / kStep + 1);
    const int offset = (step % steps) * kStep;
    return {std::max(screen.left(), centred.x() + offset), std::max(screen.top(), centred.y() + offset)};
}

}  // namespace kvgraph
