// kvmcom: the compression program that KVML drives through kvmcom.dat. It reads and removes the
// command file in its working directory and carries out the record:
//   run   unpack the whole archive into the directory named, and list what was unpacked
//   see   list the archive
//   walk  unpack the members whose rows KVML left in seekvm.dat
//   xrun  unpack with a password (no listing)
//   zip   make an archive of the files of the current file list (kvmlist.dat)
// Listings go to seekvm.dat in the directory named, in the DOS layout of the archive's kind
// (listing_layout.h), written whole. Members are unpacked without their directories, and only
// when every stored name stays inside the directory; links and devices are never unpacked.
#pragma once

#include <filesystem>
#include <string>

namespace kvmcom {

// Carries out the command file in `workingDirectory`. Returns the exit status: 0 done, 1 failed
// (the reason in `message`, which never holds a password), 2 no usable command file.
int runCommandFile(const std::filesystem::path& workingDirectory, std::string& message);

}  // namespace kvmcom
