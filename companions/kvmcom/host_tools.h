// Running the host archivers: a program and its arguments (never a shell), in a working
// directory, with extra environment, a given standard input, and a time limit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvmcom {

struct ToolRun {
    int status = -1;     // the exit status; -1 when it could not be started or was stopped
    std::string output;  // standard output, when asked for
};

// Runs `argv` in `directory` with `environment` ("NAME=value") added, `input` on its standard
// input (then end of file) and standard error discarded. Standard output is kept when
// `keepOutput`, else discarded (an archiver may echo a password it was given). A program still
// running after `seconds` is killed.
ToolRun runTool(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                const std::vector<std::string>& environment = {}, std::string_view input = {}, bool keepOutput = false,
                int seconds = 600);

}  // namespace kvmcom
