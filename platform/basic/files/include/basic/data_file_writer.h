// The data-file writer: how the application writes its settings and list files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace basic {

// Writes the data file at a DOS path: every value on a line of its own, ended by CR LF, without
// quotes. The text goes to a temporary file beside the target, which then takes the target's
// name, so the old file stays whole until the new one is complete. Temporary files of this writer
// that a killed process left in the directory (".NAME.PID-N.tmp") are removed first. An existing file of that name
// in another case is the one replaced. 76 when the directory is missing, 75 for a directory,
// 61 when the disk is full.
void writeDataFile(std::string_view path, const std::vector<std::string>& values);

}  // namespace basic
