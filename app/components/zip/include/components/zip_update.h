// Adding files to a ZIP archive and removing members from it.
#pragma once

#include <string_view>

namespace kvml {

// Adds the file `filePath` to `archive` (both DOS paths) under its plain file name, spelt as on
// the disk, compressed with deflate. The archive is created when it does not exist. A member of
// the same name (without regard to case) is replaced. An existing file that is not a ZIP archive
// is left untouched. The archive is written to a temporary file and renamed over the old one, so
// a failure leaves the old archive as it was.
//
// The four numbers and the text stand for the zip library's option flags and password; the
// application passes zeros and an empty text, and they select nothing here. Returns zipOk or a
// failure of zip_result.h.
int AddFileToZip(std::string_view archive, std::string_view filePath, int = 0, int = 0, int = 0, int = 0,
                 std::string_view = {});

// Removes every member of `archive` (a DOS path) whose stored name matches `memberPattern`, as
// ExtractZipFiles matches it. An archive that loses its last member stays as an empty archive.
// The number stands for the zip library's option flags and selects nothing. Returns zipOk,
// zipNothingMatched when no member matches (the archive is then unchanged), or another failure.
int ZipDeleteFiles(std::string_view archive, std::string_view memberPattern, int = 0);

}  // namespace kvml
