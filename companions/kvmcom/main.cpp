// kvmcom: carries out the command file kvmcom.dat of its working directory (see kvmcom.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kvmcom.h"

// Wraps runCommandFile as a program. Help is answered before the command file is touched, so
// asking for it leaves a waiting command in place. Otherwise the current directory is handed over,
// and a non-zero status is explained on stderr and returned as the exit status.
int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts(
            "usage: kvmcom\n"
            "\n"
            "Reads kvmcom.dat in the working directory, removes it, and carries out its record:\n"
            "run, see, walk, xrun or zip (one value per line, as KVML writes it). Listings go to\n"
            "seekvm.dat in the directory the record names. Exit status: 0 done, 1 failed, 2 no\n"
            "usable command file.");
        return 0;
    }
    std::string message;
    const int status = kvmcom::runCommandFile(std::filesystem::current_path(), message);
    if (status != 0) std::fprintf(stderr, "kvmcom: %s\n", message.c_str());
    return status;
}
