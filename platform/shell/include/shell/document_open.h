// ShellExecute's "open": a document opened with the program the desktop associates with it.
#pragma once

#include <filesystem>
#include <string_view>

#include "basic/program_start.h"
#include "shell/program_table.h"

namespace shell {

// Opens the file a DOS path names with the program of the table's ".open" entry (xdg-open by
// default), started detached like any program. A missing file, no installed opener, or an opener
// that soon ends with a failure (the desktop has no program for the file), gives 53.
basic::ShellResult openDocument(std::string_view dosPath, const ProgramTable& table);

// The same with the table of the Windows directory.
basic::ShellResult openDocument(std::string_view dosPath);

}  // namespace shell
