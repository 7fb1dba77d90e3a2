#include "setup/default_files.h"

#include <array>
#include <system_error>

namespace kvml::setup {

namespace fs = std::filesystem;

namespace {

// kvmprint.dat holds records of two lines: the command that opens a file (the file is appended
// after a blank), then the extensions it handles (the last three characters of a name: "..me" for
// READ.ME); the first record is also the viewer for every type not listed. newmenu.dat starts
// empty. apex.hlp stands for apex.html beside it. sample.wax is the sample that A/V > "About .WAX
// sample" speaks of: a short sound, sample.wav, packed as a single-file archive. winlfr.dat holds
// the reader's look for user 1, black text on white in the forms' sans serif at 9.75 pt in the
// reader's design rectangle, so that the reader shows a text the first time it opens.
constexpr std::array<std::string_view, 6> kNames = {"kvmprint.dat", "newmenu.dat", "apex.hlp", "apex.html",
                                                    "sample.wax",   "winlfr.dat"};

} // namespace

std::span<const std::string_view> defaultFileNames() { return kNames; }

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : self;
}

std::optional<fs::path> dataDirectoryOf(const fs::path& program) {
    if (program.empty()) return std::nullopt;
    fs::path dir = program.parent_path().parent_path() / "share" / "kvml";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    return dir;
}

std::optional<fs::path> dataDirectory() { return dataDirectoryOf(runningProgram()); }

bool isInstalledProgram(const fs::path& program) {
    if (!dataDirectoryOf(program)) return false;
    std::error_code ec;
    return !fs::exists(program.parent_path().parent_path() / "CMakeCache.txt", ec);
}

bool isInstalled() { return isInstalledProgram(runningProgram()); }

} // namespace kvml::setup
