#include "shell/document_open.h"

#include "dos/current_dir.h"
#include "dos/error.h"
#include "shell/host_program_starter.h"
#include "shell/program_resolution.h"

namespace shell {

basic::ShellResult openDocument(std::string_view dosPath, const ProgramTable& table) {
    std::optional<std::vector<std::string>> command;
    try {
        const dos::HostName found = dos::locate(dosPath);
        const auto match = table.find(".open", {});
        if (found.exists && match) command = candidateCommand(*match->entry, {found.host.string()});
    } catch (const dos::BasicError&) {
    }
    return startHostCommand(command);
}

basic::ShellResult openDocument(std::string_view dosPath) { return openDocument(dosPath, ProgramTable::load(programTableFile())); }

}  // namespace shell
