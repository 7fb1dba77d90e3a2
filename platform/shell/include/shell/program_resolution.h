// Which host program a command line starts, with which arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/program_table.h"

namespace shell {

// The host command for a command line taken apart: the program as an absolute host path, then
// its arguments. Nothing when no program can be found: that is "File not found".
//
// Arguments are mapped to the host first (host_arguments.h). The program is found so:
// - A DOS path (a drive or a "\") names a file: as given, without ".exe" or ".com" (our own
//   companion programs are host programs without the extension), or with ".exe" or ".com"
//   added. A name that begins with "/" and names no DOS file is tried as a host path, for a
//   setting typed the host's way. A missing one falls back to the table by its last name, so
//   that a configured C:\WINDOWS\NOTEPAD.EXE still finds the desktop's editor, and then to a
//   program of that last name without ".exe" or ".com", in any case, in the directory of the
//   running program, where our companion programs are installed (C:\KVPROG\SYSTEM\KVGRAPH).
// - A plain name is looked up in the table first. Without an entry it is looked for, in the
//   same three spellings, in the current directory, the Windows directory, its SYSTEM
//   directory and the directory of the running program, then along $PATH as given and in lower
//   case without ".exe" or ".com".
// - A file that was found is started itself when it is an executable host program (an ELF
//   binary or a script with "#!"). A DOS or Windows program (one that begins with "MZ", or named
//   .exe or .com) goes through the table's ".exe" or ".com" entry (wine by default), with its
//   host path as the first argument. Anything else is not a program.
// - An entry gives the first of its candidates that is installed; none installed is not found.
//   The entry is chosen by the arguments as written, before they are mapped.
std::optional<std::vector<std::string>> resolveCommand(const CommandWords& words, const ProgramTable& table);

// The host command of a table entry's candidates for these (host) arguments: the first
// installed candidate with its placeholders filled in.
std::optional<std::vector<std::string>> candidateCommand(const ProgramEntry& entry, const std::vector<std::string>& arguments);

}  // namespace shell
