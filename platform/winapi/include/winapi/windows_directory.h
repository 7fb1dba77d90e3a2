// The Windows directory and its SYSTEM subdirectory: where KVML.ini and the program table live.
#pragma once

#include <filesystem>
#include <string>

namespace winapi {

// The host directory: $KVML_WINDOWS when it holds an absolute path, otherwise "kvml/windows" under
// the user's configuration directory ($XDG_CONFIG_HOME when it holds an absolute path, otherwise
// $HOME/.config). It and its SYSTEM subdirectory are created when missing; when that fails the
// statements that go on to use the directory raise their own errors (76 for ChDir).
std::filesystem::path windowsDirectoryHost();

// Its SYSTEM subdirectory on the host.
std::filesystem::path systemDirectoryHost();

// GetWindowsDirectory: the directory as a DOS path ("C:\.config\kvml\windows"), without a
// trailing backslash unless it is a drive's root ("C:\"). Raises 76 when no drive holds it, since
// no DOS path can reach it then.
std::string getWindowsDirectory();
// The same, or "" when no drive holds it (for the start stages, whose own error handling then
// takes the empty path).
std::string windowsDirectoryOrEmpty();

// GetSystemDirectory: the SYSTEM subdirectory in the same form.
std::string getSystemDirectory();

}  // namespace winapi
