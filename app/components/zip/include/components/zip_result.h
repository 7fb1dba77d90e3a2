// What the zip functions return. Callers in the application never look at it (a failure shows
// as a missing file); tests and diagnostics do.
#pragma once

namespace kvml {

inline constexpr int zipOk = 0;
inline constexpr int zipFileMissing = 1;     // the archive, the file to add or the target is not there
inline constexpr int zipBadArchive = 2;      // the archive cannot be read as a ZIP archive
inline constexpr int zipNothingMatched = 3;  // no member matches the pattern
inline constexpr int zipWriteFailed = 4;     // a file or the archive could not be written
inline constexpr int zipMemberSkipped = 5;   // a member was left out for safety (see zip_extract.h)

}  // namespace kvml
