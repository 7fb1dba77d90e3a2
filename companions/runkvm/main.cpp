// runkvm: runs the program that KVML unpacked from an archive view. KVML appends two lines to
// runkvm.dat (the directory without its drive, then the member, an .exc single-file archive) and
// starts runkvm from the program directory; runkvm takes the last entry, unpacks the program from
// the .exc file into that directory and starts it as KVML starts programs (programs.dat: wine for
// DOS and Windows programs).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "archive/member_files.h"
#include "basic/program_start.h"
#include "components/zip_extract.h"
#include "components/zip_result.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"
#include "shell/host_program_starter.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts(
            "usage: runkvm [RUNLIST]\n"
            "\n"
            "Runs the program that the last entry of RUNLIST (runkvm.dat in the working directory)\n"
            "names: a directory without its drive letter, then a member. An .exc member is a\n"
            "single-file archive: its program (the name with .exe) is unpacked beside it first.\n"
            "Exit status: 0 started, 1 failed.");
        return 0;
    }
    const std::filesystem::path list = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path("runkvm.dat");
    std::ifstream in(list, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto entry = kvml::archive::lastRunListEntry(text.str());
    if (!entry) {
        std::fprintf(stderr, "runkvm: %s names no program\n", list.c_str());
        return 1;
    }
    if (!kvml::archive::isPlainMemberName(entry->member)) {
        std::fprintf(stderr, "runkvm: the member is not a plain file name\n");
        return 1;
    }
    try {
        const std::string directory = std::string(1, dos::curDrive()) + ":" + entry->directory;
        std::string program = entry->member;
        if (dos::extensionOf(program) == "exc") {
            const std::string archive = dos::joinPath(directory, program);
            program = program.substr(0, program.size() - 3) + "exe";
            if (kvml::ExtractZipFiles(archive, "*.*", directory, 0, 0) != kvml::zipOk) {
                std::fprintf(stderr, "runkvm: cannot unpack %s\n", entry->member.c_str());
                return 1;
            }
        }
        dos::chDir(directory);
        shell::HostProgramStarter starter;
        const basic::ShellResult started = starter.Start(dos::joinPath(directory, program), basic::WindowStyle::Normal);
        if (!started.started()) {
            std::fprintf(stderr, "runkvm: cannot start %s\n", program.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runkvm: %s\n", error.what());
        return 1;
    }
    return 0;
}
