// The first-run set-up: a program directory of defaults and the KVML.ini that names it, made once
// on a machine so that the program starts with its setting files in place. `kvml --install-defaults`
// does it; an installed KVML also does it itself on its first start. A KVML run from its build tree
// never does it on its own: started without it, it reports the missing KVML.ini as it always has.
#pragma once

#include <filesystem>
#include <ostream>

namespace kvml::setup {

// The program directory used when KVML_PROGRAM_DIR does not name one: ~/Kvprog/System, so that
// the home directory (its parent) is ~/Kvprog.
std::filesystem::path defaultProgramDirectory();

// Writes what is missing: the program directory with its default files copied from
// `dataDirectory` (an extension setup file that hands common types to the desktop's programs, an
// empty New-menu file, the help), and KVML.ini in the Windows directory naming it. An existing
// KVML.ini is left alone, and so is every file that exists. Says what it did on `log`. False when
// something could not be read or written.
bool installDefaults(const std::filesystem::path& programDirectory, const std::filesystem::path& dataDirectory,
                     std::ostream& log);

// The same from the running program's data directory (see default_files.h).
bool installDefaults(const std::filesystem::path& programDirectory, std::ostream& log);

// An installed KVML's first start: when KVML.ini is missing from the Windows directory, does the
// set-up into the default program directory. Does nothing for a KVML run from its build tree, or
// once KVML.ini exists. True when it ran.
bool setUpFirstStart(std::ostream& log);

} // namespace kvml::setup
