// Host programs as a command would find them: by path, or along the search path.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace winapi {

// Whether `file` is a regular file (or a link to one) that this user may execute.
bool isExecutableFile(const std::filesystem::path& file);

// The program `name` stands for: an absolute path as it stands, a name without "/" the first
// executable of that name in the directories of $PATH (relative and empty entries skipped, so
// that the current directory never supplies a program by accident). A relative path names no
// program. Nothing when none is found.
std::optional<std::filesystem::path> findProgram(std::string_view name);

}  // namespace winapi
