// The arguments of a command line as the started host program needs them.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// One argument on the host:
// - a switch ("/all", "-x") and any other word that names nothing stays as it is; a word that
//   begins with "-" is a switch unless it names an existing file or directory (or holds a "\"
//   below an existing directory);
// - an absolute DOS path (a drive letter and ":", or a leading "\" on the current drive) becomes
//   its host path, existing names found without regard to case; a drive that is not mapped
//   leaves the word as it is;
// - a relative name that exists, or that holds a "\" below an existing directory, becomes the
//   host name relative to the current directory, spelt as on the disk, so that a program that
//   takes names inside an archive (an archiver's member name) still gets a relative name. A
//   relative name that begins with "-" is given as "./-name", so that no program reads it as a
//   switch.
std::string hostArgument(std::string_view argument);

}  // namespace shell
