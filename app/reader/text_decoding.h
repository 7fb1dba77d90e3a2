// How the reader shows the bytes of a text: as UTF-8 when they are valid UTF-8, otherwise through
// the old DOS code page 437, so that box drawing and accented letters of old texts come out as
// they were meant instead of as replacement marks.
#pragma once

#include <string_view>

#include <QString>

namespace kvml::reader {

bool isValidUtf8(std::string_view bytes);
QString fromCodePage437(std::string_view bytes);
// UTF-8 when valid, code page 437 otherwise.
QString decodeText(std::string_view bytes);

}  // namespace kvml::reader
