// The program starter of the running application: Shell's command lines become host programs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <chrono>

#include "basic/program_start.h"
#include "shell/program_table.h"

namespace shell {

class HostProgramStarter : public basic::ProgramStarter {
public:
    // The program table is programs.dat in the Windows directory.
    HostProgramStarter();
    explicit HostProgramStarter(std::filesystem::path tableFile);

    // Takes the line apart (command_line.h), finds the host program (program_resolution.h) and
    // starts it detached (detached_start.h) in the current directory. The window style cannot
    // be passed on to a host program and is not. The table is read at each start, so that an
    // edit takes effect at once. A program that cannot be found or started gives 53.
    basic::ShellResult Start(std::string_view commandLine, basic::WindowStyle style) override;

    // The host command a line would start, without starting it.
    std::optional<std::vector<std::string>> Resolve(std::string_view commandLine) const;

private:
    std::filesystem::path tableFile_;
};

// What a start of `command` (a host command) gives: the program's process id, or 53. The
// desktop's opener (the table's ".open" program, xdg-open by default, also where it is the last
// candidate of an entry) tells by its exit status whether the desktop could open the file: it is
// watched for a moment, and one that fails then is a program that cannot be started, 53 as well.
basic::ShellResult startHostCommand(const std::optional<std::vector<std::string>>& command, bool desktopOpener = false);

// Whether a host command starts the desktop's opener of `table`: xdg-open, or the ".open"
// program with its own arguments.
bool startsDesktopOpener(const std::vector<std::string>& command, const ProgramTable& table);

// How long a start of the desktop's opener waits for it to fail.
inline constexpr std::chrono::milliseconds kOpenerWatch{1500};

}  // namespace shell
