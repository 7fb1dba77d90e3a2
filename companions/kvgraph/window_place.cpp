#include "window_place.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <QStandardPaths>
#include <map>
#include <sstream>
#include <string>

namespace kvgraph {

namespace {

constexpr int kStep = 24;

bool running(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::filesystem::path windowStepDirectory() {
    // The user's own runtime directory ($XDG_RUNTIME_DIR, else one Qt makes for the user alone
    // and checks), never a directory others may write to.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

int takeWindowStep(const std::filesystem::path& directory, pid_t pid) {
    if (directory.empty()) return 0;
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
    // Replaced only by a complete record.
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    const std::string bytes = text.str();
    bool written = out >= 0 && ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (out >= 0) written = ::close(out) == 0 && written;
    std::error_code error;
    if (written) std::filesystem::rename(temporary, record, error);
    if (!written || error) {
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
