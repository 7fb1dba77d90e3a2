// UU-encoded files copied out of an online log (a capture that holds them among other text) into
// A.uue, B.uue, ... in the log's directory; and the begin line of a file for the decode command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mailtools {

// The name of the n-th extracted file (from 1): A.uue to Z.uue, then AA.uue, AB.uue, ... as
// spreadsheet columns count, so that names stay letters however many files a log holds.
std::string extractedName(std::int64_t n);

// Copies every encoded file of the log into the next extracted file of `directory`; a file of that
// name that exists already is appended to. Returns the number of files begun. The system's text of
// each error met in writing them (a directory that cannot be written, a full disk), each once, goes
// to `errors`.
std::int64_t extractFromLog(const std::filesystem::path& log, const std::filesystem::path& directory,
                            std::vector<std::string>* errors = nullptr);

// The first comma-delimited item of the file that starts with "begin"; "" when there is none or the
// file cannot be read.
std::string firstBeginItem(const std::filesystem::path& file);

}  // namespace mailtools
