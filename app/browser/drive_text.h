// How the drive lists show a drive: each mapped letter as "c:".
#pragma once

#include <string>

#include <QString>

namespace kvml {

// The drive lists' text of a drive letter.
QString driveText(char letter);
// The drive letter of a DOS path, in capitals; '\0' for none.
char driveOf(const std::string& path);

}  // namespace kvml
