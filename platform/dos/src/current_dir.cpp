/*
 * Keeps one process-wide State with the drive map, the current drive and a directory for each
 * drive that has one recorded. The first call to state() loads it, and the other functions work
 * through it. Typed paths are split, applied to the directory of their drive and then looked up on
 * the host. Changes of directory reach the host first and are recorded only once that has
 * succeeded.
 */
#include "dos/current_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <system_error>

#include "dos/error.h"

namespace dos {
namespace {

struct State {
    DriveMap map;
    char current = 'C';
    std::map<char, DosPath> dirs;  // drives that have left their root
};

// Follows symbolic links; a path that cannot be examined counts as no directory.
bool isDirectory(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

State load() {
    State s;
    s.map = DriveMap::fromEnvironment();
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (const auto here = ec ? std::nullopt : dosPathOf(cwd, s.map)) {
        s.current = here->drive;
        s.dirs[here->drive] = *here;
        return s;
    }
    const auto letters = s.map.letters();
    // front() needs at least one mapped letter, which fromEnvironment provides by falling back to
    // the standard map.
    s.current = s.map.root('C') ? 'C' : letters.front();
    [[maybe_unused]] const int rc = ::chdir(s.map.root(s.current)->c_str());
    return s;
}

State& state() {
    static State s = load();
    return s;
}

// A drive without an entry is at its root, so D gives "D:\".
DosPath dirOf(const State& s, char letter) {
    const auto it = s.dirs.find(letter);
    return it != s.dirs.end() ? it->second : DosPath{letter, {}};
}

// The drive named by the first character of `text`, 68 when it is not mapped.
char mappedDrive(const State& s, std::string_view text) {
    // Made unsigned because toupper and isalpha are undefined for negative char values.
    const auto c = static_cast<unsigned char>(text.front());
    const char letter = static_cast<char>(std::toupper(c));
    if (!std::isalpha(c) || !s.map.root(letter)) throw BasicError(errDeviceUnavailable);
    return letter;
}

}  // namespace

// Assigns into the same State object, so a reference obtained from drives() stays valid and shows
// the new map.
void reloadDrives() { state() = load(); }

const DriveMap& drives() { return state().map; }

char curDrive() { return state().current; }

std::string curDir(std::string_view drive) {
    State& s = state();
    const char letter = drive.empty() ? s.current : mappedDrive(s, drive);
    return dirOf(s, letter).text();
}

void chDrive(std::string_view drive) {
    if (drive.empty()) return;
    State& s = state();
    const char letter = mappedDrive(s, drive);
    // Tested first so that a missing drive root raises 71; a missing directory below the root only
    // sends the drive back there.
    if (!isDirectory(*s.map.root(letter))) throw BasicError(errDiskNotReady);
    HostName where = lookUp(dirOf(s, letter), s.map);
    if (!where.exists || ::chdir(where.host.c_str()) != 0) {
        // The drive's directory has gone: start again at its root.
        where = lookUp(DosPath{letter, {}}, s.map);
        if (::chdir(where.host.c_str()) != 0) throw BasicError(errDiskNotReady);
    }
    s.dirs[letter] = where.dos;
    s.current = letter;
}

void chDir(std::string_view path) {
    State& s = state();
    const HostName where = lookUp(fullPath(path), s.map);
    if (!where.exists || !isDirectory(where.host)) throw BasicError(errPathNotFound);
    const bool current = where.dos.drive == s.current;
    // Only the current drive may move the process's working directory. For another drive, access
    // checks that the directory could be entered.
    if (current ? ::chdir(where.host.c_str()) != 0 : ::access(where.host.c_str(), X_OK) != 0)
        throwErrno(errno, Missing::Path);
    s.dirs[where.dos.drive] = where.dos;
}

DosPath fullPath(std::string_view path) { return fullPath(splitPath(path)); }

DosPath fullPath(const TypedPath& typed) {
    const State& s = state();
    // "C:DOCS" typed while D is current is taken against C's own directory.
    return applyPath(dirOf(s, typed.drive != 0 ? typed.drive : s.current), typed);
}

HostName locate(std::string_view path) { return lookUp(fullPath(path), state().map); }

std::filesystem::path toHost(std::string_view path) { return locate(path).host; }

std::optional<std::string> toDos(const std::filesystem::path& host) {
    const auto dos = dosPathOf(host, state().map);
    if (!dos) return std::nullopt;
    return dos->text();
}

}  // namespace dos
