/*
 * Starts a command line as a detached host program, after splitting it into words and resolving
 * them against the program table, and reports the outcome as a ShellResult.
 */
#include "shell/host_program_starter.h"

#include <utility>

#include "shell/command_line.h"
#include "shell/detached_start.h"
#include "shell/program_resolution.h"
#include "shell/program_table.h"

namespace shell {

HostProgramStarter::HostProgramStarter() : tableFile_(programTableFile()) {}

HostProgramStarter::HostProgramStarter(std::filesystem::path tableFile) : tableFile_(std::move(tableFile)) {}

std::optional<std::vector<std::string>> HostProgramStarter::Resolve(std::string_view commandLine) const {
    // The table is read again for each command, so an edit to its file works at once.
    return resolveCommand(splitCommandLine(commandLine), ProgramTable::load(tableFile_));
}

basic::ShellResult HostProgramStarter::Start(std::string_view commandLine, basic::WindowStyle) {
    try {
        return startHostCommand(Resolve(commandLine));
    } catch (const std::exception&) {
        // An exception from reading the table or from resolving gives the caller the same result
        // as an unknown program.
        return startHostCommand(std::nullopt);
    }
}

basic::ShellResult startHostCommand(const std::optional<std::vector<std::string>>& command) {
    basic::ShellResult result;
    if (command) {
        const StartOutcome outcome = startDetached(*command);
        if (outcome.started()) {
            result.taskId = outcome.pid;
            return result;
        }
    }
    // The errno in the outcome is not passed on.
    result.error = basic::kFileNotFound;
    result.errorText = "File not found";
    return result;
}

}  // namespace shell
