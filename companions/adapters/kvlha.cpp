// kvlha: the old lha command lines on the host's LHA programs. "lha f ARCHIVE" (freshen, which
// jlha lacks) updates each member of ARCHIVE from the file of its name in the working directory
// with jlha; every other command goes to jlha as it is ("lha d ARCHIVE MEMBER", "lha e ARCHIVE").
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host_listing.h"
#include "host_tools.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && (args[0] == "f" || args[0] == "-f")) {
        const std::string archive = args[1];
        const kvmcom::ToolRun listing = kvmcom::runTool({"lsar", "-j", archive}, ".", {}, {}, true, 300);
        const auto entries = kvmcom::parseLsarJson(listing.output);
        if (listing.status != 0 || !entries) {
            std::fprintf(stderr, "kvlha: cannot read %s\n", archive.c_str());
            return 1;
        }
        std::vector<std::string> command = {"jlha", "uq", archive};
        for (const kvmcom::HostEntry& e : *entries) {
            const std::string leaf = kvmcom::leafName(e.member.name);
            std::error_code error;
            if (!e.directory && kvmcom::safeStoredName(leaf) && std::filesystem::is_regular_file(leaf, error))
                command.push_back(leaf);
        }
        if (command.size() == 3) return 0;  // nothing to freshen
        return kvmcom::runTool(command, ".", {}, {}, false, 600).status == 0 ? 0 : 1;
    }
    std::vector<char*> exec = {const_cast<char*>("jlha")};
    for (std::string& a : args) exec.push_back(a.data());
    exec.push_back(nullptr);
    ::execvp("jlha", exec.data());
    std::perror("kvlha: jlha");
    return 1;
}
