/*
 * Copies the default files into a program directory and, only when that worked, writes the
 * KVML.ini that names it. KVML.ini comes last because setUpFirstStart takes its presence as the
 * sign that the set-up is done. The two-argument installDefaults finds the data directory and
 * hands the work to the three-argument one. Files that exist are passed over, and the outcome of
 * each write is told on the caller's stream.
 */
#include "setup/install_defaults.h"

#include "setup/default_files.h"

#include "dos/current_dir.h"
#include "winapi/windows_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace kvml::setup {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set. With HOME=/home/u the result is
// /home/u/Kvprog/System; without HOME it is /Kvprog/System.
std::filesystem::path defaultProgramDirectory() {
    if (const char* configured = std::getenv("KVML_PROGRAM_DIR"); configured && *configured) return configured;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / "Kvprog" / "System";
}

namespace {

// An empty file gives an empty string, not nullopt, so newmenu.dat, which starts empty, is copied
// like the others.
std::optional<std::string> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return contents;
}

bool writeNew(const fs::path& path, std::string_view contents, std::ostream& log) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // Closed before the test, since buffered text may fail to reach the disk only at this point.
    out.close();
    if (!out) {
        log << "cannot write " << path.string() << "\n";
        return false;
    }
    log << "wrote " << path.string() << "\n";
    return true;
}

} // namespace

bool installDefaults(const fs::path& programDirectory, const fs::path& dataDirectory, std::ostream& log) {
    std::error_code ec;
    fs::create_directories(programDirectory, ec);
    if (!fs::is_directory(programDirectory)) {
        log << "cannot create the program directory " << programDirectory.string() << "\n";
        return false;
    }
    bool ok = true;
    for (std::string_view name : defaultFileNames()) {
        const fs::path target = programDirectory / name;
        if (fs::exists(target, ec)) continue;
        const fs::path source = dataDirectory / name;
        std::optional<std::string> contents = readAll(source);
        if (!contents) {
            log << "cannot read " << source.string() << "\n";
            ok = false;
            continue;
        }
        // &= still calls writeNew after an earlier failure, where && would skip it, so one run
        // copies all it can and logs each failure.
        ok &= writeNew(target, *contents, log);
    }

    // Without its files the program directory is no use yet: leave KVML.ini out too, so that the
    // set-up runs again on the next start.
    if (!ok) return false;
    fs::path ini = winapi::windowsDirectoryHost() / "KVML.ini";
    // Tested before the drive and comma rules: those concern only a KVML.ini about to be written,
    // so with an existing one the set-up succeeds wherever the program directory lies.
    if (fs::exists(ini, ec)) {
        log << "kept " << ini.string() << "\n";
        return true;
    }
    std::optional<std::string> dosName = dos::toDos(fs::absolute(programDirectory));
    if (!dosName) {
        log << "the program directory " << programDirectory.string() << " lies on no drive (see KVML_DRIVES)\n";
        return false;
    }
    // KVML.ini's one field ends at a comma, so such a name would be read back cut short.
    if (dosName->find(',') != std::string::npos) {
        log << "the program directory " << *dosName << " holds a comma, which KVML.ini cannot hold\n";
        return false;
    }
    return writeNew(ini, *dosName + "\r\n", log);
}

bool installDefaults(const fs::path& programDirectory, std::ostream& log) {
    std::optional<fs::path> data = dataDirectory();
    if (!data) {
        log << "cannot find the default files: no share/kvml beside " << runningProgram().parent_path().string()
            << "\n";
        return false;
    }
    return installDefaults(programDirectory, *data, log);
}

bool setUpFirstStart(std::ostream& log) {
    if (!isInstalled()) return false;
    std::error_code ec;
    if (fs::exists(winapi::windowsDirectoryHost() / "KVML.ini", ec)) return false;
    // The result is dropped, as true means only that the set-up was tried. A failure is told on
    // the log.
    installDefaults(defaultProgramDirectory(), log);
    return true;
}

} // namespace kvml::setup
