/*
 * Turns a drive letter into its list text, 'C' to "c:", and reads one from a path, "c:\kv" to 'C'.
 */
#include "browser/drive_text.h"

#include "basic/strings.h"

namespace kvml {

QString driveText(char letter) {
    return QString(QChar::fromLatin1(static_cast<char>(basic::LCase(std::string(1, letter))[0]))) + QLatin1Char(':');
}

char driveOf(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' ? basic::UCase(path.substr(0, 1))[0] : '\0';
}

}  // namespace kvml
