// Any bytes as a Microsoft Paint file, through the checks of every picture reader (reader_check.h).
#include "reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return checkPictureReader(kvml::imaging::readMsp, data, size);
}
