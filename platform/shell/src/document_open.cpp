#include "shell/document_open.h"

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "shell/host_program_starter.h"
#include "shell/program_resolution.h"

namespace shell {

basic::ShellResult openDocument(std::string_view dosPath, const ProgramTable& table) {
    std::optional<std::vector<std::string>> command;
    const auto found = basic::valueOrNothing([&] { return dos::locate(dosPath); });
    const auto match = table.find(".open", {});
    if (found && found->exists && match) command = candidateCommand(*match->entry, {found->host.string()});
    return startHostCommand(command, true);
}

basic::ShellResult openDocument(std::string_view dosPath) { return openDocument(dosPath, ProgramTable::load(programTableFile())); }

}  // namespace shell
