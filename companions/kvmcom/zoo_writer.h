// A small writer of ZOO archives, since no program on this system makes them: members are
// stored as they are (no compression), with their long names, which zoo 2.1 and unar read back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvmcom {

// Writes `archive` anew holding `files` under their plain names, through a temporary file
// renamed into place. False (and no archive) when a file cannot be read, is 4 GiB or more, or
// the archive cannot be written.
bool writeZooArchive(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files);

// The IBM CRC-16 of ZOO members (polynomial 0xA001, reflected, starting at 0).
unsigned crc16(const std::string& data, unsigned crc = 0);

}  // namespace kvmcom
