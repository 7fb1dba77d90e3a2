/*
 * Chooses the host directory that serves as the Windows directory, makes it with its SYSTEM
 * subdirectory, and gives either one as a host path or in DOS form. The choice is read afresh from
 * the environment at each call, so nothing is cached. The other functions reach it through
 * windowsDirectoryHost, so asking for a path also tries to create it.
 */
#include "winapi/windows_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "dos/current_dir.h"
#include "dos/error.h"

namespace winapi {
namespace {

// The value of an environment variable when it is an absolute path.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path p = value;
    return p.is_absolute() ? p : std::filesystem::path{};
}

std::filesystem::path homeDirectory() {
    if (auto home = absoluteFromEnvironment("HOME"); !home.empty()) return home;
    // getpwuid returns storage that a later call may overwrite; the conversion to a path copies
    // the name out at once.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
}

std::filesystem::path chosenDirectory() {
    if (auto set = absoluteFromEnvironment("KVML_WINDOWS"); !set.empty()) return set.lexically_normal();
    auto config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) config = homeDirectory() / ".config";
    return (config / "kvml" / "windows").lexically_normal();
}

// Drops the empty last name that a trailing "/" leaves, so that "/x/" and "/x" are one directory.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path p) {
    // "/x/" becomes "/x", while "/" equals its own root path and is kept.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

std::string dosForm(const std::filesystem::path& host) {
    const auto dos = dos::toDos(host);
    if (!dos) throw dos::BasicError(dos::errPathNotFound);
    return *dos;
}

}  // namespace

std::filesystem::path windowsDirectoryHost() {
    const auto dir = withoutTrailingSeparator(chosenDirectory());
    std::error_code ec;
    // Makes the parents too. A failure is dropped, and the path is returned all the same.
    std::filesystem::create_directories(dir / "SYSTEM", ec);
    return dir;
}

std::filesystem::path systemDirectoryHost() { return windowsDirectoryHost() / "SYSTEM"; }

std::string getWindowsDirectory() { return dosForm(windowsDirectoryHost()); }

std::string windowsDirectoryOrEmpty() {
    try {
        return getWindowsDirectory();
    } catch (const dos::BasicError&) {
        return {};
    }
}

std::string getSystemDirectory() { return dosForm(systemDirectoryHost()); }

}  // namespace winapi
