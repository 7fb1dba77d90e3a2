// kvpkzip: the old pkzip command line that the freshen command starts, "pkzip /f ARCHIVE /sPASS",
// carried out with libzip: every member of ARCHIVE whose file in the working directory is newer
// than the member is replaced by it, encrypted with PASS when it is given. ARCHIVE is a DOS path
// (through the drive map) or a host path. The switches may come in any order; /f is required.
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dos/current_dir.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool freshen = false;
    std::optional<std::string> password;
    std::string archive;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "/f" || a == "-f") freshen = true;
        else if (a.size() >= 2 && (a.compare(0, 2, "/s") == 0 || a.compare(0, 2, "-s") == 0)) password = a.substr(2);
        else if (archive.empty()) archive = a;
    }
    // "/s" with nothing after it (no password was given for the archive) encrypts nothing.
    if (password && password->empty()) password.reset();
    if (!freshen || archive.empty()) {
        std::fputs("usage: kvpkzip /f ARCHIVE [/sPASSWORD]\n", stderr);
        return 2;
    }
    fs::path host;
    try {
        host = archive.front() == '/' ? fs::path(archive) : dos::locate(archive).host;
    } catch (const std::exception&) {
        std::fprintf(stderr, "kvpkzip: no archive %s\n", archive.c_str());
        return 1;
    }
    int error = 0;
    zip_t* zip = zip_open(host.c_str(), 0, &error);
    if (zip == nullptr) {
        std::fprintf(stderr, "kvpkzip: cannot open %s\n", archive.c_str());
        return 1;
    }
    const zip_uint16_t method = zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) ? ZIP_EM_TRAD_PKWARE : ZIP_EM_AES_256;
    int replaced = 0;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || st.name == nullptr) continue;
        std::string leaf = st.name;
        if (leaf.empty() || leaf.back() == '/') continue;
        leaf = leaf.substr(leaf.find_last_of('/') == std::string::npos ? 0 : leaf.find_last_of('/') + 1);
        struct stat file {};
        if (::lstat(leaf.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) continue;
        if ((st.valid & ZIP_STAT_MTIME) && file.st_mtime <= st.mtime) continue;
        zip_source_t* source = zip_source_file(zip, leaf.c_str(), 0, -1);
        if (source == nullptr || zip_file_replace(zip, static_cast<zip_uint64_t>(i), source, 0) != 0) {
            if (source != nullptr) zip_source_free(source);
            ok = false;
            continue;
        }
        // libzip takes the password directly; no archiver's command line holds it.
        if (password && zip_file_set_encryption(zip, static_cast<zip_uint64_t>(i), method, password->c_str()) != 0) ok = false;
        ++replaced;
    }
    if (!ok || zip_close(zip) != 0) {
        zip_discard(zip);
        std::fprintf(stderr, "kvpkzip: cannot freshen %s\n", archive.c_str());
        return 1;
    }
    std::printf("%d member(s) freshened\n", replaced);
    return 0;
}
