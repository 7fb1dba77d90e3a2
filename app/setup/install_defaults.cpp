#include "install_defaults.h"

#include "default_files.h"

#include "dos/current_dir.h"
#include "winapi/windows_directory.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kvml::setup {

namespace fs = std::filesystem;

std::filesystem::path defaultProgramDirectory() {
    if (const char* configured = std::getenv("KVML_PROGRAM_DIR"); configured && *configured) return configured;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / "Kvprog" / "System";
}

namespace {

bool writeNew(const fs::path& path, std::string_view contents, std::ostream& log) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    std::ofstream out(path, std::ios::binary);
    out << contents;
    out.close();
    if (!out) {
        log << "cannot write " << path.string() << "\n";
        return false;
    }
    log << "wrote " << path.string() << "\n";
    return true;
}

} // namespace

bool installDefaults(const fs::path& programDirectory, std::ostream& log) {
    std::error_code ec;
    fs::create_directories(programDirectory, ec);
    if (!fs::is_directory(programDirectory)) {
        log << "cannot create the program directory " << programDirectory.string() << "\n";
        return false;
    }
    bool ok = true;
    std::size_t count = 0;
    const DefaultFile* files = defaultFiles(count);
    for (std::size_t i = 0; i < count; ++i) ok &= writeNew(programDirectory / files[i].name, files[i].contents, log);

    fs::path ini = winapi::windowsDirectoryHost() / "KVML.ini";
    if (fs::exists(ini, ec)) {
        log << "kept " << ini.string() << "\n";
        return ok;
    }
    std::optional<std::string> dosName = dos::toDos(fs::absolute(programDirectory));
    if (!dosName) {
        log << "the program directory " << programDirectory.string() << " lies on no drive (see KVML_DRIVES)\n";
        return false;
    }
    ok &= writeNew(ini, *dosName + "\r\n", log);
    return ok;
}

} // namespace kvml::setup
