#include "shell/host_program_starter.h"

#include <algorithm>
#include <filesystem>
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
        const ProgramTable table = ProgramTable::load(tableFile_);
        const auto command = resolveCommand(splitCommandLine(commandLine), table);
        return startHostCommand(command, command && startsDesktopOpener(*command, table));
    } catch (const std::exception&) {
        return startHostCommand(std::nullopt);
    }
}

bool startsDesktopOpener(const std::vector<std::string>& command, const ProgramTable& table) {
    if (command.empty()) return false;
    const std::filesystem::path program(command.front());
    if (program.filename() == "xdg-open") return true;
    const auto open = table.find(".open", {});
    if (!open) return false;
    // The opener with its own arguments ("gio open"): the same program with other arguments is
    // some other use of it.
    const auto opener = candidateCommand(*open->entry, {});
    return opener && !opener->empty() && opener->size() <= command.size() &&
           std::equal(opener->begin(), opener->end(), command.begin());
}

basic::ShellResult startHostCommand(const std::optional<std::vector<std::string>>& command, bool desktopOpener) {
    basic::ShellResult result;
    if (command) {
        const StartOutcome outcome = startDetached(*command, desktopOpener ? kOpenerWatch : std::chrono::milliseconds(0));
        if (outcome.started() && !outcome.failedAtOnce()) {
            result.taskId = outcome.pid;
            return result;
        }
    }
    result.error = basic::kFileNotFound;
    result.errorText = "File not found";
    return result;
}

}  // namespace shell
