// Where the files a new program directory starts with come from: the data directory of the running
// program, <directory of the program>/../share/kvml. An installed tree has it under its prefix and a
// build tree has it under the build directory, so neither reads the other's.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace kvml::setup {

// kvmprint.dat, newmenu.dat, apex.hlp, apex.html, sample.wax and winlfr.dat, the names in the data directory and in a
// program directory alike.
std::span<const std::string_view> defaultFileNames();

// The running program's file (/proc/self/exe); empty when it cannot be read.
std::filesystem::path runningProgram();

// The data directory beside `program` (../share/kvml), when it exists.
std::optional<std::filesystem::path> dataDirectoryOf(const std::filesystem::path& program);
std::optional<std::filesystem::path> dataDirectory();

// True for a program installed by `cmake --install` or the package: it has its data directory,
// and the directory above its own is not a CMake build directory (one with a CMakeCache.txt).
bool isInstalledProgram(const std::filesystem::path& program);
bool isInstalled();

} // namespace kvml::setup
